<?xml version="1.0" encoding="UTF-8"?>
<!-- The click penalty: while the cursor is frozen, frost lies over the play
     area (clear of the bar's buttons) with a line that says why; its fade
     lasts as long as the penalty and then hides the window. -->
<resource name="freeze_cursor" type="resource_scene">
	<geometry name="frost" model="ui.freeze_tint" motion="ui.freeze_fade" local="1 0 0 0 1 0 0 0 1 512 432 -40"/>
	<text name="message" model="ui.freeze_text" font_id="1" alignment="cc" text_id="freeze_message" motion="ui.freeze_fade" local="1 0 0 0 1 0 0 0 1 512 432 -41"/>
</resource>
