<?xml version="1.0" encoding="UTF-8"?>
<!-- The drawn cursors, one object per cursor name of the configuration. -->
<resource name="cursors" type="resource_scene">
	<geometry name="menu" model="ui.cur_menu"/>
	<geometry name="cursor" model="ui.cur_cursor"/>
	<geometry name="active" model="ui.cur_active"/>
	<geometry name="dialog" model="ui.cur_dialog"/>
	<geometry name="left" model="ui.cur_left"/>
	<geometry name="right" model="ui.cur_right"/>
</resource>
