<?xml version="1.0" encoding="UTF-8"?>
<!-- The English texts. Engine screens read the keys of "default\default";
     the hidden-object panel reads "ispy\ispy" by object name. -->
<resource name="texts" type="texts">
	<chapter name="default">
		<section name="default">
			<item name="profile1" text="Welcome, "/>
			<item name="profile2" text="!"/>
			<item name="exit_title" text="Leave the manor?"/>
			<item name="exit_message" text="Do you really want to quit?"/>
			<item name="options_title" text="Options"/>
			<item name="options_sound" text="Sound"/>
			<item name="options_music" text="Music"/>
			<item name="profile_title" text="Players"/>
			<item name="difficulty_title" text="Choose how to play"/>
			<item name="freeze_message" text="Too many clicks! The cursor is frozen."/>
			<item name="found_title" text="You found"/>
			<item name="diary_page1" text="Day one. The coach left me at the gate of Copperfen Manor in the fog."/>
			<item name="diary_note1" text="Mr Hollis, the butler, and Ada, the maid, met me in the hall. The house has stood shut since the old master died."/>
			<item name="diary_page2" text="Day one, noon. Mr Hollis says the old master hid his things all over the hall."/>
			<item name="diary_note2" text="Under them lay a brass key and a piece of a jade frog. The door to the library stands open now."/>
			<item name="diary_page3" text="Day one, evening. The jade frog is whole again, and the cabinet gave up the old master's letter."/>
			<item name="diary_note3" text="He writes of his garden at night. The map shows me the way there."/>
			<item name="diary_page4" text="Day two. Below the garden lies a cellar, and the old master's games are kept there."/>
			<item name="diary_note4" text="Each of its six old things holds a game; what one gives opens the next."/>
			<item name="diary_page5" text="Day two, afternoon. The mirror shows a box of triangles that was not there before."/>
			<item name="diary_note5" text="Its picture shows a stair that leads up to the tower."/>
			<item name="diary_page6" text="Day two, night. The stars over the tower showed me the dragon's tablet."/>
			<item name="diary_note6" text="Eight games wait up here, from the telescope to the spyglass."/>
			<item name="diary_page7" text="Day two, late. The painting on the easel shows the garden at night, seen from up here."/>
			<item name="diary_note7" text="Whatever the old master hid, the garden keeps it still."/>
			<item name="nothingtodo" text="There is nothing more to do here."/>
			<item name="create_profile_title" text="New player"/>
			<item name="create_profile_message" text="Please enter your name:"/>
			<item name="empty_name_title" text="No name"/>
			<item name="empty_name_message" text="The name must not be empty."/>
			<item name="exists" text="A player of that name exists already."/>
			<item name="default_player" text="Player"/>
			<item name="delete_title" text="Delete player"/>
			<item name="delete_message1" text="Delete the player "/>
			<item name="delete_message2" text=" and all of their progress?"/>
			<item name="rename_title" text="Rename player"/>
			<item name="rename_message" text="Please enter the new name:"/>
			<item name="already_exists_title" text="Name taken"/>
			<item name="already_exists_message" text="Another player has that name already."/>
			<item name="profile_corrupted_title" text="Damaged save"/>
			<item name="profile_corrupted_message" text="The saved game of this player was damaged. A copy of it has been kept aside, and the player starts afresh."/>
			<item name="profile_list_rebuilt_message" text="The list of players was damaged. The players were found again from their saved games; one whose name was lost is now Player 1, 2 ... and can be renamed."/>
			<item name="save_failed_title" text="The game could not be saved"/>
			<item name="save_failed_message1" text="Your progress could not be saved ("/>
			<item name="save_failed_message2" text="). The last save is kept and the game goes on."/>
		</section>
	</chapter>
	<chapter name="ispy">
		<section name="ispy">
			<item name="key" text="Brass key"/>
			<item name="candle" text="Candle"/>
			<item name="book" text="Red book"/>
			<item name="clock" text="Clock"/>
			<item name="apple" text="Apple"/>
			<item name="vase" text="Blue vase"/>
			<item name="hat" text="Top hat"/>
			<item name="teacup" text="Teacup"/>
			<item name="umbrella" text="Umbrella"/>
		</section>
	</chapter>
	<!-- The in-game interface: the inventory's item names, the map icons'
	     descriptions by day and the task lines by task name. -->
	<chapter name="inventory">
		<section name="inventory">
			<item name="key" text="Brass key"/>
			<item name="candle" text="Candle"/>
			<item name="book" text="Red book"/>
			<item name="clock" text="Clock"/>
			<item name="apple" text="Apple"/>
			<item name="d1_frog_item" text="Pieces of the jade frog"/>
			<item name="ring" text="Silver ring"/>
			<item name="shard" text="Mirror shard"/>
			<item name="gem" text="Dragon's eye"/>
			<item name="tower_key" text="Iron key"/>
			<item name="paint" text="Paints"/>
		</section>
	</chapter>
	<chapter name="map_description">
		<section name="day1">
			<item name="map1" text="The hall"/>
			<item name="map2" text="The library"/>
			<item name="map3" text="The kitchen"/>
			<item name="map4" text="The garden"/>
			<item name="map5" text="The cellar"/>
			<item name="map6" text="The tower"/>
		</section>
	</chapter>
	<chapter name="tasks">
		<section name="tasks">
			<item name="find_key" text="Find the key of the study."/>
			<item name="light_candle" text="Light the candle in the hall."/>
			<item name="frog" text="Gather the five pieces of the jade frog."/>
			<item name="search_hall" text="Look for the things hidden in the hall."/>
			<item name="open_cabinet" text="Open the cabinet in the library."/>
			<item name="garden" text="See what waits in the garden."/>
			<item name="cellar" text="Go down to the cellar: the map shows the way."/>
			<item name="cellar_well" text="Fish something out of the well."/>
			<item name="cellar_chest" text="Open the chest."/>
			<item name="cellar_gate" text="Find the way through the hedge."/>
			<item name="cellar_pond" text="Herd the frogs of the pond."/>
			<item name="cellar_mirror" text="Mend the mirror."/>
			<item name="cellar_box" text="Put the picture in the box together."/>
			<item name="tower" text="Climb up to the tower: the map shows the way."/>
			<item name="tower_stars" text="Look at the stars through the telescope."/>
			<item name="tower_dragon" text="Light the dragon's lines."/>
			<item name="tower_door" text="Open the stone door."/>
			<item name="tower_safe" text="Open the safe behind the stone door."/>
			<item name="tower_panel" text="Unlock the panel under the planks."/>
			<item name="tower_alembic" text="Find all the elements in the alembic."/>
			<item name="tower_easel" text="Paint the picture on the easel."/>
			<item name="tower_painting" text="Look closer at the painting."/>
			<item name="tower_search" text="Find the three things of the painting in the room."/>
			<item name="tower_spyglass" text="Look at the garden through the spyglass."/>
		</section>
	</chapter>
	<!-- The start text of each minigame: chapter = its name, "mg_start\about";
	     the basket appends the balls still to score. -->
	<chapter name="mg_alchemy">
		<section name="mg_start">
			<item name="about" text="Brew the potion: send the ingredient the open page asks for into the cauldron."/>
		</section>
	</chapter>
	<chapter name="mg_basket">
		<section name="mg_start">
			<item name="about" text="Throw the ball into the basket. Still to score: "/>
		</section>
	</chapter>
	<chapter name="mg_fish">
		<section name="mg_start">
			<item name="about" text="Take the ring from the fish: let the hook sink below it, then pull the hook up through the ring."/>
		</section>
	</chapter>
	<chapter name="mg_frogs">
		<section name="mg_start">
			<item name="about" text="Herd the frogs: they jump away from the mouse. Drive each one onto a lily pad of its own colour."/>
		</section>
	</chapter>
	<chapter name="mg_labirint">
		<section name="mg_start">
			<item name="about" text="Lead Lily through the hedge maze to the fountain: she walks towards the mouse."/>
		</section>
	</chapter>
	<chapter name="mg_puzzle">
		<section name="mg_start">
			<item name="about" text="Mend the fresco: click a piece to pick it up and click again to lay it in its place."/>
		</section>
	</chapter>
	<chapter name="mg_mirror">
		<section name="mg_start">
			<item name="about" text="Mend the mirror: click a shard to pick it up and click again to lay it in its place."/>
		</section>
	</chapter>
	<chapter name="mg_picture">
		<section name="mg_start">
			<item name="about" text="Paint the picture: choose a paint pot, then click the parts of the picture that take its colour."/>
		</section>
	</chapter>
	<chapter name="mg_safe">
		<section name="mg_start">
			<item name="about" text="Open the safe: turn the dial and listen. Hold it where the graph peaks red for a second, three times."/>
		</section>
	</chapter>
	<chapter name="mg_stone">
		<section name="mg_start">
			<item name="about" text="Click the glowing stone, then lead its light along the path to the goal without leaving it or crossing your trail."/>
		</section>
	</chapter>
	<chapter name="mg_stars">
		<section name="mg_start">
			<item name="about" text="Move the cursor over the night sky until the stars line up into their figure. Three figures are hidden there."/>
			<item name="done" text="Figures found: "/>
		</section>
	</chapter>
	<chapter name="mg_dragon">
		<section name="mg_start">
			<item name="about" text="Give each of the dragon's lines its own colour back: click two source stones one after the other to swap their lines."/>
		</section>
	</chapter>
	<!-- Crack-net, elements, triangles and search; the search appends
	     "more" and the figures still to find, the elements' hints are keyed
	     by the pair of element numbers. -->
	<chapter name="mg_cracknet">
		<section name="mg_start">
			<item name="about" text="Open the locks: turn the conduit symbols until every lock at the edges is linked to the hub."/>
			<item name="done" text="Locks opened: "/>
		</section>
	</chapter>
	<chapter name="mg_elements">
		<section name="mg_start">
			<item name="about" text="Combine the elements: click two of the ring to join them at the centre and find all eighteen."/>
		</section>
		<section name="mg_elements">
			<item name="_3_13" text="Combine Fire with Water."/>
			<item name="_13_5" text="Combine Water with Air."/>
			<item name="_13_6" text="Combine Water with Earth."/>
			<item name="_3_12" text="Combine Fire with Steam."/>
			<item name="_5_12" text="Combine Air with Steam."/>
			<item name="_11_12" text="Combine Stone with Steam."/>
			<item name="_0_9" text="Combine Rain with Mud."/>
			<item name="_9_11" text="Combine Mud with Stone."/>
			<item name="_2_7" text="Combine Storm with Clay."/>
			<item name="_1_15" text="Combine Life with Spring."/>
			<item name="_4_9" text="Combine Mist with Mud."/>
			<item name="_10_17" text="Combine Tree with Brick."/>
			<item name="_10_8" text="Combine Tree with Swamp."/>
		</section>
	</chapter>
	<chapter name="mg_triangles">
		<section name="mg_start">
			<item name="about" text="Mend the picture: click a middle piece to turn its triangle, a corner piece to turn it alone."/>
		</section>
	</chapter>
	<chapter name="mg_search">
		<section name="mg_start">
			<item name="about" text="Drag the garden behind the ring and click the thirteen hidden figures inside it."/>
			<item name="more0" text="Figures still to find: 0"/>
			<item name="more1" text="Figures still to find: 1"/>
			<item name="more2" text="Figures still to find: 2"/>
			<item name="more3" text="Figures still to find: 3"/>
			<item name="more4" text="Figures still to find: 4"/>
			<item name="more5" text="Figures still to find: 5"/>
			<item name="more6" text="Figures still to find: 6"/>
			<item name="more7" text="Figures still to find: 7"/>
			<item name="more8" text="Figures still to find: 8"/>
			<item name="more9" text="Figures still to find: 9"/>
			<item name="more10" text="Figures still to find: 10"/>
			<item name="more11" text="Figures still to find: 11"/>
			<item name="more12" text="Figures still to find: 12"/>
		</section>
	</chapter>
	<!-- The demo story: tooltips of its locations and the movie's lines. -->
	<chapter name="library">
		<section name="tooltip">
			<item name="wrong_item" text="That does not fit here."/>
			<item name="locked" text="The cabinet is locked. A brass key would fit."/>
		</section>
	</chapter>
	<chapter name="cellar">
		<section name="tooltip">
			<item name="wrong_item" text="That does not fit here."/>
			<item name="arrival" text="The cellar. Something waits in each of the old things."/>
			<item name="chest_locked" text="The chest's lock has the shape of a ring."/>
			<item name="mirror_cracked" text="A shard of the mirror is missing."/>
		</section>
	</chapter>
	<chapter name="tower">
		<section name="tooltip">
			<item name="wrong_item" text="That does not fit here."/>
			<item name="arrival" text="The old master's study under the roof. The telescope points at the sky."/>
			<item name="door_shut" text="A round hollow in the door waits for a stone."/>
			<item name="panel_locked" text="The panel has a keyhole at its side."/>
			<item name="easel_blank" text="The canvas is numbered, but there is no paint."/>
			<item name="planks" text="Loose planks: drag them aside."/>
			<item name="bell" text="Mr Hollis calls up the stairs: the room still hides something."/>
			<item name="door_gem" text="The hollow in the door is shaped like the dragon's eye."/>
			<item name="moon_faint" text="Clouds hide the moon. The telescope might find the stars."/>
			<item name="moon_bright" text="The moon shines through the window."/>
		</section>
	</chapter>
	<chapter name="tower_painting">
		<section name="mg_start">
			<item name="about" text="Three small things are painted along the foot of the picture: click each."/>
		</section>
		<section name="panel">
			<item name="candle" text="A candle: it stands on the window sill."/>
			<item name="book" text="A red book: it lies on the floor by the stone door."/>
			<item name="clock" text="A clock: it hangs on the wall beside the window."/>
		</section>
	</chapter>
	<chapter name="movies">
		<section name="letter">
			<item name="line1" text="My dear heir, the jade frog was broken the night I left."/>
			<item name="line2" text="Make it whole, and the manor is yours."/>
		</section>
	</chapter>
</resource>
