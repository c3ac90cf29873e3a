<?xml version="1.0" encoding="UTF-8"?>
<!-- The found-items message: the pictures of the items stand in a row at
     "message"; a click or "ok" sends them into the inventory strip. -->
<resource name="window_found" type="resource_scene">
	<geometry name="panel" model="ui.found_panel" motion="ui.window_fade" local="1 0 0 0 1 0 0 0 1 512 400 -70"/>
	<text name="title" model="ui.box_title" font_id="1" alignment="cc" text_id="found_title" local="1 0 0 0 1 0 0 0 1 512 510 -71"/>
	<object name="message" marker="*" local="1 0 0 0 1 0 0 0 1 512 400 -72"/>
	<button name="ok" marker="*" model="ui.btn_ok" local="1 0 0 0 1 0 0 0 1 512 300 -71"/>
</resource>
