<?xml version="1.0" encoding="UTF-8"?>
<!-- Constellations: the bat, the paw and the rose, each around its centre
     in the middle of the sky; "connectN" names the star a line runs to.
     The lines sort by their own z, between the sky and the stars. -->
<resource name="mg_stars" type="resource_scene">
	<geometry name="bg" model="mg_stars.bg" render_top="true" local="1 0 0 0 1 0 0 0 1 0 0 -110"/>
	<object name="bat_center" local="1 0 0 0 1 0 0 0 1 512 400 -300">
		<geometry name="bat_star1" model="mg_stars.star" connect1="2" local="1 0 0 0 1 0 0 0 1 -200 40 0"/>
		<geometry name="bat_star2" model="mg_stars.star" connect1="3" local="1 0 0 0 1 0 0 0 1 -120 0 0"/>
		<geometry name="bat_star3" model="mg_stars.star" connect1="4" local="1 0 0 0 1 0 0 0 1 -60 30 0"/>
		<geometry name="bat_star4" model="mg_stars.star" connect1="5" connect2="8" local="1 0 0 0 1 0 0 0 1 0 0 0"/>
		<geometry name="bat_star5" model="mg_stars.star" connect1="6" local="1 0 0 0 1 0 0 0 1 60 30 0"/>
		<geometry name="bat_star6" model="mg_stars.star" connect1="7" local="1 0 0 0 1 0 0 0 1 120 0 0"/>
		<geometry name="bat_star7" model="mg_stars.star" local="1 0 0 0 1 0 0 0 1 200 40 0"/>
		<geometry name="bat_star8" model="mg_stars.star" local="1 0 0 0 1 0 0 0 1 0 60 0"/>
	</object>
	<linerender name="bat_lines" local="1 0 0 0 1 0 0 0 1 0 0 -290"/>
	<object name="lapa_center" local="1 0 0 0 1 0 0 0 1 512 400 -300">
		<geometry name="lapa_star1" model="mg_stars.star" connect1="2" connect2="3" connect3="4" connect4="5" local="1 0 0 0 1 0 0 0 1 0 -60 0"/>
		<geometry name="lapa_star2" model="mg_stars.star" local="1 0 0 0 1 0 0 0 1 -90 40 0"/>
		<geometry name="lapa_star3" model="mg_stars.star" local="1 0 0 0 1 0 0 0 1 -35 90 0"/>
		<geometry name="lapa_star4" model="mg_stars.star" local="1 0 0 0 1 0 0 0 1 35 90 0"/>
		<geometry name="lapa_star5" model="mg_stars.star" local="1 0 0 0 1 0 0 0 1 90 40 0"/>
	</object>
	<linerender name="lapa_lines" local="1 0 0 0 1 0 0 0 1 0 0 -290"/>
	<object name="roze_center" local="1 0 0 0 1 0 0 0 1 512 400 -300">
		<geometry name="roze_star1" model="mg_stars.star" connect1="2" connect2="3" connect3="4" connect4="5" local="1 0 0 0 1 0 0 0 1 0 0 0"/>
		<geometry name="roze_star2" model="mg_stars.star" connect1="3" local="1 0 0 0 1 0 0 0 1 -60 50 0"/>
		<geometry name="roze_star3" model="mg_stars.star" connect1="4" local="1 0 0 0 1 0 0 0 1 0 100 0"/>
		<geometry name="roze_star4" model="mg_stars.star" local="1 0 0 0 1 0 0 0 1 60 50 0"/>
		<geometry name="roze_star5" model="mg_stars.star" connect1="6" connect2="7" local="1 0 0 0 1 0 0 0 1 0 -60 0"/>
		<geometry name="roze_star6" model="mg_stars.star" local="1 0 0 0 1 0 0 0 1 -40 -150 0"/>
		<geometry name="roze_star7" model="mg_stars.star" local="1 0 0 0 1 0 0 0 1 40 -120 0"/>
	</object>
	<linerender name="roze_lines" local="1 0 0 0 1 0 0 0 1 0 0 -290"/>
	<particles name="p_boom" local="1 0 0 0 1 0 0 0 1 512 400 -320">
		<geometry name="burst" model="mg_stars.boom" motion="mg_stars.boom" color="1 1 1 0"/>
	</particles>
	<particles name="p_throught_the_space" local="1 0 0 0 1 0 0 0 1 0 0 -325">
		<geometry name="flight" model="mg_stars.space" motion="mg_stars.space" color="1 1 1 0"/>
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
	<geometry name="help" model="mg_stars.help" motion="mg_common.help_fade" color="1 1 1 0" local="1 0 0 0 1 0 0 0 1 512 420 -360"/>
</resource>
