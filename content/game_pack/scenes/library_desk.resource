<?xml version="1.0" encoding="UTF-8"?>
<!-- The close-up of the library's desk, opened over the library: two more
     pieces of the frog. A click beside it closes it. It keeps clear of the
     day map's panel above the Map button. -->
<resource name="library_desk" type="resource_scene">
	<geometry name="background" marker="*" model="library.desk_bg" local="1 0 0 0 1 0 0 0 1 512 450 -200"/>
	<geometry name="frog4" model="library.obj_frog_piece" local="1 0 0 0 1 0 0 0 1 380 390 -210"/>
	<geometry name="frog5" model="library.obj_frog_piece" local="1 0 0 0 1 0 0 0 1 700 510 -210"/>
</resource>
