<?xml version="1.0" encoding="UTF-8"?>
<!-- Comic page 1: a full-screen picture that a click closes. -->
<resource name="comic_1" type="resource_scene">
	<geometry name="picture" model="ui.comic_1" motion="ui.window_fade" local="1 0 0 0 1 0 0 0 1 0 0 -30"/>
</resource>
