<?xml version="1.0" encoding="UTF-8"?>
<!-- Alchemy: the book shows one recipe page at a time; a clicked ingredient
     flies as glitter into the smoke over the cauldron. Ingredients 1 to 5
     are the ones the five pages ask for; 6 to 8 are always wrong. They
     stand on the back of the table, clear of the in-game interface's
     bottom panel. -->
<resource name="mg_alchemy" type="resource_scene">
	<geometry name="bg" model="mg_alchemy.bg" render_top="true" local="1 0 0 0 1 0 0 0 1 0 0 -250"/>
	<geometry name="book" model="mg_alchemy.book" motion="mg_alchemy.book_turn" local="1 0 0 0 1 0 0 0 1 230 470 -260"/>
	<geometry name="book_item1" model="mg_alchemy.page1" local="1 0 0 0 1 0 0 0 1 230 470 -270"/>
	<geometry name="book_item2" model="mg_alchemy.page2" local="1 0 0 0 1 0 0 0 1 230 470 -270"/>
	<geometry name="book_item3" model="mg_alchemy.page3" local="1 0 0 0 1 0 0 0 1 230 470 -270"/>
	<geometry name="book_item4" model="mg_alchemy.page4" local="1 0 0 0 1 0 0 0 1 230 470 -270"/>
	<geometry name="book_item5" model="mg_alchemy.page5" local="1 0 0 0 1 0 0 0 1 230 470 -270"/>
	<geometry name="item1" model="mg_alchemy.item1" local="1 0 0 0 1 0 0 0 1 70 160 -270"/>
	<geometry name="item2" model="mg_alchemy.item2" local="1 0 0 0 1 0 0 0 1 175 160 -270"/>
	<geometry name="item3" model="mg_alchemy.item3" local="1 0 0 0 1 0 0 0 1 280 160 -270"/>
	<geometry name="item4" model="mg_alchemy.item4" local="1 0 0 0 1 0 0 0 1 385 160 -270"/>
	<geometry name="item5" model="mg_alchemy.item5" local="1 0 0 0 1 0 0 0 1 490 160 -270"/>
	<geometry name="item6" model="mg_alchemy.item6" local="1 0 0 0 1 0 0 0 1 595 160 -270"/>
	<geometry name="item7" model="mg_alchemy.item7" local="1 0 0 0 1 0 0 0 1 700 160 -270"/>
	<geometry name="item8" model="mg_alchemy.item8" local="1 0 0 0 1 0 0 0 1 805 160 -270"/>
	<particles name="p_chem_smoke" local="1 0 0 0 1 0 0 0 1 620 520 -280">
		<geometry name="smoke" model="mg_alchemy.smoke"/>
	</particles>
	<geometry name="p_select" model="mg_alchemy.ring" motion="mg_alchemy.select" color="1 1 1 0" local="1 0 0 0 1 0 0 0 1 70 160 -275"/>
	<particles name="p_chem_shining" local="1 0 0 0 1 0 0 0 1 0 0 -320">
		<geometry name="glow" model="mg_alchemy.glow" motion="mg_alchemy.shine" color="1 1 1 0"/>
	</particles>
	<particles name="p_chem_boom_true" local="1 0 0 0 1 0 0 0 1 620 500 -315">
		<geometry name="burst" model="mg_alchemy.right" motion="mg_alchemy.burst" color="1 1 1 0"/>
	</particles>
	<particles name="p_chem_boom_wrong" local="1 0 0 0 1 0 0 0 1 620 500 -315">
		<geometry name="burst" model="mg_alchemy.wrong" motion="mg_alchemy.burst" color="1 1 1 0"/>
	</particles>
	<!-- The frame every minigame has: help, skip, the skip meter and its glow. -->
	<button name="b_info" marker="*" model="mg_common.btn_info" local="1 0 0 0 1 0 0 0 1 984 728 -330"/>
	<button name="skip" marker="*" model="mg_common.btn_skip" local="1 0 0 0 1 0 0 0 1 930 40 -330"/>
	<geometry name="skip_glow" model="mg_common.skip_glow" motion="mg_common.skip_glow" color="1 1 1 0" local="1 0 0 0 1 0 0 0 1 930 40 -329"/>
	<geometry name="meter" model="mg_common.meter_frame" local="1 0 0 0 1 0 0 0 1 930 76 -331"/>
	<geometry name="meter1" model="mg_common.meter_seg" motion="mg_common.meter_seg1" color="1 1 1 0" local="1 0 0 0 1 0 0 0 1 867 76 -332"/>
	<geometry name="meter2" model="mg_common.meter_seg" motion="mg_common.meter_seg2" color="1 1 1 0" local="1 0 0 0 1 0 0 0 1 881 76 -332"/>
	<geometry name="meter3" model="mg_common.meter_seg" motion="mg_common.meter_seg3" color="1 1 1 0" local="1 0 0 0 1 0 0 0 1 895 76 -332"/>
	<geometry name="meter4" model="mg_common.meter_seg" motion="mg_common.meter_seg4" color="1 1 1 0" local="1 0 0 0 1 0 0 0 1 909 76 -332"/>
	<geometry name="meter5" model="mg_common.meter_seg" motion="mg_common.meter_seg5" color="1 1 1 0" local="1 0 0 0 1 0 0 0 1 923 76 -332"/>
	<geometry name="meter6" model="mg_common.meter_seg" motion="mg_common.meter_seg6" color="1 1 1 0" local="1 0 0 0 1 0 0 0 1 937 76 -332"/>
	<geometry name="meter7" model="mg_common.meter_seg" motion="mg_common.meter_seg7" color="1 1 1 0" local="1 0 0 0 1 0 0 0 1 951 76 -332"/>
	<geometry name="meter8" model="mg_common.meter_seg" motion="mg_common.meter_seg8" color="1 1 1 0" local="1 0 0 0 1 0 0 0 1 965 76 -332"/>
	<geometry name="meter9" model="mg_common.meter_seg" motion="mg_common.meter_seg9" color="1 1 1 0" local="1 0 0 0 1 0 0 0 1 979 76 -332"/>
	<geometry name="meter10" model="mg_common.meter_seg" motion="mg_common.meter_seg10" color="1 1 1 0" local="1 0 0 0 1 0 0 0 1 993 76 -332"/>
	<geometry name="help" model="mg_alchemy.help" motion="mg_common.help_fade" color="1 1 1 0" local="1 0 0 0 1 0 0 0 1 512 420 -360"/>
</resource>
