<?xml version="1.0" encoding="UTF-8"?>
<!-- Painting: thirty regions over the numbered canvas, five pots below it
     on a shelf clear of the interface's bar in a location;
     the finished picture covers the canvas once every region is right. -->
<resource name="mg_picture" type="resource_scene">
	<geometry name="bg" model="mg_picture.bg" render_top="true" local="1 0 0 0 1 0 0 0 1 0 0 -250"/>
	<geometry name="kartina0" model="mg_picture.region" local="1 0 0 0 1 0 0 0 1 262 578 -270"/>
	<geometry name="kartina1" model="mg_picture.region" local="1 0 0 0 1 0 0 0 1 362 578 -270"/>
	<geometry name="kartina2" model="mg_picture.region" local="1 0 0 0 1 0 0 0 1 462 578 -270"/>
	<geometry name="kartina3" model="mg_picture.region" local="1 0 0 0 1 0 0 0 1 562 578 -270"/>
	<geometry name="kartina4" model="mg_picture.region" local="1 0 0 0 1 0 0 0 1 662 578 -270"/>
	<geometry name="kartina5" model="mg_picture.region" local="1 0 0 0 1 0 0 0 1 762 578 -270"/>
	<geometry name="kartina6" model="mg_picture.region" local="1 0 0 0 1 0 0 0 1 262 498 -270"/>
	<geometry name="kartina7" model="mg_picture.region" local="1 0 0 0 1 0 0 0 1 362 498 -270"/>
	<geometry name="kartina8" model="mg_picture.region" local="1 0 0 0 1 0 0 0 1 462 498 -270"/>
	<geometry name="kartina9" model="mg_picture.region" local="1 0 0 0 1 0 0 0 1 562 498 -270"/>
	<geometry name="kartina10" model="mg_picture.region" local="1 0 0 0 1 0 0 0 1 662 498 -270"/>
	<geometry name="kartina11" model="mg_picture.region" local="1 0 0 0 1 0 0 0 1 762 498 -270"/>
	<geometry name="kartina12" model="mg_picture.region" local="1 0 0 0 1 0 0 0 1 262 418 -270"/>
	<geometry name="kartina13" model="mg_picture.region" local="1 0 0 0 1 0 0 0 1 362 418 -270"/>
	<geometry name="kartina14" model="mg_picture.region" local="1 0 0 0 1 0 0 0 1 462 418 -270"/>
	<geometry name="kartina15" model="mg_picture.region" local="1 0 0 0 1 0 0 0 1 562 418 -270"/>
	<geometry name="kartina16" model="mg_picture.region" local="1 0 0 0 1 0 0 0 1 662 418 -270"/>
	<geometry name="kartina17" model="mg_picture.region" local="1 0 0 0 1 0 0 0 1 762 418 -270"/>
	<geometry name="kartina18" model="mg_picture.region" local="1 0 0 0 1 0 0 0 1 262 338 -270"/>
	<geometry name="kartina19" model="mg_picture.region" local="1 0 0 0 1 0 0 0 1 362 338 -270"/>
	<geometry name="kartina20" model="mg_picture.region" local="1 0 0 0 1 0 0 0 1 462 338 -270"/>
	<geometry name="kartina21" model="mg_picture.region" local="1 0 0 0 1 0 0 0 1 562 338 -270"/>
	<geometry name="kartina22" model="mg_picture.region" local="1 0 0 0 1 0 0 0 1 662 338 -270"/>
	<geometry name="kartina23" model="mg_picture.region" local="1 0 0 0 1 0 0 0 1 762 338 -270"/>
	<geometry name="kartina24" model="mg_picture.region" local="1 0 0 0 1 0 0 0 1 262 258 -270"/>
	<geometry name="kartina25" model="mg_picture.region" local="1 0 0 0 1 0 0 0 1 362 258 -270"/>
	<geometry name="kartina26" model="mg_picture.region" local="1 0 0 0 1 0 0 0 1 462 258 -270"/>
	<geometry name="kartina27" model="mg_picture.region" local="1 0 0 0 1 0 0 0 1 562 258 -270"/>
	<geometry name="kartina28" model="mg_picture.region" local="1 0 0 0 1 0 0 0 1 662 258 -270"/>
	<geometry name="kartina29" model="mg_picture.region" local="1 0 0 0 1 0 0 0 1 762 258 -270"/>
	<geometry name="finalpic" model="mg_picture.final" local="1 0 0 0 1 0 0 0 1 512 418 -280"/>
	<geometry name="color1" model="mg_picture.pot1" local="1 0 0 0 1 0 0 0 1 262 146 -270"/>
	<geometry name="color2" model="mg_picture.pot2" local="1 0 0 0 1 0 0 0 1 387 146 -270"/>
	<geometry name="color3" model="mg_picture.pot3" local="1 0 0 0 1 0 0 0 1 512 146 -270"/>
	<geometry name="color4" model="mg_picture.pot4" local="1 0 0 0 1 0 0 0 1 637 146 -270"/>
	<geometry name="color5" model="mg_picture.pot5" local="1 0 0 0 1 0 0 0 1 762 146 -270"/>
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
	<geometry name="help" model="mg_picture.help" motion="mg_common.help_fade" color="1 1 1 0" local="1 0 0 0 1 0 0 0 1 512 420 -360"/>
</resource>
