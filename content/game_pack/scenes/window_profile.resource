<?xml version="1.0" encoding="UTF-8"?>
<!-- The profile screen: four rows of player names below the list marked
     "profile", and the buttons to make, rename and delete a player. -->
<resource name="window_profile" type="resource_scene">
	<geometry name="panel" model="ui.panel_large" local="1 0 0 0 1 0 0 0 1 512 384 -60"/>
	<text name="title" model="ui.box_title" font_id="1" alignment="cc" text_id="profile_title" local="1 0 0 0 1 0 0 0 1 512 580 -61"/>
	<object name="list" marker="profile" local="1 0 0 0 1 0 0 0 1 512 0 -61">
		<button_menu name="user_text_0" model="ui.box_row" font_id="0" alignment="cc" local="1 0 0 0 1 0 0 0 1 0 520 0">
			<geometry name="selection" model="ui.row_selection" local="1 0 0 0 1 0 0 0 1 0 0 1"/>
			<geometry name="mouse_over" model="ui.row_hover" local="1 0 0 0 1 0 0 0 1 0 0 1"/>
		</button_menu>
		<button_menu name="user_text_1" model="ui.box_row" font_id="0" alignment="cc" local="1 0 0 0 1 0 0 0 1 0 470 0">
			<geometry name="selection" model="ui.row_selection" local="1 0 0 0 1 0 0 0 1 0 0 1"/>
			<geometry name="mouse_over" model="ui.row_hover" local="1 0 0 0 1 0 0 0 1 0 0 1"/>
		</button_menu>
		<button_menu name="user_text_2" model="ui.box_row" font_id="0" alignment="cc" local="1 0 0 0 1 0 0 0 1 0 420 0">
			<geometry name="selection" model="ui.row_selection" local="1 0 0 0 1 0 0 0 1 0 0 1"/>
			<geometry name="mouse_over" model="ui.row_hover" local="1 0 0 0 1 0 0 0 1 0 0 1"/>
		</button_menu>
		<button_menu name="user_text_3" model="ui.box_row" font_id="0" alignment="cc" local="1 0 0 0 1 0 0 0 1 0 370 0">
			<geometry name="selection" model="ui.row_selection" local="1 0 0 0 1 0 0 0 1 0 0 1"/>
			<geometry name="mouse_over" model="ui.row_hover" local="1 0 0 0 1 0 0 0 1 0 0 1"/>
		</button_menu>
	</object>
	<button name="create" marker="*" model="ui.btn_create" local="1 0 0 0 1 0 0 0 1 362 290 -61"/>
	<button name="edit" marker="*" model="ui.btn_rename" local="1 0 0 0 1 0 0 0 1 512 290 -61"/>
	<button name="delete" marker="*" model="ui.btn_delete" local="1 0 0 0 1 0 0 0 1 662 290 -61"/>
	<button name="ok" marker="*" model="ui.btn_ok" local="1 0 0 0 1 0 0 0 1 512 200 -61"/>
</resource>
