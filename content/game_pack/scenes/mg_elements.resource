<?xml version="1.0" encoding="UTF-8"?>
<!-- Elements: eighteen tokens "click1" to "click18" (element e is
     "click" e + 1), five of them known at the start; the mover's "way"
     is the ring; thirteen balls go one by one as new elements appear
     (in a row above the interface's bar when played in a location). -->
<resource name="mg_elements" type="resource_scene">
	<geometry name="bg" model="mg_elements.bg" render_top="true" local="1 0 0 0 1 0 0 0 1 0 0 -250"/>
	<object name="center" local="1 0 0 0 1 0 0 0 1 512 300 -320"/>
	<object name="mover" motion="mg_elements.way"/>
	<geometry name="click1" model="mg_elements.el1" local="1 0 0 0 1 0 0 0 1 512 300 -320"><object name="elements1"/></geometry>
	<geometry name="click2" model="mg_elements.el2" local="1 0 0 0 1 0 0 0 1 512 300 -320"><object name="elements2"/></geometry>
	<geometry name="click3" model="mg_elements.el3" local="1 0 0 0 1 0 0 0 1 512 300 -320"><object name="elements3"/></geometry>
	<geometry name="click4" model="mg_elements.el4" local="1 0 0 0 1 0 0 0 1 512 300 -320"><object name="elements4"/></geometry>
	<geometry name="click5" model="mg_elements.el5" local="1 0 0 0 1 0 0 0 1 512 300 -320"><object name="elements5"/></geometry>
	<geometry name="click6" model="mg_elements.el6" local="1 0 0 0 1 0 0 0 1 512 300 -320"><object name="elements6"/></geometry>
	<geometry name="click7" model="mg_elements.el7" local="1 0 0 0 1 0 0 0 1 512 300 -320"><object name="elements7"/></geometry>
	<geometry name="click8" model="mg_elements.el8" local="1 0 0 0 1 0 0 0 1 512 300 -320"><object name="elements8"/></geometry>
	<geometry name="click9" model="mg_elements.el9" local="1 0 0 0 1 0 0 0 1 512 300 -320"><object name="elements9"/></geometry>
	<geometry name="click10" model="mg_elements.el10" local="1 0 0 0 1 0 0 0 1 512 300 -320"><object name="elements10"/></geometry>
	<geometry name="click11" model="mg_elements.el11" local="1 0 0 0 1 0 0 0 1 512 300 -320"><object name="elements11"/></geometry>
	<geometry name="click12" model="mg_elements.el12" local="1 0 0 0 1 0 0 0 1 512 300 -320"><object name="elements12"/></geometry>
	<geometry name="click13" model="mg_elements.el13" local="1 0 0 0 1 0 0 0 1 512 300 -320"><object name="elements13"/></geometry>
	<geometry name="click14" model="mg_elements.el14" local="1 0 0 0 1 0 0 0 1 512 300 -320"><object name="elements14"/></geometry>
	<geometry name="click15" model="mg_elements.el15" local="1 0 0 0 1 0 0 0 1 512 300 -320"><object name="elements15"/></geometry>
	<geometry name="click16" model="mg_elements.el16" local="1 0 0 0 1 0 0 0 1 512 300 -320"><object name="elements16"/></geometry>
	<geometry name="click17" model="mg_elements.el17" local="1 0 0 0 1 0 0 0 1 512 300 -320"><object name="elements17"/></geometry>
	<geometry name="click18" model="mg_elements.el18" local="1 0 0 0 1 0 0 0 1 512 300 -320"><object name="elements18"/></geometry>
	<geometry name="ball_1" model="mg_elements.ball" local="1 0 0 0 1 0 0 0 1 212 140 -310"/>
	<particles name="p_elements_smoke_ball_1" local="1 0 0 0 1 0 0 0 1 212 140 -311">
		<geometry name="smoke" model="mg_elements.smoke" motion="mg_elements.smoke" color="1 1 1 0.4"/>
	</particles>
	<geometry name="ball_2" model="mg_elements.ball" local="1 0 0 0 1 0 0 0 1 262 140 -310"/>
	<particles name="p_elements_smoke_ball_2" local="1 0 0 0 1 0 0 0 1 262 140 -311">
		<geometry name="smoke" model="mg_elements.smoke" motion="mg_elements.smoke" color="1 1 1 0.4"/>
	</particles>
	<geometry name="ball_3" model="mg_elements.ball" local="1 0 0 0 1 0 0 0 1 312 140 -310"/>
	<particles name="p_elements_smoke_ball_3" local="1 0 0 0 1 0 0 0 1 312 140 -311">
		<geometry name="smoke" model="mg_elements.smoke" motion="mg_elements.smoke" color="1 1 1 0.4"/>
	</particles>
	<geometry name="ball_4" model="mg_elements.ball" local="1 0 0 0 1 0 0 0 1 362 140 -310"/>
	<particles name="p_elements_smoke_ball_4" local="1 0 0 0 1 0 0 0 1 362 140 -311">
		<geometry name="smoke" model="mg_elements.smoke" motion="mg_elements.smoke" color="1 1 1 0.4"/>
	</particles>
	<geometry name="ball_5" model="mg_elements.ball" local="1 0 0 0 1 0 0 0 1 412 140 -310"/>
	<particles name="p_elements_smoke_ball_5" local="1 0 0 0 1 0 0 0 1 412 140 -311">
		<geometry name="smoke" model="mg_elements.smoke" motion="mg_elements.smoke" color="1 1 1 0.4"/>
	</particles>
	<geometry name="ball_6" model="mg_elements.ball" local="1 0 0 0 1 0 0 0 1 462 140 -310"/>
	<particles name="p_elements_smoke_ball_6" local="1 0 0 0 1 0 0 0 1 462 140 -311">
		<geometry name="smoke" model="mg_elements.smoke" motion="mg_elements.smoke" color="1 1 1 0.4"/>
	</particles>
	<geometry name="ball_7" model="mg_elements.ball" local="1 0 0 0 1 0 0 0 1 512 140 -310"/>
	<particles name="p_elements_smoke_ball_7" local="1 0 0 0 1 0 0 0 1 512 140 -311">
		<geometry name="smoke" model="mg_elements.smoke" motion="mg_elements.smoke" color="1 1 1 0.4"/>
	</particles>
	<geometry name="ball_8" model="mg_elements.ball" local="1 0 0 0 1 0 0 0 1 562 140 -310"/>
	<particles name="p_elements_smoke_ball_8" local="1 0 0 0 1 0 0 0 1 562 140 -311">
		<geometry name="smoke" model="mg_elements.smoke" motion="mg_elements.smoke" color="1 1 1 0.4"/>
	</particles>
	<geometry name="ball_9" model="mg_elements.ball" local="1 0 0 0 1 0 0 0 1 612 140 -310"/>
	<particles name="p_elements_smoke_ball_9" local="1 0 0 0 1 0 0 0 1 612 140 -311">
		<geometry name="smoke" model="mg_elements.smoke" motion="mg_elements.smoke" color="1 1 1 0.4"/>
	</particles>
	<geometry name="ball_10" model="mg_elements.ball" local="1 0 0 0 1 0 0 0 1 662 140 -310"/>
	<particles name="p_elements_smoke_ball_10" local="1 0 0 0 1 0 0 0 1 662 140 -311">
		<geometry name="smoke" model="mg_elements.smoke" motion="mg_elements.smoke" color="1 1 1 0.4"/>
	</particles>
	<geometry name="ball_11" model="mg_elements.ball" local="1 0 0 0 1 0 0 0 1 712 140 -310"/>
	<particles name="p_elements_smoke_ball_11" local="1 0 0 0 1 0 0 0 1 712 140 -311">
		<geometry name="smoke" model="mg_elements.smoke" motion="mg_elements.smoke" color="1 1 1 0.4"/>
	</particles>
	<geometry name="ball_12" model="mg_elements.ball" local="1 0 0 0 1 0 0 0 1 762 140 -310"/>
	<particles name="p_elements_smoke_ball_12" local="1 0 0 0 1 0 0 0 1 762 140 -311">
		<geometry name="smoke" model="mg_elements.smoke" motion="mg_elements.smoke" color="1 1 1 0.4"/>
	</particles>
	<geometry name="ball_13" model="mg_elements.ball" local="1 0 0 0 1 0 0 0 1 812 140 -310"/>
	<particles name="p_elements_smoke_ball_13" local="1 0 0 0 1 0 0 0 1 812 140 -311">
		<geometry name="smoke" model="mg_elements.smoke" motion="mg_elements.smoke" color="1 1 1 0.4"/>
	</particles>
	<particles name="p_elements_flash" local="1 0 0 0 1 0 0 0 1 512 300 -370">
		<geometry name="flash" model="mg_elements.flash" motion="mg_elements.flash" color="1 1 1 0"/>
	</particles>
	<particles name="p_elements_ball_flash" local="1 0 0 0 1 0 0 0 1 512 300 -370">
		<geometry name="flash" model="mg_elements.flash" motion="mg_elements.flash" color="1 1 1 0"/>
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
	<geometry name="help" model="mg_elements.help" motion="mg_common.help_fade" color="1 1 1 0" local="1 0 0 0 1 0 0 0 1 512 420 -360"/>
</resource>
