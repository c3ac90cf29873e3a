<?xml version="1.0" encoding="UTF-8"?>
<!-- Frogs: three green and two red frogs sit on the water; each lily pad
     takes one frog of its colour. A pad's "_frog" picture replaces it once
     a frog has settled there, and its "p_" ring plays the pad's clip. -->
<resource name="mg_frogs" type="resource_scene">
	<geometry name="bg" model="mg_frogs.bg" render_top="true" local="1 0 0 0 1 0 0 0 1 0 0 -250"/>
	<geometry name="circle_green1" model="mg_frogs.pad_green" local="1 0 0 0 1 0 0 0 1 230 520 -280"/>
	<geometry name="circle_green1_frog" model="mg_frogs.pad_green_taken" local="1 0 0 0 1 0 0 0 1 230 520 -281"/>
	<geometry name="p_circle_green1" model="mg_frogs.splash" motion="mg_frogs.splash" color="1 1 1 0" local="1 0 0 0 1 0 0 0 1 230 520 -290"/>
	<geometry name="circle_green2" model="mg_frogs.pad_green" local="1 0 0 0 1 0 0 0 1 760 560 -280"/>
	<geometry name="circle_green2_frog" model="mg_frogs.pad_green_taken" local="1 0 0 0 1 0 0 0 1 760 560 -281"/>
	<geometry name="p_circle_green2" model="mg_frogs.splash" motion="mg_frogs.splash" color="1 1 1 0" local="1 0 0 0 1 0 0 0 1 760 560 -290"/>
	<geometry name="circle_green3" model="mg_frogs.pad_green" local="1 0 0 0 1 0 0 0 1 500 250 -280"/>
	<geometry name="circle_green3_frog" model="mg_frogs.pad_green_taken" local="1 0 0 0 1 0 0 0 1 500 250 -281"/>
	<geometry name="p_circle_green3" model="mg_frogs.splash" motion="mg_frogs.splash" color="1 1 1 0" local="1 0 0 0 1 0 0 0 1 500 250 -290"/>
	<geometry name="circle_red1" model="mg_frogs.pad_red" local="1 0 0 0 1 0 0 0 1 800 300 -280"/>
	<geometry name="circle_red1_frog" model="mg_frogs.pad_red_taken" local="1 0 0 0 1 0 0 0 1 800 300 -281"/>
	<geometry name="p_circle_red1" model="mg_frogs.splash" motion="mg_frogs.splash" color="1 1 1 0" local="1 0 0 0 1 0 0 0 1 800 300 -290"/>
	<geometry name="circle_red2" model="mg_frogs.pad_red" local="1 0 0 0 1 0 0 0 1 260 280 -280"/>
	<geometry name="circle_red2_frog" model="mg_frogs.pad_red_taken" local="1 0 0 0 1 0 0 0 1 260 280 -281"/>
	<geometry name="p_circle_red2" model="mg_frogs.splash" motion="mg_frogs.splash" color="1 1 1 0" local="1 0 0 0 1 0 0 0 1 260 280 -290"/>
	<geometry name="frog_green1" model="mg_frogs.frog_green" motion="mg_frogs.jump" local="1 0 0 0 1 0 0 0 1 540 490 -570"/>
	<geometry name="frog_green2" model="mg_frogs.frog_green" motion="mg_frogs.jump" local="1 0 0 0 1 0 0 0 1 710 470 -570"/>
	<geometry name="frog_green3" model="mg_frogs.frog_green" motion="mg_frogs.jump" local="1 0 0 0 1 0 0 0 1 400 310 -570"/>
	<geometry name="frog_red1" model="mg_frogs.frog_red" motion="mg_frogs.jump" local="1 0 0 0 1 0 0 0 1 650 300 -570"/>
	<geometry name="frog_red2" model="mg_frogs.frog_red" motion="mg_frogs.jump" local="1 0 0 0 1 0 0 0 1 350 480 -570"/>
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
	<geometry name="help" model="mg_frogs.help" motion="mg_common.help_fade" color="1 1 1 0" local="1 0 0 0 1 0 0 0 1 512 420 -600"/>
</resource>
