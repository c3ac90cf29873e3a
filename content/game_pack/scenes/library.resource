<?xml version="1.0" encoding="UTF-8"?>
<!-- The library: two pieces of the jade frog, the locked cabinet that
     holds the alchemy set, the desk that opens its close-up and the door
     back to the hall. -->
<resource name="library" type="resource_scene">
	<geometry name="background" marker="*" model="library.library_bg" local="1 0 0 0 1 0 0 0 1 0 0 50"/>
	<geometry name="door_hall" model="library.obj_door" local="1 0 0 0 1 0 0 0 1 940 300 20"/>
	<geometry name="cabinet" model="library.obj_cabinet" local="1 0 0 0 1 0 0 0 1 780 330 20"/>
	<geometry name="cabinet_open" model="library.obj_cabinet_open" visible="false" local="1 0 0 0 1 0 0 0 1 780 330 19"/>
	<geometry name="desk" model="library.obj_desk" local="1 0 0 0 1 0 0 0 1 500 200 20"/>
	<geometry name="frog2" model="library.obj_frog_piece" local="1 0 0 0 1 0 0 0 1 190 560 10"/>
	<geometry name="frog3" model="library.obj_frog_piece" local="1 0 0 0 1 0 0 0 1 620 560 10"/>
</resource>
