<?xml version="1.0" encoding="UTF-8"?>
<!-- The cellar below the garden, the second day: each of its old things
     holds a game, and each game won brings out the next thing. -->
<resource name="cellar" type="resource_scene">
	<geometry name="background" marker="*" model="cellar.cellar_bg" local="1 0 0 0 1 0 0 0 1 0 0 50"/>
	<geometry name="well" model="cellar.obj_well" local="1 0 0 0 1 0 0 0 1 150 230 20"/>
	<geometry name="chest" model="cellar.obj_chest" local="1 0 0 0 1 0 0 0 1 400 200 20"/>
	<geometry name="gate" model="cellar.obj_gate" visible="false" local="1 0 0 0 1 0 0 0 1 620 380 20"/>
	<geometry name="pond" model="cellar.obj_pond" visible="false" local="1 0 0 0 1 0 0 0 1 640 170 20"/>
	<geometry name="mirror" model="cellar.obj_mirror" local="1 0 0 0 1 0 0 0 1 880 400 20"/>
	<geometry name="triangle_box" model="cellar.obj_triangle_box" visible="false" local="1 0 0 0 1 0 0 0 1 300 420 20"/>
</resource>
