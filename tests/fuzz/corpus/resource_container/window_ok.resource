<?xml version="1.0" encoding="UTF-8"?>
<!-- The OK box: a title, a message and one button. -->
<resource name="window_ok" type="resource_scene">
	<geometry name="panel" model="ui.panel_small" local="1 0 0 0 1 0 0 0 1 512 384 -100"/>
	<text name="title" marker="*" model="ui.box_title" font_id="1" alignment="cc" local="1 0 0 0 1 0 0 0 1 512 470 -101"/>
	<text name="message" marker="*" model="ui.box_message" font_id="0" alignment="cc" local="1 0 0 0 1 0 0 0 1 512 400 -101"/>
	<button name="ok" marker="*" model="ui.btn_ok" local="1 0 0 0 1 0 0 0 1 512 300 -101"/>
</resource>
