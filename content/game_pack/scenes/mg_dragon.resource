<?xml version="1.0" encoding="UTF-8"?>
<!-- Dragon lines: six source stones on the left; line n's glow travels
     from its stone along "way" to the gem of its own colour on the right.
     The trails and lines draw their points where they are, but sort by
     their own z: in front of the background, behind the glows. -->
<resource name="mg_dragon" type="resource_scene">
	<geometry name="bg" model="mg_dragon.bg" render_top="true" local="1 0 0 0 1 0 0 0 1 0 0 -250"/>
	<geometry name="source1" model="mg_dragon.source" local="1 0 0 0 1 0 0 0 1 110 640 -280"/>
	<geometry name="movfx1" model="mg_dragon.glow" motion="mg_dragon.way1" local="1 0 0 0 1 0 0 0 1 150 640 -305"/>
	<object name="qsrc1" model="mg_dragon.spark" local="1 0 0 0 1 0 0 0 1 0 0 -295"/>
	<linerender name="lines1" local="1 0 0 0 1 0 0 0 1 0 0 -290"/>
	<geometry name="source2" model="mg_dragon.source" local="1 0 0 0 1 0 0 0 1 110 540 -280"/>
	<geometry name="movfx2" model="mg_dragon.glow" motion="mg_dragon.way2" local="1 0 0 0 1 0 0 0 1 150 540 -305"/>
	<object name="qsrc2" model="mg_dragon.spark" local="1 0 0 0 1 0 0 0 1 0 0 -295"/>
	<linerender name="lines2" local="1 0 0 0 1 0 0 0 1 0 0 -290"/>
	<geometry name="source3" model="mg_dragon.source" local="1 0 0 0 1 0 0 0 1 110 440 -280"/>
	<geometry name="movfx3" model="mg_dragon.glow" motion="mg_dragon.way3" local="1 0 0 0 1 0 0 0 1 150 440 -305"/>
	<object name="qsrc3" model="mg_dragon.spark" local="1 0 0 0 1 0 0 0 1 0 0 -295"/>
	<linerender name="lines3" local="1 0 0 0 1 0 0 0 1 0 0 -290"/>
	<geometry name="source4" model="mg_dragon.source" local="1 0 0 0 1 0 0 0 1 110 340 -280"/>
	<geometry name="movfx4" model="mg_dragon.glow" motion="mg_dragon.way4" local="1 0 0 0 1 0 0 0 1 150 340 -305"/>
	<object name="qsrc4" model="mg_dragon.spark" local="1 0 0 0 1 0 0 0 1 0 0 -295"/>
	<linerender name="lines4" local="1 0 0 0 1 0 0 0 1 0 0 -290"/>
	<geometry name="source5" model="mg_dragon.source" local="1 0 0 0 1 0 0 0 1 110 240 -280"/>
	<geometry name="movfx5" model="mg_dragon.glow" motion="mg_dragon.way5" local="1 0 0 0 1 0 0 0 1 150 240 -305"/>
	<object name="qsrc5" model="mg_dragon.spark" local="1 0 0 0 1 0 0 0 1 0 0 -295"/>
	<linerender name="lines5" local="1 0 0 0 1 0 0 0 1 0 0 -290"/>
	<geometry name="source6" model="mg_dragon.source" local="1 0 0 0 1 0 0 0 1 110 140 -280"/>
	<geometry name="movfx6" model="mg_dragon.glow" motion="mg_dragon.way6" local="1 0 0 0 1 0 0 0 1 150 140 -305"/>
	<object name="qsrc6" model="mg_dragon.spark" local="1 0 0 0 1 0 0 0 1 0 0 -295"/>
	<linerender name="lines6" local="1 0 0 0 1 0 0 0 1 0 0 -290"/>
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
	<geometry name="help" model="mg_dragon.help" motion="mg_common.help_fade" color="1 1 1 0" local="1 0 0 0 1 0 0 0 1 512 420 -360"/>
</resource>
