<?xml version="1.0" encoding="UTF-8"?>
<!-- The loading indicator shown while a loader builds a location or window. -->
<resource name="window_loading" type="resource_scene">
	<geometry name="indicator" model="ui.loading" local="1 0 0 0 1 0 0 0 1 880 60 -300"/>
</resource>
