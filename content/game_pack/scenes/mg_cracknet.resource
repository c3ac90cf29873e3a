<?xml version="1.0" encoding="UTF-8"?>
<!-- Crack-net: three lock panels, one a level; each holds its conduit
     symbols (simvol_TYPE_LEVEL ROW COLUMN) on the cells 90 units apart
     around the hub, and its locks at the edges. The markers light over
     the locks while they are linked. The net stands at z -290: over the
     location's objects and the background, under the frame, the finish
     panel and the impulses that run along it (z -460). -->
<resource name="mg_cracknet" type="resource_scene">
	<geometry name="fon_ser" model="mg_cracknet.fon_ser" render_top="true" local="1 0 0 0 1 0 0 0 1 0 0 -250"/>
	<geometry name="fon_zelen" model="mg_cracknet.fon_zelen" render_top="true" visible="false" local="1 0 0 0 1 0 0 0 1 0 0 -251"/>
	<geometry name="hub" model="mg_cracknet.hub" local="1 0 0 0 1 0 0 0 1 520 405 -290"/>
	<object name="zamki_2">
		<geometry name="simvol_ud_111" model="mg_cracknet.ud" local="1 0 0 0 1 0 0 0 1 340 585 -290"/>
		<geometry name="simvol_udl_112" model="mg_cracknet.udl" local="1 0 0 0 1 0 0 0 1 430 585 -290"/>
		<geometry name="simvol_url_113" model="mg_cracknet.url" local="1 0 0 0 1 0 0 0 1 520 585 -290"/>
		<geometry name="simvol_rd_114" model="mg_cracknet.rd" local="1 0 0 0 1 0 0 0 1 610 585 -290"/>
		<geometry name="simvol_rl_115" model="mg_cracknet.rl" local="1 0 0 0 1 0 0 0 1 700 585 -290"/>
		<geometry name="simvol_ur_121" model="mg_cracknet.ur" local="1 0 0 0 1 0 0 0 1 340 495 -290"/>
		<geometry name="simvol_rdl_122" model="mg_cracknet.rdl" local="1 0 0 0 1 0 0 0 1 430 495 -290"/>
		<geometry name="simvol_ul_123" model="mg_cracknet.ul" local="1 0 0 0 1 0 0 0 1 520 495 -290"/>
		<geometry name="simvol_ud_124" model="mg_cracknet.ud" local="1 0 0 0 1 0 0 0 1 610 495 -290"/>
		<geometry name="simvol_rl_125" model="mg_cracknet.rl" local="1 0 0 0 1 0 0 0 1 700 495 -290"/>
		<geometry name="simvol_urd_131" model="mg_cracknet.urd" local="1 0 0 0 1 0 0 0 1 340 405 -290"/>
		<geometry name="simvol_rd_132" model="mg_cracknet.rd" local="1 0 0 0 1 0 0 0 1 430 405 -290"/>
		<geometry name="simvol_ul_134" model="mg_cracknet.ul" local="1 0 0 0 1 0 0 0 1 610 405 -290"/>
		<geometry name="simvol_rd_135" model="mg_cracknet.rd" local="1 0 0 0 1 0 0 0 1 700 405 -290"/>
		<geometry name="simvol_dl_141" model="mg_cracknet.dl" local="1 0 0 0 1 0 0 0 1 340 315 -290"/>
		<geometry name="simvol_ud_142" model="mg_cracknet.ud" local="1 0 0 0 1 0 0 0 1 430 315 -290"/>
		<geometry name="simvol_ud_143" model="mg_cracknet.ud" local="1 0 0 0 1 0 0 0 1 520 315 -290"/>
		<geometry name="simvol_udl_144" model="mg_cracknet.udl" local="1 0 0 0 1 0 0 0 1 610 315 -290"/>
		<geometry name="simvol_url_145" model="mg_cracknet.url" local="1 0 0 0 1 0 0 0 1 700 315 -290"/>
		<geometry name="simvol_rl_151" model="mg_cracknet.rl" local="1 0 0 0 1 0 0 0 1 340 225 -290"/>
		<geometry name="simvol_ul_152" model="mg_cracknet.ul" local="1 0 0 0 1 0 0 0 1 430 225 -290"/>
		<geometry name="simvol_ur_153" model="mg_cracknet.ur" local="1 0 0 0 1 0 0 0 1 520 225 -290"/>
		<geometry name="simvol_rdl_154" model="mg_cracknet.rdl" local="1 0 0 0 1 0 0 0 1 610 225 -290"/>
		<geometry name="simvol_ul_155" model="mg_cracknet.ul" local="1 0 0 0 1 0 0 0 1 700 225 -290"/>
		<geometry name="lock_0_4" model="mg_cracknet.lock" local="1 0 0 0 1 0 0 0 1 250 225 -290"/>
		<geometry name="lock_6_0" model="mg_cracknet.lock" local="1 0 0 0 1 0 0 0 1 790 585 -290"/>
	</object>
	<object name="zamki_4">
		<geometry name="simvol_rl_211" model="mg_cracknet.rl" local="1 0 0 0 1 0 0 0 1 340 585 -290"/>
		<geometry name="simvol_dl_212" model="mg_cracknet.dl" local="1 0 0 0 1 0 0 0 1 430 585 -290"/>
		<geometry name="simvol_dl_213" model="mg_cracknet.dl" local="1 0 0 0 1 0 0 0 1 520 585 -290"/>
		<geometry name="simvol_rd_214" model="mg_cracknet.rd" local="1 0 0 0 1 0 0 0 1 610 585 -290"/>
		<geometry name="simvol_rl_215" model="mg_cracknet.rl" local="1 0 0 0 1 0 0 0 1 700 585 -290"/>
		<geometry name="simvol_ud_221" model="mg_cracknet.ud" local="1 0 0 0 1 0 0 0 1 340 495 -290"/>
		<geometry name="simvol_ur_222" model="mg_cracknet.ur" local="1 0 0 0 1 0 0 0 1 430 495 -290"/>
		<geometry name="simvol_rdl_223" model="mg_cracknet.rdl" local="1 0 0 0 1 0 0 0 1 520 495 -290"/>
		<geometry name="simvol_ul_224" model="mg_cracknet.ul" local="1 0 0 0 1 0 0 0 1 610 495 -290"/>
		<geometry name="simvol_udl_225" model="mg_cracknet.udl" local="1 0 0 0 1 0 0 0 1 700 495 -290"/>
		<geometry name="simvol_url_231" model="mg_cracknet.url" local="1 0 0 0 1 0 0 0 1 340 405 -290"/>
		<geometry name="simvol_ur_232" model="mg_cracknet.ur" local="1 0 0 0 1 0 0 0 1 430 405 -290"/>
		<geometry name="simvol_rdl_234" model="mg_cracknet.rdl" local="1 0 0 0 1 0 0 0 1 610 405 -290"/>
		<geometry name="simvol_ul_235" model="mg_cracknet.ul" local="1 0 0 0 1 0 0 0 1 700 405 -290"/>
		<geometry name="simvol_rl_241" model="mg_cracknet.rl" local="1 0 0 0 1 0 0 0 1 340 315 -290"/>
		<geometry name="simvol_rd_242" model="mg_cracknet.rd" local="1 0 0 0 1 0 0 0 1 430 315 -290"/>
		<geometry name="simvol_url_243" model="mg_cracknet.url" local="1 0 0 0 1 0 0 0 1 520 315 -290"/>
		<geometry name="simvol_dl_244" model="mg_cracknet.dl" local="1 0 0 0 1 0 0 0 1 610 315 -290"/>
		<geometry name="simvol_urd_245" model="mg_cracknet.urd" local="1 0 0 0 1 0 0 0 1 700 315 -290"/>
		<geometry name="simvol_rl_251" model="mg_cracknet.rl" local="1 0 0 0 1 0 0 0 1 340 225 -290"/>
		<geometry name="simvol_ul_252" model="mg_cracknet.ul" local="1 0 0 0 1 0 0 0 1 430 225 -290"/>
		<geometry name="simvol_rd_253" model="mg_cracknet.rd" local="1 0 0 0 1 0 0 0 1 520 225 -290"/>
		<geometry name="simvol_ur_254" model="mg_cracknet.ur" local="1 0 0 0 1 0 0 0 1 610 225 -290"/>
		<geometry name="simvol_rl_255" model="mg_cracknet.rl" local="1 0 0 0 1 0 0 0 1 700 225 -290"/>
		<geometry name="lock_0_4" model="mg_cracknet.lock" local="1 0 0 0 1 0 0 0 1 250 225 -290"/>
		<geometry name="lock_6_0" model="mg_cracknet.lock" local="1 0 0 0 1 0 0 0 1 790 585 -290"/>
		<geometry name="lock_0_0" model="mg_cracknet.lock" local="1 0 0 0 1 0 0 0 1 250 585 -290"/>
		<geometry name="lock_6_4" model="mg_cracknet.lock" local="1 0 0 0 1 0 0 0 1 790 225 -290"/>
	</object>
	<object name="zamki_6">
		<geometry name="simvol_rl_311" model="mg_cracknet.rl" local="1 0 0 0 1 0 0 0 1 340 585 -290"/>
		<geometry name="simvol_dl_312" model="mg_cracknet.dl" local="1 0 0 0 1 0 0 0 1 430 585 -290"/>
		<geometry name="simvol_rd_313" model="mg_cracknet.rd" local="1 0 0 0 1 0 0 0 1 520 585 -290"/>
		<geometry name="simvol_rd_314" model="mg_cracknet.rd" local="1 0 0 0 1 0 0 0 1 610 585 -290"/>
		<geometry name="simvol_rl_315" model="mg_cracknet.rl" local="1 0 0 0 1 0 0 0 1 700 585 -290"/>
		<geometry name="simvol_dl_321" model="mg_cracknet.dl" local="1 0 0 0 1 0 0 0 1 340 495 -290"/>
		<geometry name="simvol_ur_322" model="mg_cracknet.ur" local="1 0 0 0 1 0 0 0 1 430 495 -290"/>
		<geometry name="simvol_rdl_323" model="mg_cracknet.rdl" local="1 0 0 0 1 0 0 0 1 520 495 -290"/>
		<geometry name="simvol_ul_324" model="mg_cracknet.ul" local="1 0 0 0 1 0 0 0 1 610 495 -290"/>
		<geometry name="simvol_ud_325" model="mg_cracknet.ud" local="1 0 0 0 1 0 0 0 1 700 495 -290"/>
		<geometry name="simvol_rl_331" model="mg_cracknet.rl" local="1 0 0 0 1 0 0 0 1 340 405 -290"/>
		<geometry name="simvol_rl_332" model="mg_cracknet.rl" local="1 0 0 0 1 0 0 0 1 430 405 -290"/>
		<geometry name="simvol_rl_334" model="mg_cracknet.rl" local="1 0 0 0 1 0 0 0 1 610 405 -290"/>
		<geometry name="simvol_rl_335" model="mg_cracknet.rl" local="1 0 0 0 1 0 0 0 1 700 405 -290"/>
		<geometry name="simvol_udl_341" model="mg_cracknet.udl" local="1 0 0 0 1 0 0 0 1 340 315 -290"/>
		<geometry name="simvol_rd_342" model="mg_cracknet.rd" local="1 0 0 0 1 0 0 0 1 430 315 -290"/>
		<geometry name="simvol_url_343" model="mg_cracknet.url" local="1 0 0 0 1 0 0 0 1 520 315 -290"/>
		<geometry name="simvol_dl_344" model="mg_cracknet.dl" local="1 0 0 0 1 0 0 0 1 610 315 -290"/>
		<geometry name="simvol_url_345" model="mg_cracknet.url" local="1 0 0 0 1 0 0 0 1 700 315 -290"/>
		<geometry name="simvol_rl_351" model="mg_cracknet.rl" local="1 0 0 0 1 0 0 0 1 340 225 -290"/>
		<geometry name="simvol_ul_352" model="mg_cracknet.ul" local="1 0 0 0 1 0 0 0 1 430 225 -290"/>
		<geometry name="simvol_ur_353" model="mg_cracknet.ur" local="1 0 0 0 1 0 0 0 1 520 225 -290"/>
		<geometry name="simvol_ur_354" model="mg_cracknet.ur" local="1 0 0 0 1 0 0 0 1 610 225 -290"/>
		<geometry name="simvol_rl_355" model="mg_cracknet.rl" local="1 0 0 0 1 0 0 0 1 700 225 -290"/>
		<geometry name="lock_0_4" model="mg_cracknet.lock" local="1 0 0 0 1 0 0 0 1 250 225 -290"/>
		<geometry name="lock_6_0" model="mg_cracknet.lock" local="1 0 0 0 1 0 0 0 1 790 585 -290"/>
		<geometry name="lock_0_2" model="mg_cracknet.lock" local="1 0 0 0 1 0 0 0 1 250 405 -290"/>
		<geometry name="lock_6_2" model="mg_cracknet.lock" local="1 0 0 0 1 0 0 0 1 790 405 -290"/>
		<geometry name="lock_0_0" model="mg_cracknet.lock" local="1 0 0 0 1 0 0 0 1 250 585 -290"/>
		<geometry name="lock_6_4" model="mg_cracknet.lock" local="1 0 0 0 1 0 0 0 1 790 225 -290"/>
	</object>
	<geometry name="break_net_unlock01" model="mg_cracknet.unlock" visible="false" local="1 0 0 0 1 0 0 0 1 250 585 -295"/>
	<particles name="p_break_net_unlock01" local="1 0 0 0 1 0 0 0 1 250 585 -297">
		<geometry name="glow" model="mg_cracknet.unlock" motion="mg_cracknet.unlock_glow" color="1 1 1 0"/>
	</particles>
	<geometry name="break_net_unlock02" model="mg_cracknet.unlock" visible="false" local="1 0 0 0 1 0 0 0 1 250 405 -295"/>
	<particles name="p_break_net_unlock02" local="1 0 0 0 1 0 0 0 1 250 405 -297">
		<geometry name="glow" model="mg_cracknet.unlock" motion="mg_cracknet.unlock_glow" color="1 1 1 0"/>
	</particles>
	<geometry name="break_net_unlock03" model="mg_cracknet.unlock" visible="false" local="1 0 0 0 1 0 0 0 1 250 225 -295"/>
	<particles name="p_break_net_unlock03" local="1 0 0 0 1 0 0 0 1 250 225 -297">
		<geometry name="glow" model="mg_cracknet.unlock" motion="mg_cracknet.unlock_glow" color="1 1 1 0"/>
	</particles>
	<geometry name="break_net_unlock04" model="mg_cracknet.unlock" visible="false" local="1 0 0 0 1 0 0 0 1 790 585 -295"/>
	<particles name="p_break_net_unlock04" local="1 0 0 0 1 0 0 0 1 790 585 -297">
		<geometry name="glow" model="mg_cracknet.unlock" motion="mg_cracknet.unlock_glow" color="1 1 1 0"/>
	</particles>
	<geometry name="break_net_unlock05" model="mg_cracknet.unlock" visible="false" local="1 0 0 0 1 0 0 0 1 790 405 -295"/>
	<particles name="p_break_net_unlock05" local="1 0 0 0 1 0 0 0 1 790 405 -297">
		<geometry name="glow" model="mg_cracknet.unlock" motion="mg_cracknet.unlock_glow" color="1 1 1 0"/>
	</particles>
	<geometry name="break_net_unlock06" model="mg_cracknet.unlock" visible="false" local="1 0 0 0 1 0 0 0 1 790 225 -295"/>
	<particles name="p_break_net_unlock06" local="1 0 0 0 1 0 0 0 1 790 225 -297">
		<geometry name="glow" model="mg_cracknet.unlock" motion="mg_cracknet.unlock_glow" color="1 1 1 0"/>
	</particles>
	<particles name="p_level_1_complited" local="1 0 0 0 1 0 0 0 1 520 405 -299">
		<geometry name="flash" model="mg_cracknet.flash" motion="mg_cracknet.level_flash" color="1 1 1 0"/>
	</particles>
	<particles name="p_level_2_complited" local="1 0 0 0 1 0 0 0 1 520 405 -299">
		<geometry name="flash" model="mg_cracknet.flash" motion="mg_cracknet.level_flash" color="1 1 1 0"/>
	</particles>
	<particles name="p_level_3_complited" local="1 0 0 0 1 0 0 0 1 520 405 -299">
		<geometry name="flash" model="mg_cracknet.flash" motion="mg_cracknet.level_flash" color="1 1 1 0"/>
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
	<geometry name="help" model="mg_cracknet.help" motion="mg_common.help_fade" color="1 1 1 0" local="1 0 0 0 1 0 0 0 1 512 420 -360"/>
</resource>
