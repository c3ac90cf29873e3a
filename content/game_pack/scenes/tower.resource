<?xml version="1.0" encoding="UTF-8"?>
<!-- The tower room, the end of the second day: eight things hold a game
     each ("minigame" names it; "needs" the item that opens it first,
     "locked_tip" the tooltip until then); what a game gives opens the next, and the painting a short search. The moon
     is a billboard (sorted with the room, not over its games), the bell pull a button that clicks and swings, and the planks
     over the lock panel lie in a trash manager that lets them be dragged. -->
<resource name="tower" type="resource_scene">
	<geometry name="background" marker="*" model="tower.tower_bg" local="1 0 0 0 1 0 0 0 1 0 0 50"/>
	<billboard name="moon" model="tower.obj_moon" sort="0" local="1 0 0 0 1 0 0 0 1 590 640 40"/>
	<button_ex name="bell" model="tower.obj_bell" motion="tower.bell_ring" local="1 0 0 0 1 0 0 0 1 90 560 20"/>
	<geometry name="telescope" model="tower.obj_telescope" minigame="mg_stars" local="1 0 0 0 1 0 0 0 1 200 420 20"/>
	<geometry name="dragon_tablet" model="tower.obj_dragon_tablet" minigame="mg_dragon" visible="false" local="1 0 0 0 1 0 0 0 1 220 640 20"/>
	<geometry name="stone_door" model="tower.obj_stone_door" minigame="mg_stone" needs="gem" locked_tip="door_shut" local="1 0 0 0 1 0 0 0 1 870 330 20"/>
	<geometry name="stone_door_open" model="tower.obj_stone_door_open" visible="false" local="1 0 0 0 1 0 0 0 1 870 330 21"/>
	<geometry name="safe" model="tower.obj_safe" minigame="mg_safe" visible="false" local="1 0 0 0 1 0 0 0 1 870 320 18"/>
	<geometry name="lock_panel" model="tower.obj_lock_panel" minigame="mg_cracknet" needs="tower_key" locked_tip="panel_locked" local="1 0 0 0 1 0 0 0 1 640 250 20"/>
	<trash_manager name="rubble" local="1 0 0 0 1 0 0 0 1 0 0 16">
		<geometry name="plank1" model="tower.obj_plank" local="1 0 0 0 1 0 0 0 1 640 285 -1"/>
		<geometry name="plank2" model="tower.obj_plank" local="1 0 0 0 1 0 0 0 1 655 240 -2"/>
		<geometry name="plank3" model="tower.obj_plank" local="1 0 0 0 1 0 0 0 1 625 205 -3"/>
	</trash_manager>
	<!-- Where a plank dragged off the panel lies when the room is built again. -->
	<object name="plank1_aside" visible="false" local="1 0 0 0 1 0 0 0 1 300 108 15"/>
	<object name="plank2_aside" visible="false" local="1 0 0 0 1 0 0 0 1 520 108 14"/>
	<object name="plank3_aside" visible="false" local="1 0 0 0 1 0 0 0 1 740 108 13"/>
	<geometry name="alembic" model="tower.obj_alembic" minigame="mg_elements" visible="false" local="1 0 0 0 1 0 0 0 1 420 230 20"/>
	<geometry name="easel" model="tower.obj_easel" minigame="mg_picture" needs="paint" locked_tip="easel_blank" local="1 0 0 0 1 0 0 0 1 200 200 20"/>
	<geometry name="easel_painted" model="tower.obj_easel_painted" visible="false" local="1 0 0 0 1 0 0 0 1 200 200 19"/>
	<!-- What the finished painting shows about the room: a search that
	     brings out the spyglass (the clock is asked for by its marker). -->
	<geometry name="candle" model="hall.obj_candle" ispy="1" visible="false" local="1 0 0 0 1 0 0 0 1 420 518 20"/>
	<geometry name="book" model="hall.obj_book" ispy="1" visible="false" local="1 0 0 0 1 0 0 0 1 972 140 20"/>
	<geometry name="clock" marker="clock" model="hall.obj_clock" ispy="1" visible="false" local="1 0 0 0 1 0 0 0 1 720 620 20"/>
	<geometry name="spyglass" model="tower.obj_spyglass" minigame="mg_search" visible="false" local="1 0 0 0 1 0 0 0 1 600 495 20"/>
</resource>
