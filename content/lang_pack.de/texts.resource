<?xml version="1.0" encoding="UTF-8"?>
<!-- The German texts: the menus and the engine's screens are translated,
     the story keeps its English words for now. Engine screens read the keys of "default\default";
     the hidden-object panel reads "ispy\ispy" by object name. -->
<resource name="texts" type="texts">
	<chapter name="default">
		<section name="default">
			<item name="profile1" text="Willkommen, "/>
			<item name="profile2" text="!"/>
			<item name="exit_title" text="Das Herrenhaus verlassen?"/>
			<item name="exit_message" text="Wirklich beenden?"/>
			<item name="options_title" text="Optionen"/>
			<item name="options_sound" text="Ton"/>
			<item name="options_music" text="Musik"/>
			<item name="profile_title" text="Spieler"/>
			<item name="difficulty_title" text="Spielart wählen"/>
			<item name="freeze_message" text="Zu viele Klicks! Zeiger eingefroren."/>
			<item name="found_title" text="Gefunden"/>
			<item name="diary_page1" text="Erster Tag. Die Kutsche ließ mich im Nebel am Tor von Copperfen Manor zurück."/>
			<item name="diary_note1" text="Mr Hollis, der Butler, und Ada, das Hausmädchen, empfingen mich in der Halle. Seit dem Tod des alten Herrn ist das Haus verschlossen."/>
			<item name="diary_page2" text="Erster Tag, mittags. Mr Hollis sagt, der alte Herr habe seine Sachen überall in der Halle versteckt."/>
			<item name="diary_note2" text="Darunter lagen ein Messingschlüssel und ein Stück eines Jadefroschs. Die Tür zur Bibliothek steht nun offen."/>
			<item name="diary_page3" text="Erster Tag, abends. Der Jadefrosch ist wieder ganz, und der Schrank gab den Brief des alten Herrn frei."/>
			<item name="diary_note3" text="Er schreibt von seinem Garten bei Nacht. Die Karte zeigt mir den Weg dorthin."/>
			<item name="diary_page4" text="Zweiter Tag. Unter dem Garten liegt ein Keller, in dem die Spiele des alten Herrn aufbewahrt werden."/>
			<item name="diary_note4" text="Jedes seiner sechs alten Dinge birgt ein Spiel; was eines hergibt, öffnet das nächste."/>
			<item name="diary_page5" text="Zweiter Tag, nachmittags. Der Spiegel zeigt eine Kiste mit Dreiecken, die vorher nicht da war."/>
			<item name="diary_note5" text="Ihr Bild zeigt eine Treppe, die hinauf zum Turm führt."/>
			<item name="diary_page6" text="Zweiter Tag, nachts. Die Sterne über dem Turm zeigten mir die Tafel des Drachen."/>
			<item name="diary_note6" text="Acht Spiele warten hier oben, vom Fernrohr bis zum Guckglas."/>
			<item name="diary_page7" text="Zweiter Tag, spät. Das Bild auf der Staffelei zeigt den Garten bei Nacht, von hier oben gesehen."/>
			<item name="diary_note7" text="Was auch immer der alte Herr versteckt hat, der Garten hütet es noch."/>
			<item name="nothingtodo" text="Hier gibt es nichts mehr zu tun."/>
			<item name="create_profile_title" text="Neuer Spieler"/>
			<item name="create_profile_message" text="Bitte geben Sie Ihren Namen ein:"/>
			<item name="empty_name_title" text="Kein Name"/>
			<item name="empty_name_message" text="Der Name darf nicht leer sein."/>
			<item name="exists" text="Einen Spieler mit diesem Namen gibt es schon."/>
			<item name="default_player" text="Spieler"/>
			<item name="delete_title" text="Spieler löschen"/>
			<item name="delete_message1" text="Den Spieler "/>
			<item name="delete_message2" text=" und seinen ganzen Spielstand löschen?"/>
			<item name="rename_title" text="Spieler umbenennen"/>
			<item name="rename_message" text="Bitte geben Sie den neuen Namen ein:"/>
			<item name="already_exists_title" text="Name vergeben"/>
			<item name="already_exists_message" text="Ein anderer Spieler hat diesen Namen schon."/>
			<item name="profile_corrupted_title" text="Beschädigter Spielstand"/>
			<item name="profile_corrupted_message" text="Der Spielstand dieses Spielers war beschädigt und wurde entfernt."/>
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
	<chapter name="mg_fish">
		<section name="mg_start">
			<item name="about" text="Holen Sie den Ring vom Fisch: Lassen Sie den Haken unter ihn sinken und ziehen Sie ihn dann durch den Ring nach oben."/>
		</section>
	</chapter>
	<chapter name="mg_frogs">
		<section name="mg_start">
			<item name="about" text="Treiben Sie die Frösche: Sie springen vor der Maus davon. Bringen Sie jeden auf ein Seerosenblatt seiner Farbe."/>
		</section>
	</chapter>
	<chapter name="mg_labirint">
		<section name="mg_start">
			<item name="about" text="Führen Sie Lily durch das Heckenlabyrinth zum Brunnen: Sie geht auf die Maus zu."/>
		</section>
	</chapter>
	<chapter name="mg_puzzle">
		<section name="mg_start">
			<item name="about" text="Setzen Sie das Fresko zusammen: Klicken Sie ein Teil an, um es aufzunehmen, und noch einmal, um es an seinen Platz zu legen."/>
		</section>
	</chapter>
	<chapter name="mg_mirror">
		<section name="mg_start">
			<item name="about" text="Setzen Sie den Spiegel zusammen: Klicken Sie eine Scherbe an, um sie aufzunehmen, und noch einmal, um sie an ihren Platz zu legen."/>
		</section>
	</chapter>
	<chapter name="mg_triangles">
		<section name="mg_start">
			<item name="about" text="Setzen Sie das Bild zusammen: Ein Klick auf ein mittleres Teil dreht sein Dreieck, einer auf ein Eckteil dreht es allein."/>
		</section>
	</chapter>
	<chapter name="mg_stars">
		<section name="mg_start">
			<item name="about" text="Bewegen Sie den Zeiger über den Nachthimmel, bis sich die Sterne zu ihrem Bild fügen. Drei Bilder sind dort verborgen."/>
		</section>
	</chapter>
	<chapter name="mg_dragon">
		<section name="mg_start">
			<item name="about" text="Geben Sie jeder Linie des Drachen ihre Farbe zurück: Klicken Sie nacheinander zwei Quellsteine an, um ihre Linien zu tauschen."/>
		</section>
	</chapter>
	<chapter name="mg_cracknet">
		<section name="mg_start">
			<item name="about" text="Öffnen Sie die Schlösser: Drehen Sie die Leitungszeichen, bis jedes Schloss am Rand mit der Mitte verbunden ist."/>
		</section>
	</chapter>
	<chapter name="mg_elements">
		<section name="mg_start">
			<item name="about" text="Verbinden Sie die Elemente: Klicken Sie zwei im Ring an, um sie in der Mitte zu vereinen, und finden Sie alle achtzehn."/>
		</section>
	</chapter>
	<chapter name="mg_search">
		<section name="mg_start">
			<item name="about" text="Ziehen Sie den Garten hinter den Ring und klicken Sie die dreizehn versteckten Figuren darin an."/>
		</section>
	</chapter>
	<!-- The demo story: tooltips of its locations and the movie's lines. -->
	<chapter name="library">
		<section name="tooltip">
			<item name="wrong_item" text="Das passt hier nicht."/>
			<item name="locked" text="The cabinet is locked. A brass key would fit."/>
		</section>
	</chapter>
	<chapter name="cellar">
		<section name="tooltip">
			<item name="wrong_item" text="Das passt hier nicht."/>
			<item name="arrival" text="The cellar. Something waits in each of the old things."/>
			<item name="chest_locked" text="The chest's lock has the shape of a ring."/>
			<item name="mirror_cracked" text="A shard of the mirror is missing."/>
		</section>
	</chapter>
	<chapter name="tower">
		<section name="tooltip">
			<item name="wrong_item" text="Das passt hier nicht."/>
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
