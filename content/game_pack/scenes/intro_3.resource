<?xml version="1.0" encoding="UTF-8"?>
<!-- Logo 3 of the start sequence: fades in, holds, fades out. -->
<resource name="intro_3" type="resource_scene">
	<geometry name="logo" model="intro.intro_3" motion="intro.logo" local="1 0 0 0 1 0 0 0 1 0 0 0"/>
</resource>
