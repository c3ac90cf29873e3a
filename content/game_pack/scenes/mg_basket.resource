<?xml version="1.0" encoding="UTF-8"?>
<!-- Basket: the ball rests at its place on the left; the mask picture
     "mg_basket_mask" holds the walls and the basket under the rim. -->
<resource name="mg_basket" type="resource_scene">
	<geometry name="bg" model="mg_basket.bg" render_top="true" local="1 0 0 0 1 0 0 0 1 0 0 -250"/>
	<geometry name="light" model="mg_basket.light" local="1 0 0 0 1 0 0 0 1 420 160 -309"/>
	<geometry name="ball" model="mg_basket.ball" local="1 0 0 0 1 0 0 0 1 420 160 -310"/>
	<object name="way" local="1 0 0 0 1 0 0 0 1 0 0 -300"/>
	<geometry name="setka" model="mg_basket.net" motion="mg_basket.net_swish" local="1 0 0 0 1 0 0 0 1 835 451 -312"/>
	<geometry name="cheer" model="mg_basket.cheer" motion="mg_basket.cheer" color="1 1 1 0" local="1 0 0 0 1 0 0 0 1 512 600 -340"/>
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
	<geometry name="help" model="mg_basket.help" motion="mg_common.help_fade" color="1 1 1 0" local="1 0 0 0 1 0 0 0 1 512 420 -360"/>
</resource>
