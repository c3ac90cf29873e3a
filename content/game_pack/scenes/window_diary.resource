<?xml version="1.0" encoding="UTF-8"?>
<!-- The diary: three pages on one spread; "left" turns back a page and
     "right" forward (the clips "left<p>" and "right<p>" of the pages),
     "exit" closes the book. The buttons sit on the pages, clear of the
     interface's bar, which is drawn over the book. -->
<resource name="window_diary" type="resource_scene">
	<object name="fade" motion="ui.window_fade" local="1 0 0 0 1 0 0 0 1 0 0 0">
		<geometry name="book" model="ui.diary_book" local="1 0 0 0 1 0 0 0 1 512 400 -40"/>
		<text name="page1" model="ui.box_page" font_id="0" alignment="cc" text_id="diary_page1" motion="ui.diary_page1" color="0.3 0.2 0.1 1" local="1 0 0 0 1 0 0 0 1 320 400 -41"/>
		<text name="page2" model="ui.box_page" font_id="0" alignment="cc" text_id="diary_page2" motion="ui.diary_page2" color="0.3 0.2 0.1 0" local="1 0 0 0 1 0 0 0 1 320 400 -41"/>
		<text name="page3" model="ui.box_page" font_id="0" alignment="cc" text_id="diary_page3" motion="ui.diary_page3" color="0.3 0.2 0.1 0" local="1 0 0 0 1 0 0 0 1 320 400 -41"/>
	</object>
	<button name="left" model="ui.btn_page_left" local="1 0 0 0 1 0 0 0 1 180 165 -42"/>
	<button name="right" model="ui.btn_page_right" local="1 0 0 0 1 0 0 0 1 844 165 -42"/>
	<button name="exit" marker="*" model="ui.btn_close" local="1 0 0 0 1 0 0 0 1 512 165 -42"/>
</resource>
