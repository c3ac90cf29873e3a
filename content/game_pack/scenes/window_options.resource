<?xml version="1.0" encoding="UTF-8"?>
<!-- The options screen: two volume sliders, four check boxes, ok and cancel. -->
<resource name="window_options" type="resource_scene">
	<geometry name="panel" model="ui.panel_large" local="1 0 0 0 1 0 0 0 1 512 384 -50"/>
	<text name="title" model="ui.box_title" font_id="1" alignment="cc" text_id="options_title" local="1 0 0 0 1 0 0 0 1 512 580 -51"/>
	<text name="sound_label" model="ui.box_label" font_id="0" alignment="rc" text_id="options_sound" local="1 0 0 0 1 0 0 0 1 340 530 -51"/>
	<slider name="sound" marker="*" model="ui.slider_track" local="1 0 0 0 1 0 0 0 1 460 530 -51">
		<geometry name="knob" object="button" model="ui.slider_knob" local="1 0 0 0 1 0 0 0 1 0 0 -1"/>
	</slider>
	<text name="music_label" model="ui.box_label" font_id="0" alignment="rc" text_id="options_music" local="1 0 0 0 1 0 0 0 1 340 480 -51"/>
	<slider name="music" marker="*" model="ui.slider_track" local="1 0 0 0 1 0 0 0 1 460 480 -51">
		<geometry name="knob" object="button" model="ui.slider_knob" local="1 0 0 0 1 0 0 0 1 0 0 -1"/>
	</slider>
	<button_check name="fullscreen" marker="*" model="ui.chk_fullscreen" local="1 0 0 0 1 0 0 0 1 512 420 -51"/>
	<button_check name="cursor" marker="*" model="ui.chk_cursor" local="1 0 0 0 1 0 0 0 1 512 370 -51"/>
	<button_check name="low_quality" marker="*" model="ui.chk_low_quality" local="1 0 0 0 1 0 0 0 1 512 320 -51"/>
	<button_check name="widescreen" marker="*" model="ui.chk_widescreen" local="1 0 0 0 1 0 0 0 1 512 270 -51"/>
	<button name="ok" marker="*" model="ui.btn_ok" local="1 0 0 0 1 0 0 0 1 432 200 -51"/>
	<button name="cancel" marker="*" model="ui.btn_cancel" local="1 0 0 0 1 0 0 0 1 592 200 -51"/>
</resource>
