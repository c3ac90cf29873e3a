<?xml version="1.0" encoding="UTF-8"?>
<!-- The yes/no box. -->
<resource name="window_yn" type="resource_scene">
	<geometry name="panel" model="ui.panel_small" local="1 0 0 0 1 0 0 0 1 512 384 -100"/>
	<text name="title" marker="*" model="ui.box_title" font_id="1" alignment="cc" local="1 0 0 0 1 0 0 0 1 512 470 -101"/>
	<text name="message" marker="*" model="ui.box_message" font_id="0" alignment="cc" local="1 0 0 0 1 0 0 0 1 512 400 -101"/>
	<button name="yes" marker="*" model="ui.btn_yes" local="1 0 0 0 1 0 0 0 1 432 300 -101"/>
	<button name="no" marker="*" model="ui.btn_no" local="1 0 0 0 1 0 0 0 1 592 300 -101"/>
</resource>
