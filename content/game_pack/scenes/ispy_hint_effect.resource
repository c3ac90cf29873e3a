<?xml version="1.0" encoding="UTF-8"?>
<!-- The hint's marker: placed on the object the hint points at, it rings
     it in a pulse that fades after three seconds. -->
<resource name="ispy_hint_effect" type="resource_scene">
	<geometry name="ring" model="ui.fx_hint_ring" motion="ui.fx_ispy_hint" color="1 1 1 0"/>
</resource>
