<?xml version="1.0" encoding="UTF-8"?>
<!-- The maid, the other speaker: she slides in from the right, her speech
     box on her left. -->
<resource name="maid" type="resource_scene">
	<object name="frame" motion="ui.speaker_right" local="1 0 0 0 1 0 0 0 1 1284 270 -20">
		<geometry name="portrait" model="ui.spk_maid" local="1 0 0 0 1 0 0 0 1 0 0 0"/>
		<geometry name="box" model="ui.speech_box" local="1 0 0 0 1 0 0 0 1 -420 -40 0"/>
		<text name="message" marker="*" model="ui.box_speech" font_id="0" alignment="cc" local="1 0 0 0 1 0 0 0 1 -420 -40 -1"/>
	</object>
</resource>
