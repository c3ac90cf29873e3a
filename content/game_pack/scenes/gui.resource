<?xml version="1.0" encoding="UTF-8"?>
<!-- The in-game interface over every location: the bar with its seven
     buttons, the inventory strip (twelve slots seen eight at a time) with its
     arrows, the hidden-object panel, the day map with its location icons,
     the tooltip with three task lines (in front of the open map); the
     game-text line lies in the hidden-object panel. The clips are motions of ui.gscene. -->
<resource name="gui" type="resource_scene">
	<geometry name="bar" model="ui.gui_bar" motion="ui.gui_panel" local="1 0 0 0 1 0 0 0 1 0 0 -20"/>
	<button name="menu" marker="*" model="ui.gui_menu" local="1 0 0 0 1 0 0 0 1 60 48 -21"/>
	<button name="diary" marker="*" model="ui.gui_diary" local="1 0 0 0 1 0 0 0 1 164 66 -21"/>
	<button name="goals" marker="*" model="ui.gui_goals" local="1 0 0 0 1 0 0 0 1 164 26 -21"/>
	<object name="map_button" marker="*" local="1 0 0 0 1 0 0 0 1 860 66 -21">
		<button name="map_icon" model="ui.gui_map" local="1 0 0 0 1 0 0 0 1 0 0 0"/>
		<!-- The map of day one, a row of icons over the Map button; each leads
		     to the location named by "scene". -->
		<geometry name="day1" model="ui.gui_day_map" motion="ui.gui_map" local="1 0 0 0 1 0 0 0 1 -40 -120 -30">
			<button name="map1" model="ui.gui_map_icon" scene="hall" visible="false" enabled="false" local="1 0 0 0 1 0 0 0 1 -150 -8 -1"/>
			<button name="map2" model="ui.gui_map_icon" scene="library" visible="false" enabled="false" local="1 0 0 0 1 0 0 0 1 -100 -8 -1"/>
			<button name="map3" model="ui.gui_map_icon" scene="kitchen" visible="false" enabled="false" local="1 0 0 0 1 0 0 0 1 -50 -8 -1"/>
			<button name="map4" model="ui.gui_map_icon" scene="garden" visible="false" enabled="false" local="1 0 0 0 1 0 0 0 1 0 -8 -1"/>
			<button name="map5" model="ui.gui_map_icon" scene="cellar" visible="false" enabled="false" local="1 0 0 0 1 0 0 0 1 50 -8 -1"/>
			<button name="map6" model="ui.gui_map_icon" scene="tower" visible="false" enabled="false" local="1 0 0 0 1 0 0 0 1 100 -8 -1"/>
			<button name="map7" model="ui.gui_map_icon" scene="chapel" visible="false" enabled="false" local="1 0 0 0 1 0 0 0 1 150 -8 -1"/>
			<object name="map_1" local="1 0 0 0 1 0 0 0 1 -150 -36 -1"/>
			<object name="map_2" local="1 0 0 0 1 0 0 0 1 -100 -36 -1"/>
			<object name="map_3" local="1 0 0 0 1 0 0 0 1 -50 -36 -1"/>
			<object name="map_4" local="1 0 0 0 1 0 0 0 1 0 -36 -1"/>
			<object name="map_5" local="1 0 0 0 1 0 0 0 1 50 -36 -1"/>
			<object name="map_6" local="1 0 0 0 1 0 0 0 1 100 -36 -1"/>
			<object name="map_7" local="1 0 0 0 1 0 0 0 1 150 -36 -1"/>
		</geometry>
	</object>
	<button name="baggage" marker="*" model="ui.gui_baggage" local="1 0 0 0 1 0 0 0 1 860 26 -21"/>
	<button name="hint" marker="*" model="ui.gui_hint" local="1 0 0 0 1 0 0 0 1 964 48 -21">
		<geometry name="hint_bar" model="ui.gui_hint_fill" motion="ui.gui_hint_fill" local="1 0 0 0 1 0 0 0 1 -44 -26 -1"/>
		<particles name="p_medalion_hint_fill" marker="*" effect="hint_fill" onStart="close" local="1 0 0 0 1 0 0 0 1 0 0 -2"/>
	</button>
	<geometry name="hint1" marker="*" model="ui.gui_hint_fill" motion="ui.gui_hint_glow" local="1 0 0 0 1 0 0 0 1 920 76 -22"/>
	<button name="exit" marker="*" model="ui.gui_exit" visible="false" enabled="false" local="1 0 0 0 1 0 0 0 1 964 130 -21"/>
	<object name="skip" marker="*" visible="false" local="1 0 0 0 1 0 0 0 1 964 170 -21"/>
	<!-- arrows_l scrolls the row forward (the right-hand arrow), arrows_r back. -->
	<button name="arrows_l" marker="*" model="ui.gui_arrow_r" local="1 0 0 0 1 0 0 0 1 790 48 -21"/>
	<button name="arrows_r" marker="*" model="ui.gui_arrow_l" local="1 0 0 0 1 0 0 0 1 234 48 -21"/>
	<!-- The strip rises into the bar when the bag is clicked; the row of
	     slots moves one step per scroll clip. -->
	<object name="inv_panel" marker="*" motion="ui.gui_inv_panel" local="1 0 0 0 1 0 0 0 1 512 -60 -21">
		<clip_rect name="clip_rect" model="ui.box_strip"/>
		<geometry name="frame1" model="ui.gui_slot" local="1 0 0 0 1 0 0 0 1 -210 0 1"/>
		<geometry name="frame2" model="ui.gui_slot" local="1 0 0 0 1 0 0 0 1 -150 0 1"/>
		<geometry name="frame3" model="ui.gui_slot" local="1 0 0 0 1 0 0 0 1 -90 0 1"/>
		<geometry name="frame4" model="ui.gui_slot" local="1 0 0 0 1 0 0 0 1 -30 0 1"/>
		<geometry name="frame5" model="ui.gui_slot" local="1 0 0 0 1 0 0 0 1 30 0 1"/>
		<geometry name="frame6" model="ui.gui_slot" local="1 0 0 0 1 0 0 0 1 90 0 1"/>
		<geometry name="frame7" model="ui.gui_slot" local="1 0 0 0 1 0 0 0 1 150 0 1"/>
		<geometry name="frame8" model="ui.gui_slot" local="1 0 0 0 1 0 0 0 1 210 0 1"/>
		<object name="row" motion="ui.gui_row" local="1 0 0 0 1 0 0 0 1 0 0 0">
			<inventory name="slot1" local="1 0 0 0 1 0 0 0 1 -210 0 -1">
				<text name="text" model="ui.box_count" font_id="2" alignment="cc" visible="false" local="1 0 0 0 1 0 0 0 1 0 0 -1"/>
			</inventory>
			<inventory name="slot2" local="1 0 0 0 1 0 0 0 1 -150 0 -1">
				<text name="text" model="ui.box_count" font_id="2" alignment="cc" visible="false" local="1 0 0 0 1 0 0 0 1 0 0 -1"/>
			</inventory>
			<inventory name="slot3" local="1 0 0 0 1 0 0 0 1 -90 0 -1">
				<text name="text" model="ui.box_count" font_id="2" alignment="cc" visible="false" local="1 0 0 0 1 0 0 0 1 0 0 -1"/>
			</inventory>
			<inventory name="slot4" local="1 0 0 0 1 0 0 0 1 -30 0 -1">
				<text name="text" model="ui.box_count" font_id="2" alignment="cc" visible="false" local="1 0 0 0 1 0 0 0 1 0 0 -1"/>
			</inventory>
			<inventory name="slot5" local="1 0 0 0 1 0 0 0 1 30 0 -1">
				<text name="text" model="ui.box_count" font_id="2" alignment="cc" visible="false" local="1 0 0 0 1 0 0 0 1 0 0 -1"/>
			</inventory>
			<inventory name="slot6" local="1 0 0 0 1 0 0 0 1 90 0 -1">
				<text name="text" model="ui.box_count" font_id="2" alignment="cc" visible="false" local="1 0 0 0 1 0 0 0 1 0 0 -1"/>
			</inventory>
			<inventory name="slot7" local="1 0 0 0 1 0 0 0 1 150 0 -1">
				<text name="text" model="ui.box_count" font_id="2" alignment="cc" visible="false" local="1 0 0 0 1 0 0 0 1 0 0 -1"/>
			</inventory>
			<inventory name="slot8" local="1 0 0 0 1 0 0 0 1 210 0 -1">
				<text name="text" model="ui.box_count" font_id="2" alignment="cc" visible="false" local="1 0 0 0 1 0 0 0 1 0 0 -1"/>
			</inventory>
			<inventory name="slot9" local="1 0 0 0 1 0 0 0 1 270 0 -1">
				<text name="text" model="ui.box_count" font_id="2" alignment="cc" visible="false" local="1 0 0 0 1 0 0 0 1 0 0 -1"/>
			</inventory>
			<inventory name="slot10" local="1 0 0 0 1 0 0 0 1 330 0 -1">
				<text name="text" model="ui.box_count" font_id="2" alignment="cc" visible="false" local="1 0 0 0 1 0 0 0 1 0 0 -1"/>
			</inventory>
			<inventory name="slot11" local="1 0 0 0 1 0 0 0 1 390 0 -1">
				<text name="text" model="ui.box_count" font_id="2" alignment="cc" visible="false" local="1 0 0 0 1 0 0 0 1 0 0 -1"/>
			</inventory>
			<inventory name="slot12" local="1 0 0 0 1 0 0 0 1 450 0 -1">
				<text name="text" model="ui.box_count" font_id="2" alignment="cc" visible="false" local="1 0 0 0 1 0 0 0 1 0 0 -1"/>
			</inventory>
		</object>
	</object>
	<object name="ispy_panel" marker="*" motion="ui.gui_ispy_panel" local="1 0 0 0 1 0 0 0 1 512 -60 -23">
		<geometry name="ispy_back" model="ui.gui_ispy_panel" local="1 0 0 0 1 0 0 0 1 0 0 0"/>
		<!-- What is still to be found, two to a row. -->
		<text name="ispy_text_1" model="ui.box_ispy_line" font_id="2" alignment="cc" motion="ui.gui_ispy_line" local="1 0 0 0 1 0 0 0 1 -120 20 -1"/>
		<text name="ispy_text_2" model="ui.box_ispy_line" font_id="2" alignment="cc" motion="ui.gui_ispy_line" local="1 0 0 0 1 0 0 0 1 120 20 -1"/>
		<text name="ispy_text_3" model="ui.box_ispy_line" font_id="2" alignment="cc" motion="ui.gui_ispy_line" local="1 0 0 0 1 0 0 0 1 -120 0 -1"/>
		<text name="ispy_text_4" model="ui.box_ispy_line" font_id="2" alignment="cc" motion="ui.gui_ispy_line" local="1 0 0 0 1 0 0 0 1 120 0 -1"/>
		<text name="ispy_text_5" model="ui.box_ispy_line" font_id="2" alignment="cc" motion="ui.gui_ispy_line" local="1 0 0 0 1 0 0 0 1 -120 -20 -1"/>
		<text name="ispy_text_6" model="ui.box_ispy_line" font_id="2" alignment="cc" motion="ui.gui_ispy_line" local="1 0 0 0 1 0 0 0 1 120 -20 -1"/>
		<!-- A minigame's line: what to do, and how far along it is. -->
		<text name="gametext" marker="*" model="ui.box_panel_text" font_id="2" alignment="cc" local="1 0 0 0 1 0 0 0 1 0 0 -2"/>
	</object>
	<!-- The balloon behind the tooltip and the task lines fades with it; it
	     starts faded out. -->
	<text name="tooltip" marker="*" model="ui.box_tooltip" font_id="0" alignment="cc" motion="ui.gui_tooltip" color="1 1 1 0" local="1 0 0 0 1 0 0 0 1 512 150 -60">
		<geometry name="tooltip_back" model="ui.gui_tooltip" local="1 0 0 0 1 0 0 0 1 0 0 1"/>
	</text>
	<text name="task1" marker="*" model="ui.box_line" font_id="2" alignment="cc" local="1 0 0 0 1 0 0 0 1 512 176 -60"/>
	<text name="task2" marker="*" model="ui.box_line" font_id="2" alignment="cc" local="1 0 0 0 1 0 0 0 1 512 150 -60"/>
	<text name="task3" marker="*" model="ui.box_line" font_id="2" alignment="cc" local="1 0 0 0 1 0 0 0 1 512 124 -60"/>
</resource>
