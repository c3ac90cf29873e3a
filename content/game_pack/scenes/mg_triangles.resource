<?xml version="1.0" encoding="UTF-8"?>
<!-- Triangles: four groups of four pieces. A group's back carries its
     middle piece, which carries the backs of the three corners; each
     back starts turned by a third or two so the picture is mixed, and
     two clicks on every piece put it together again. The pieces sort
     by key over the location's objects (key 0) and under the frame and
     the finish panel, whatever depth their turns give them. -->
<resource name="mg_triangles" type="resource_scene">
	<geometry name="bg" model="mg_triangles.bg" render_top="true" sort="1" local="1 0 0 0 1 0 0 0 1 0 0 -250"/>
	<object name="tris_top_mid_back" sort="2" local="-0.5 -0.866025 0 0.866025 -0.5 0 0 0 1 512 492.6 -800">
		<geometry name="tris_top_mid" model="mg_triangles.top_mid" motion="mg_triangles.rotate1" sort="2">
			<object name="tris_top_t_back" sort="2" local="-0.5 -0.866025 0 0.866025 -0.5 0 0 0 1 0 98.15 -1">
				<geometry name="tris_top_t" model="mg_triangles.top_t" motion="mg_triangles.rotate2" sort="2"/>
			</object>
			<object name="tris_top_l_back" sort="2" local="-0.5 -0.866025 0 0.866025 -0.5 0 0 0 1 -85 -49.07 -1">
				<geometry name="tris_top_l" model="mg_triangles.top_l" motion="mg_triangles.rotate2" sort="2"/>
			</object>
			<object name="tris_top_r_back" sort="2" local="-0.5 -0.866025 0 0.866025 -0.5 0 0 0 1 85 -49.07 -1">
				<geometry name="tris_top_r" model="mg_triangles.top_r" motion="mg_triangles.rotate2" sort="2"/>
			</object>
		</geometry>
	</object>
	<object name="tris_left_mid_back" sort="2" local="-0.5 -0.866025 0 0.866025 -0.5 0 0 0 1 342 198.15 -800">
		<geometry name="tris_left_mid" model="mg_triangles.left_mid" motion="mg_triangles.rotate1" sort="2">
			<object name="tris_left_t_back" sort="2" local="-0.5 -0.866025 0 0.866025 -0.5 0 0 0 1 0 98.15 -1">
				<geometry name="tris_left_t" model="mg_triangles.left_t" motion="mg_triangles.rotate2" sort="2"/>
			</object>
			<object name="tris_left_l_back" sort="2" local="-0.5 -0.866025 0 0.866025 -0.5 0 0 0 1 -85 -49.07 -1">
				<geometry name="tris_left_l" model="mg_triangles.left_l" motion="mg_triangles.rotate2" sort="2"/>
			</object>
			<object name="tris_left_r_back" sort="2" local="-0.5 -0.866025 0 0.866025 -0.5 0 0 0 1 85 -49.07 -1">
				<geometry name="tris_left_r" model="mg_triangles.left_r" motion="mg_triangles.rotate2" sort="2"/>
			</object>
		</geometry>
	</object>
	<object name="tris_right_mid_back" sort="2" local="-0.5 -0.866025 0 0.866025 -0.5 0 0 0 1 682 198.15 -800">
		<geometry name="tris_right_mid" model="mg_triangles.right_mid" motion="mg_triangles.rotate1" sort="2">
			<object name="tris_right_t_back" sort="2" local="-0.5 -0.866025 0 0.866025 -0.5 0 0 0 1 0 98.15 -1">
				<geometry name="tris_right_t" model="mg_triangles.right_t" motion="mg_triangles.rotate2" sort="2"/>
			</object>
			<object name="tris_right_l_back" sort="2" local="-0.5 -0.866025 0 0.866025 -0.5 0 0 0 1 -85 -49.07 -1">
				<geometry name="tris_right_l" model="mg_triangles.right_l" motion="mg_triangles.rotate2" sort="2"/>
			</object>
			<object name="tris_right_r_back" sort="2" local="-0.5 -0.866025 0 0.866025 -0.5 0 0 0 1 85 -49.07 -1">
				<geometry name="tris_right_r" model="mg_triangles.right_r" motion="mg_triangles.rotate2" sort="2"/>
			</object>
		</geometry>
	</object>
	<object name="tris_mid_mid_back" sort="2" local="-0.5 -0.866025 0 0.866025 -0.5 0 0 0 1 512 296.3 -800">
		<geometry name="tris_mid_mid" model="mg_triangles.mid_mid" motion="mg_triangles.rotate1" sort="2">
			<object name="tris_mid_t_back" sort="2" local="-0.5 -0.866025 0 0.866025 -0.5 0 0 0 1 0 -98.15 -1">
				<geometry name="tris_mid_t" model="mg_triangles.mid_t" motion="mg_triangles.rotate2" sort="2"/>
			</object>
			<object name="tris_mid_l_back" sort="2" local="-0.5 -0.866025 0 0.866025 -0.5 0 0 0 1 -85 49.07 -1">
				<geometry name="tris_mid_l" model="mg_triangles.mid_l" motion="mg_triangles.rotate2" sort="2"/>
			</object>
			<object name="tris_mid_r_back" sort="2" local="-0.5 -0.866025 0 0.866025 -0.5 0 0 0 1 85 49.07 -1">
				<geometry name="tris_mid_r" model="mg_triangles.mid_r" motion="mg_triangles.rotate2" sort="2"/>
			</object>
		</geometry>
	</object>
	<!-- The frame every minigame has: help, skip, the skip meter and its glow. -->
	<button name="b_info" sort="3" marker="*" model="mg_common.btn_info" local="1 0 0 0 1 0 0 0 1 984 728 -330"/>
	<button name="skip" sort="3" marker="*" model="mg_common.btn_skip" local="1 0 0 0 1 0 0 0 1 930 40 -330"/>
	<geometry name="skip_glow" sort="3" model="mg_common.skip_glow" motion="mg_common.skip_glow" color="1 1 1 0" local="1 0 0 0 1 0 0 0 1 930 40 -329"/>
	<geometry name="meter" sort="3" model="mg_common.meter_frame" local="1 0 0 0 1 0 0 0 1 930 76 -331"/>
	<geometry name="meter1" sort="3" model="mg_common.meter_seg" motion="mg_common.meter_seg1" color="1 1 1 0" local="1 0 0 0 1 0 0 0 1 867 76 -332"/>
	<geometry name="meter2" sort="3" model="mg_common.meter_seg" motion="mg_common.meter_seg2" color="1 1 1 0" local="1 0 0 0 1 0 0 0 1 881 76 -332"/>
	<geometry name="meter3" sort="3" model="mg_common.meter_seg" motion="mg_common.meter_seg3" color="1 1 1 0" local="1 0 0 0 1 0 0 0 1 895 76 -332"/>
	<geometry name="meter4" sort="3" model="mg_common.meter_seg" motion="mg_common.meter_seg4" color="1 1 1 0" local="1 0 0 0 1 0 0 0 1 909 76 -332"/>
	<geometry name="meter5" sort="3" model="mg_common.meter_seg" motion="mg_common.meter_seg5" color="1 1 1 0" local="1 0 0 0 1 0 0 0 1 923 76 -332"/>
	<geometry name="meter6" sort="3" model="mg_common.meter_seg" motion="mg_common.meter_seg6" color="1 1 1 0" local="1 0 0 0 1 0 0 0 1 937 76 -332"/>
	<geometry name="meter7" sort="3" model="mg_common.meter_seg" motion="mg_common.meter_seg7" color="1 1 1 0" local="1 0 0 0 1 0 0 0 1 951 76 -332"/>
	<geometry name="meter8" sort="3" model="mg_common.meter_seg" motion="mg_common.meter_seg8" color="1 1 1 0" local="1 0 0 0 1 0 0 0 1 965 76 -332"/>
	<geometry name="meter9" sort="3" model="mg_common.meter_seg" motion="mg_common.meter_seg9" color="1 1 1 0" local="1 0 0 0 1 0 0 0 1 979 76 -332"/>
	<geometry name="meter10" sort="3" model="mg_common.meter_seg" motion="mg_common.meter_seg10" color="1 1 1 0" local="1 0 0 0 1 0 0 0 1 993 76 -332"/>
	<geometry name="help" sort="3" model="mg_triangles.help" motion="mg_common.help_fade" color="1 1 1 0" local="1 0 0 0 1 0 0 0 1 512 420 -360"/>
</resource>
