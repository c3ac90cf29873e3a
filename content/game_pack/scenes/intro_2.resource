<?xml version="1.0" encoding="UTF-8"?>
<!-- Logo 2 of the start sequence: fades in, holds, fades out. -->
<resource name="intro_2" type="resource_scene">
	<geometry name="logo" model="intro.intro_2" motion="intro.logo" local="1 0 0 0 1 0 0 0 1 0 0 0"/>
</resource>
