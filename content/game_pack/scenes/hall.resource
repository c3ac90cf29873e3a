<?xml version="1.0" encoding="UTF-8"?>
<!-- The hall, the first location. The objects with an "ispy" weight can be
     asked for by the hidden-object search; their names are the text keys
     of the "ispy" texts. The key shows once the search is done, the door
     leads to the library. -->
<resource name="hall" type="resource_scene">
	<geometry name="background" marker="*" model="hall.hall_bg" local="1 0 0 0 1 0 0 0 1 0 0 50"/>
	<geometry name="door_library" model="hall.obj_door" visible="false" local="1 0 0 0 1 0 0 0 1 780 418 20"/>
	<geometry name="key" model="hall.obj_key" visible="false" local="1 0 0 0 1 0 0 0 1 470 140 10"/>
	<geometry name="candle" model="hall.obj_candle" ispy="2" local="1 0 0 0 1 0 0 0 1 560 388 10"/>
	<geometry name="book" model="hall.obj_book" ispy="2" local="1 0 0 0 1 0 0 0 1 160 200 10"/>
	<geometry name="clock" model="hall.obj_clock" ispy="1" local="1 0 0 0 1 0 0 0 1 960 640 10"/>
	<geometry name="apple" model="hall.obj_apple" ispy="1" local="1 0 0 0 1 0 0 0 1 900 130 10"/>
	<geometry name="vase" model="hall.obj_vase" ispy="2" local="1 0 0 0 1 0 0 0 1 230 520 10"/>
	<geometry name="hat" model="hall.obj_hat" ispy="1" local="1 0 0 0 1 0 0 0 1 952 330 10"/>
	<geometry name="teacup" model="hall.obj_teacup" ispy="1" local="1 0 0 0 1 0 0 0 1 440 360 10"/>
	<geometry name="umbrella" model="hall.obj_umbrella" ispy="2" local="1 0 0 0 1 0 0 0 1 60 420 10"/>
</resource>
