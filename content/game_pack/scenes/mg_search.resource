<?xml version="1.0" encoding="UTF-8"?>
<!-- Search: the garden "group" is dragged about; its thirteen figures are
     found by a click inside the ring at the middle of the screen. The
     thirteenth ("vatrec") starts right under the ring; the others start
     where the interface a room shows over the game leaves them seen. -->
<resource name="mg_search" type="resource_scene">
	<geometry name="group" model="mg_search.garden" local="1 0 0 0 1 0 0 0 1 1860 900 -260">
		<geometry name="figure1" model="mg_search.figure1" motion="mg_search.found_figure1" local="1 0 0 0 1 0 0 0 1 -1500 -400 -5"/>
		<geometry name="figure2" model="mg_search.figure2" motion="mg_search.found_figure2" local="1 0 0 0 1 0 0 0 1 -1200 -700 -5"/>
		<geometry name="figure3" model="mg_search.figure3" motion="mg_search.found_figure3" local="1 0 0 0 1 0 0 0 1 -900 -300 -5"/>
		<geometry name="figure4" model="mg_search.figure4" motion="mg_search.found_figure4" local="1 0 0 0 1 0 0 0 1 -1950 -900 -5"/>
		<geometry name="figure5" model="mg_search.figure5" motion="mg_search.found_figure5" local="1 0 0 0 1 0 0 0 1 -1800 -200 -5"/>
		<geometry name="figure6" model="mg_search.figure6" motion="mg_search.found_figure6" local="1 0 0 0 1 0 0 0 1 -1650 -720 -5"/>
		<geometry name="figure7" model="mg_search.figure7" motion="mg_search.found_figure7" local="1 0 0 0 1 0 0 0 1 -750 -850 -5"/>
		<geometry name="figure8" model="mg_search.figure8" motion="mg_search.found_figure8" local="1 0 0 0 1 0 0 0 1 -2000 -500 -5"/>
		<geometry name="figure9" model="mg_search.figure9" motion="mg_search.found_figure9" local="1 0 0 0 1 0 0 0 1 -1350 -150 -5"/>
		<geometry name="figure10" model="mg_search.figure10" motion="mg_search.found_figure10" local="1 0 0 0 1 0 0 0 1 -800 -550 -5"/>
		<geometry name="figure11" model="mg_search.figure11" motion="mg_search.found_figure11" local="1 0 0 0 1 0 0 0 1 -1100 -450 -5"/>
		<geometry name="figure12" model="mg_search.figure12" motion="mg_search.found_figure12" local="1 0 0 0 1 0 0 0 1 -1500 -680 -5"/>
		<geometry name="vatrec" model="mg_search.vatrec" motion="mg_search.found_vatrec" local="1 0 0 0 1 0 0 0 1 -1360 -516 -5"/>
	</geometry>
	<geometry name="lens" model="mg_search.lens" local="1 0 0 0 1 0 0 0 1 512 384 -320"/>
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
	<geometry name="help" model="mg_search.help" motion="mg_common.help_fade" color="1 1 1 0" local="1 0 0 0 1 0 0 0 1 512 420 -360"/>
</resource>
