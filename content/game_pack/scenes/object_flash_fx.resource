<?xml version="1.0" encoding="UTF-8"?>
<!-- The flash over an object the search has found, as it fades away. -->
<resource name="object_flash_fx" type="resource_scene">
	<geometry name="flash" model="ui.fx_flash" motion="ui.fx_object_flash" color="1 1 1 0"/>
</resource>
