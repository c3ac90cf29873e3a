<?xml version="1.0" encoding="UTF-8"?>
<!-- The diary: seven pages, each a spread (the day's entry on the left,
     its note on the right); "left" turns back a page and "right" forward
     (the clips "left<p>" and "right<p>" of the pages), "exit" closes the
     book. The book sorts over the interface and the room. -->
<resource name="window_diary" type="resource_scene">
	<object name="fade" motion="ui.window_fade" local="1 0 0 0 1 0 0 0 1 0 0 0">
		<geometry name="book" model="ui.diary_book" local="1 0 0 0 1 0 0 0 1 512 400 -40"/>
		<text name="page1" model="ui.box_page" font_id="0" alignment="cc" text_id="diary_page1" motion="ui.diary_page1" color="0.3 0.2 0.1 1" local="1 0 0 0 1 0 0 0 1 320 400 -41"/>
		<text name="note1" model="ui.box_page" font_id="0" alignment="cc" text_id="diary_note1" motion="ui.diary_page1" color="0.3 0.2 0.1 1" local="1 0 0 0 1 0 0 0 1 704 400 -41"/>
		<text name="page2" model="ui.box_page" font_id="0" alignment="cc" text_id="diary_page2" motion="ui.diary_page2" color="0.3 0.2 0.1 0" local="1 0 0 0 1 0 0 0 1 320 400 -41"/>
		<text name="note2" model="ui.box_page" font_id="0" alignment="cc" text_id="diary_note2" motion="ui.diary_page2" color="0.3 0.2 0.1 0" local="1 0 0 0 1 0 0 0 1 704 400 -41"/>
		<text name="page3" model="ui.box_page" font_id="0" alignment="cc" text_id="diary_page3" motion="ui.diary_page3" color="0.3 0.2 0.1 0" local="1 0 0 0 1 0 0 0 1 320 400 -41"/>
		<text name="note3" model="ui.box_page" font_id="0" alignment="cc" text_id="diary_note3" motion="ui.diary_page3" color="0.3 0.2 0.1 0" local="1 0 0 0 1 0 0 0 1 704 400 -41"/>
		<text name="page4" model="ui.box_page" font_id="0" alignment="cc" text_id="diary_page4" motion="ui.diary_page4" color="0.3 0.2 0.1 0" local="1 0 0 0 1 0 0 0 1 320 400 -41"/>
		<text name="note4" model="ui.box_page" font_id="0" alignment="cc" text_id="diary_note4" motion="ui.diary_page4" color="0.3 0.2 0.1 0" local="1 0 0 0 1 0 0 0 1 704 400 -41"/>
		<text name="page5" model="ui.box_page" font_id="0" alignment="cc" text_id="diary_page5" motion="ui.diary_page5" color="0.3 0.2 0.1 0" local="1 0 0 0 1 0 0 0 1 320 400 -41"/>
		<text name="note5" model="ui.box_page" font_id="0" alignment="cc" text_id="diary_note5" motion="ui.diary_page5" color="0.3 0.2 0.1 0" local="1 0 0 0 1 0 0 0 1 704 400 -41"/>
		<text name="page6" model="ui.box_page" font_id="0" alignment="cc" text_id="diary_page6" motion="ui.diary_page6" color="0.3 0.2 0.1 0" local="1 0 0 0 1 0 0 0 1 320 400 -41"/>
		<text name="note6" model="ui.box_page" font_id="0" alignment="cc" text_id="diary_note6" motion="ui.diary_page6" color="0.3 0.2 0.1 0" local="1 0 0 0 1 0 0 0 1 704 400 -41"/>
		<text name="page7" model="ui.box_page" font_id="0" alignment="cc" text_id="diary_page7" motion="ui.diary_page7" color="0.3 0.2 0.1 0" local="1 0 0 0 1 0 0 0 1 320 400 -41"/>
		<text name="note7" model="ui.box_page" font_id="0" alignment="cc" text_id="diary_note7" motion="ui.diary_page7" color="0.3 0.2 0.1 0" local="1 0 0 0 1 0 0 0 1 704 400 -41"/>
	</object>
	<button name="left" model="ui.btn_page_left" local="1 0 0 0 1 0 0 0 1 180 165 -42"/>
	<button name="right" model="ui.btn_page_right" local="1 0 0 0 1 0 0 0 1 844 165 -42"/>
	<button name="exit" marker="*" model="ui.btn_close" local="1 0 0 0 1 0 0 0 1 512 165 -42"/>
</resource>
