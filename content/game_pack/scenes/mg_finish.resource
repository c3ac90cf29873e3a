<?xml version="1.0" encoding="UTF-8"?>
<!-- The panel every minigame shows when it is solved (or, saying so,
     skipped); it fades in as the window appears, over pieces that sort by
     key. -->
<resource name="mg_finish" type="resource_scene">
	<geometry name="panel" model="mg_common.finish_panel" motion="mg_common.finish_fade" sort="4" local="1 0 0 0 1 0 0 0 1 512 384 -370"/>
	<geometry name="panel_skipped" visible="false" model="mg_common.skip_panel" motion="mg_common.finish_fade" sort="4" local="1 0 0 0 1 0 0 0 1 512 384 -370"/>
</resource>
