<?xml version="1.0" encoding="UTF-8"?>
<!-- Jigsaw: each piece's place in the frame is where it stands here; the
     minigame scatters the pieces below the frame. The whole fresco and its
     caption show once every piece is home. -->
<resource name="mg_puzzle" type="resource_scene">
	<geometry name="bg" model="mg_puzzle.bg" render_top="true" local="1 0 0 0 1 0 0 0 1 0 0 -250"/>
	<geometry name="board" model="mg_puzzle.board" local="1 0 0 0 1 0 0 0 1 512 550 -280"/>
	<geometry name="glow" model="mg_puzzle.glow" motion="mg_puzzle.glow" color="1 1 1 0" local="1 0 0 0 1 0 0 0 1 512 550 -275"/>
	<geometry name="fresco" model="mg_puzzle.fresco" local="1 0 0 0 1 0 0 0 1 512 550 -340"/>
	<geometry name="text03" model="mg_puzzle.text" local="1 0 0 0 1 0 0 0 1 512 372 -340"/>
	<geometry name="piece1" model="mg_puzzle.piece1" motion="mg_puzzle.snap1" local="1 0 0 0 1 0 0 0 1 362 650 -310"/>
	<geometry name="piece2" model="mg_puzzle.piece2" motion="mg_puzzle.snap2" local="1 0 0 0 1 0 0 0 1 462 650 -310"/>
	<geometry name="piece3" model="mg_puzzle.piece3" motion="mg_puzzle.snap3" local="1 0 0 0 1 0 0 0 1 562 650 -310"/>
	<geometry name="piece4" model="mg_puzzle.piece4" motion="mg_puzzle.snap4" local="1 0 0 0 1 0 0 0 1 662 650 -310"/>
	<geometry name="piece5" model="mg_puzzle.piece5" motion="mg_puzzle.snap5" local="1 0 0 0 1 0 0 0 1 362 550 -310"/>
	<geometry name="piece6" model="mg_puzzle.piece6" motion="mg_puzzle.snap6" local="1 0 0 0 1 0 0 0 1 462 550 -310"/>
	<geometry name="piece7" model="mg_puzzle.piece7" motion="mg_puzzle.snap7" local="1 0 0 0 1 0 0 0 1 562 550 -310"/>
	<geometry name="piece8" model="mg_puzzle.piece8" motion="mg_puzzle.snap8" local="1 0 0 0 1 0 0 0 1 662 550 -310"/>
	<geometry name="piece9" model="mg_puzzle.piece9" motion="mg_puzzle.snap9" local="1 0 0 0 1 0 0 0 1 362 450 -310"/>
	<geometry name="piece10" model="mg_puzzle.piece10" motion="mg_puzzle.snap10" local="1 0 0 0 1 0 0 0 1 462 450 -310"/>
	<geometry name="piece11" model="mg_puzzle.piece11" motion="mg_puzzle.snap11" local="1 0 0 0 1 0 0 0 1 562 450 -310"/>
	<geometry name="piece12" model="mg_puzzle.piece12" motion="mg_puzzle.snap12" local="1 0 0 0 1 0 0 0 1 662 450 -310"/>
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
	<geometry name="help" model="mg_puzzle.help" motion="mg_common.help_fade" color="1 1 1 0" local="1 0 0 0 1 0 0 0 1 512 420 -360"/>
</resource>
