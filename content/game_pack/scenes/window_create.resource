<?xml version="1.0" encoding="UTF-8"?>
<!-- The text-entry box: a prompt over one line of text. -->
<resource name="window_create" type="resource_scene">
	<geometry name="panel" model="ui.panel_small" local="1 0 0 0 1 0 0 0 1 512 384 -100"/>
	<text name="title" marker="*" model="ui.box_title" font_id="1" alignment="cc" local="1 0 0 0 1 0 0 0 1 512 470 -101"/>
	<text name="message" marker="*" model="ui.box_title" font_id="0" alignment="cc" local="1 0 0 0 1 0 0 0 1 512 425 -101"/>
	<geometry name="field" model="ui.edit_field" local="1 0 0 0 1 0 0 0 1 512 370 -101"/>
	<editbox name="edit_field" marker="*" model="ui.box_edit" font_id="0" alignment="lc" max_length="16" local="1 0 0 0 1 0 0 0 1 512 370 -102"/>
	<button name="ok" marker="*" model="ui.btn_ok" local="1 0 0 0 1 0 0 0 1 432 300 -101"/>
	<button name="cancel" marker="*" model="ui.btn_cancel" local="1 0 0 0 1 0 0 0 1 592 300 -101"/>
</resource>
