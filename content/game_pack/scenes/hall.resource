<?xml version="1.0" encoding="UTF-8"?>
<!-- The hall, the first location. The objects with an "ispy" weight can be
     asked for by the hidden-object search; their names are the text keys
     of the "ispy" texts. -->
<resource name="hall" type="resource_scene">
	<geometry name="background" marker="*" model="hall.hall_bg" local="1 0 0 0 1 0 0 0 1 0 0 50"/>
	<object name="door" collision="hall.door_area" local="1 0 0 0 1 0 0 0 1 780 418 20"/>
	<geometry name="key" model="hall.obj_key" ispy="3" local="1 0 0 0 1 0 0 0 1 470 140 10"/>
	<geometry name="candle" model="hall.obj_candle" ispy="2" local="1 0 0 0 1 0 0 0 1 560 388 10"/>
	<geometry name="book" model="hall.obj_book" ispy="2" local="1 0 0 0 1 0 0 0 1 160 200 10"/>
	<geometry name="clock" model="hall.obj_clock" ispy="1" local="1 0 0 0 1 0 0 0 1 780 600 10"/>
	<geometry name="apple" model="hall.obj_apple" ispy="1" local="1 0 0 0 1 0 0 0 1 900 130 10"/>
</resource>
