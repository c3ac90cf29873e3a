<?xml version="1.0" encoding="UTF-8"?>
<!-- The panel every minigame shows when it is solved; it fades in as the
     window appears, over pieces that sort by key. -->
<resource name="mg_finish" type="resource_scene">
	<geometry name="panel" model="mg_common.finish_panel" motion="mg_common.finish_fade" sort="4" local="1 0 0 0 1 0 0 0 1 512 384 -370"/>
</resource>
