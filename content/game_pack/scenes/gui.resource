<?xml version="1.0" encoding="UTF-8"?>
<!-- The in-game interface over every location: the bar with its buttons,
     the inventory strip between them, the tooltip, the task lines and the
     game-text line. -->
<resource name="gui" type="resource_scene">
	<geometry name="bar" model="ui.gui_bar" local="1 0 0 0 1 0 0 0 1 0 0 -20"/>
	<button name="menu" marker="*" model="ui.gui_menu" local="1 0 0 0 1 0 0 0 1 60 48 -21"/>
	<button name="diary" marker="*" model="ui.gui_diary" local="1 0 0 0 1 0 0 0 1 164 66 -21"/>
	<button name="goals" marker="*" model="ui.gui_goals" local="1 0 0 0 1 0 0 0 1 164 26 -21"/>
	<object name="map_button" marker="*" local="1 0 0 0 1 0 0 0 1 860 66 -21">
		<button name="map_icon" model="ui.gui_map" local="1 0 0 0 1 0 0 0 1 0 0 0"/>
	</object>
	<button name="baggage" marker="*" model="ui.gui_baggage" local="1 0 0 0 1 0 0 0 1 860 26 -21"/>
	<button name="hint" marker="*" model="ui.gui_hint" local="1 0 0 0 1 0 0 0 1 964 48 -21"/>
	<button name="exit" marker="*" model="ui.gui_exit" visible="false" enabled="false" local="1 0 0 0 1 0 0 0 1 964 130 -21"/>
	<object name="inv_panel" marker="*" local="1 0 0 0 1 0 0 0 1 512 48 -21">
		<clip_rect name="clip_rect" model="ui.box_strip"/>
	</object>
	<text name="tooltip" marker="*" model="ui.box_line" font_id="0" alignment="cc" local="1 0 0 0 1 0 0 0 1 512 130 -22"/>
	<text name="task1" marker="*" model="ui.box_line" font_id="2" alignment="cc" local="1 0 0 0 1 0 0 0 1 512 60 -22"/>
	<text name="task2" marker="*" model="ui.box_line" font_id="2" alignment="cc" local="1 0 0 0 1 0 0 0 1 512 36 -22"/>
	<text name="gametext" marker="*" model="ui.box_line" font_id="0" alignment="cc" local="1 0 0 0 1 0 0 0 1 512 740 -22"/>
</resource>
