<?xml version="1.0" encoding="UTF-8"?>
<!-- The garden: the basket game by the path. -->
<resource name="garden" type="resource_scene">
	<geometry name="background" marker="*" model="garden.garden_bg" local="1 0 0 0 1 0 0 0 1 0 0 50"/>
	<geometry name="basket" model="garden.obj_basket" local="1 0 0 0 1 0 0 0 1 700 250 20"/>
</resource>
