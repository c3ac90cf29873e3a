#pragma once
// Model descriptions the model tests build their files from.

// Two textured quads in one layout.
inline constexpr const char* kTwoQuadsXml = R"(<gscene>
	<item name="door" texture="wood">
		<quad width="100" height="200"/>
	</item>
	<item name="window" texture="glass">
		<quad x="10" y="20" width="30" height="40"/>
	</item>
</gscene>)";

// One triangle in a declared layout: position and one texture coordinate.
inline constexpr const char* kDeclarationXml = R"(<gscene>
	<item name="tri" layout="position:float3 texcoord0:float2" texture="wood">
		<vertices>1 2 3 0.25 0.75   4 5 6 0 0   7 8 9 1 1</vertices>
		<indices>0 1 2</indices>
	</item>
</gscene>)";

// A frame sheet, a vertex-key quad, a skinned quad (one bone index per
// vertex, format XYZB1 | last beta UBYTE4 | TEX1), a motion and an indexed
// collision triangle.
inline constexpr const char* kAnimatedXml = R"(<gscene>
	<item name="sheet" texture="cells">
		<quad width="64" height="64" u1="0.25" v1="0.5"/>
		<framesheet ustep="0.25" vstep="0.5" frames="8" columns="4"/>
		<clip name="run" start="0" end="7" duration="1"/>
	</item>
	<item name="wave" texture="water">
		<quad width="10" height="10"/>
		<keys>0 1</keys>
		<channel usage="texcoord" index="0">
			<key>0 1  0 0  1 0  1 1</key>
			<key>0.5 1  0.5 0  1.5 0  1.5 1</key>
		</channel>
		<clip name="flow" start="0" end="1" duration="2"/>
		<clip name="step" start="0" end="1" duration="2" snap="true"/>
	</item>
	<item name="arm" format="0x1106" texture="skin">
		<quad x="1" width="1" height="1"/>
		<keys>0 1</keys>
		<skin>
			<bone id="1" name="root">
				<bone id="2" name="tip" translation="1 0 0"/>
			</bone>
			<track bone="1" rotations="0 0 0 1  0 0 0.70710678 0.70710678"/>
		</skin>
		<clip name="turn" start="0" end="1" duration="1"/>
		<clip name="rest" start="0" end="0" duration="1"/>
	</item>
	<motion name="slide">
		<keys>0 1</keys>
		<translation>0 0 0  1 1 1</translation>
		<clip name="go" start="0" end="1" duration="1"/>
	</motion>
	<collision name="hit" kind="indexed">
		<vertices>0 0 0  1 0 0  0 1 0</vertices>
		<indices>0 1 2</indices>
	</collision>
</gscene>)";
