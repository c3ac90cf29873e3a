<?xml version="1.0" encoding="UTF-8"?>
<!-- The butler, a speaker of the dialogues: his portrait slides in from
     the left with his speech box; the dialogue writes his lines into
     "message". -->
<resource name="butler" type="resource_scene">
	<object name="frame" motion="ui.speaker_left" local="1 0 0 0 1 0 0 0 1 -260 540 -20">
		<geometry name="portrait" model="ui.spk_butler" local="1 0 0 0 1 0 0 0 1 0 0 0">
		<geometry name="box" model="ui.speech_box" local="1 0 0 0 1 0 0 0 1 420 -40 0"/>
		<text name="message" marker="*" model="ui.box_speech" font_id="0" alignment="cc" local="1 0 0 0 1 0 0 0 1 420 -40 -1"/>
	</object>
</resource>
