<?xml version="1.0" encoding="UTF-8"?>
<!-- The closing comic page: a full-screen picture that a click closes. -->
<resource name="comic_3" type="resource_scene">
	<geometry name="picture" model="demo.comic_3" motion="ui.window_fade" local="1 0 0 0 1 0 0 0 1 0 0 -30"/>
</resource>
