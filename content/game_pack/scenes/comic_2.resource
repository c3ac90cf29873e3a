<?xml version="1.0" encoding="UTF-8"?>
<!-- Comic page 2: a full-screen picture that a click closes. -->
<resource name="comic_2" type="resource_scene">
	<geometry name="picture" model="ui.comic_2" motion="ui.window_fade" local="1 0 0 0 1 0 0 0 1 0 0 -30"/>
</resource>
