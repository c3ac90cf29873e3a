<?xml version="1.0" encoding="UTF-8"?>
<!-- The close-up of the finished painting, played by its script: three
     small things of the tower room are painted along its foot, and each
     found there says where it lies in the room. -->
<resource name="tower_painting" type="resource_scene">
	<geometry name="background" marker="*" model="tower.painting_bg" local="1 0 0 0 1 0 0 0 1 512 430 -200"/>
	<geometry name="painted_candle" model="hall.obj_candle" local="0.6 0 0 0 0.6 0 0 0 1 300 290 -210"/>
	<geometry name="painted_book" model="hall.obj_book" local="0.6 0 0 0 0.6 0 0 0 1 470 270 -210"/>
	<geometry name="painted_clock" model="hall.obj_clock" local="0.6 0 0 0 0.6 0 0 0 1 700 300 -210"/>
</resource>
