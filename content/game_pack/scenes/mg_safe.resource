<?xml version="1.0" encoding="UTF-8"?>
<!-- The safe: the dial in the middle of the door, the graph on the
     oscillograph screen to the right, the three lamps above the dial and
     the red flash beside them. -->
<resource name="mg_safe" type="resource_scene">
	<geometry name="bg" model="mg_safe.bg" render_top="true" local="1 0 0 0 1 0 0 0 1 0 0 -250"/>
	<geometry name="switcher_shadow" model="mg_safe.shadow" local="1 0 0 0 1 0 0 0 1 438 362 -278"/>
	<geometry name="switcher" model="mg_safe.dial" local="1 0 0 0 1 0 0 0 1 430 370 -280"/>
	<geometry name="microphone" model="mg_safe.microphone" motion="mg_safe.microphone" color="1 1 1 0" local="1 0 0 0 1 0 0 0 1 630 250 -280"/>
	<geometry name="graph_uv_dynamics" model="mg_safe.bar" local="1 0 0 0 1 0 0 0 1 870 160 -270"/>
	<geometry name="led1" model="mg_safe.lamp" motion="mg_safe.led_loop1" color="1 1 1 0" local="1 0 0 0 1 0 0 0 1 340 594 -270"/>
	<geometry name="led2" model="mg_safe.lamp" motion="mg_safe.led_loop2" color="1 1 1 0" local="1 0 0 0 1 0 0 0 1 430 594 -270"/>
	<geometry name="led3" model="mg_safe.lamp" motion="mg_safe.led_loop3" color="1 1 1 0" local="1 0 0 0 1 0 0 0 1 520 594 -270"/>
	<geometry name="led_flash" model="mg_safe.lamp" motion="mg_safe.led_red" color="1 1 1 0" local="1 0 0 0 1 0 0 0 1 610 594 -270"/>
	<!-- The frame every minigame has: help, skip, the skip meter and its glow;
	     skip and its meter at the top left, where the interface's Back button
	     does not push them over the game. -->
	<button name="b_info" marker="*" model="mg_common.btn_info" local="1 0 0 0 1 0 0 0 1 984 728 -330"/>
	<button name="skip" marker="*" model="mg_common.btn_skip" local="1 0 0 0 1 0 0 0 1 110 732 -330"/>
	<geometry name="skip_glow" model="mg_common.skip_glow" motion="mg_common.skip_glow" color="1 1 1 0" local="1 0 0 0 1 0 0 0 1 110 732 -329"/>
	<geometry name="meter" model="mg_common.meter_frame" local="1 0 0 0 1 0 0 0 1 110 698 -331"/>
	<geometry name="meter1" model="mg_common.meter_seg" motion="mg_common.meter_seg1" color="1 1 1 0" local="1 0 0 0 1 0 0 0 1 47 698 -332"/>
	<geometry name="meter2" model="mg_common.meter_seg" motion="mg_common.meter_seg2" color="1 1 1 0" local="1 0 0 0 1 0 0 0 1 61 698 -332"/>
	<geometry name="meter3" model="mg_common.meter_seg" motion="mg_common.meter_seg3" color="1 1 1 0" local="1 0 0 0 1 0 0 0 1 75 698 -332"/>
	<geometry name="meter4" model="mg_common.meter_seg" motion="mg_common.meter_seg4" color="1 1 1 0" local="1 0 0 0 1 0 0 0 1 89 698 -332"/>
	<geometry name="meter5" model="mg_common.meter_seg" motion="mg_common.meter_seg5" color="1 1 1 0" local="1 0 0 0 1 0 0 0 1 103 698 -332"/>
	<geometry name="meter6" model="mg_common.meter_seg" motion="mg_common.meter_seg6" color="1 1 1 0" local="1 0 0 0 1 0 0 0 1 117 698 -332"/>
	<geometry name="meter7" model="mg_common.meter_seg" motion="mg_common.meter_seg7" color="1 1 1 0" local="1 0 0 0 1 0 0 0 1 131 698 -332"/>
	<geometry name="meter8" model="mg_common.meter_seg" motion="mg_common.meter_seg8" color="1 1 1 0" local="1 0 0 0 1 0 0 0 1 145 698 -332"/>
	<geometry name="meter9" model="mg_common.meter_seg" motion="mg_common.meter_seg9" color="1 1 1 0" local="1 0 0 0 1 0 0 0 1 159 698 -332"/>
	<geometry name="meter10" model="mg_common.meter_seg" motion="mg_common.meter_seg10" color="1 1 1 0" local="1 0 0 0 1 0 0 0 1 173 698 -332"/>
	<geometry name="help" model="mg_safe.help" motion="mg_common.help_fade" color="1 1 1 0" local="1 0 0 0 1 0 0 0 1 512 420 -360"/>
</resource>
