<?xml version="1.0" encoding="UTF-8"?>
<!-- The main menu. Its options and profile windows are built from their
     own descriptions as its children. -->
<resource name="mainmenu" type="resource_scene">
	<geometry name="background" model="ui.bg_menu" local="1 0 0 0 1 0 0 0 1 0 0 20"/>
	<button name="start" marker="*" model="ui.btn_start" local="1 0 0 0 1 0 0 0 1 512 430 0"/>
	<button name="options" marker="*" model="ui.btn_options" local="1 0 0 0 1 0 0 0 1 512 360 0"/>
	<button name="profile" marker="*" model="ui.btn_profile" local="1 0 0 0 1 0 0 0 1 512 290 0"/>
	<button name="exit" marker="*" model="ui.btn_exit" local="1 0 0 0 1 0 0 0 1 512 220 0"/>
	<button_text name="welcome" marker="*" model="ui.box_welcome" font_id="0" alignment="cc" local="1 0 0 0 1 0 0 0 1 512 120 0"/>
	<!-- Opened by the start button on the first start; its children are
	     found by name. -->
	<object name="difficulty" motion="ui.difficulty" local="1 0 0 0 1 0 0 0 1 512 -200 -80">
		<geometry name="panel" model="ui.panel_small" local="1 0 0 0 1 0 0 0 1 0 0 0"/>
		<text name="title" model="ui.box_title" font_id="1" alignment="cc" text_id="difficulty_title" local="1 0 0 0 1 0 0 0 1 0 90 -1"/>
		<button name="easy" model="ui.btn_easy" local="1 0 0 0 1 0 0 0 1 -106 20 -1"/>
		<button name="hard" model="ui.btn_hard" local="1 0 0 0 1 0 0 0 1 106 20 -1"/>
		<geometry name="tick1" model="ui.tick" local="1 0 0 0 1 0 0 0 1 -182 20 -2"/>
		<geometry name="tick2" model="ui.tick" visible="false" local="1 0 0 0 1 0 0 0 1 30 20 -2"/>
		<button name="ok" model="ui.btn_ok" local="1 0 0 0 1 0 0 0 1 -80 -80 -1"/>
		<button name="cancel" model="ui.btn_cancel" local="1 0 0 0 1 0 0 0 1 80 -80 -1"/>
	</object>
</resource>
