<?xml version="1.0" encoding="UTF-8"?>
<!-- The movie window: the movie over a black screen with its subtitle line;
     a click on "skip" or Escape ends it. -->
<resource name="movie_player" type="resource_scene">
	<button name="skip" model="demo.movie_back" local="1 0 0 0 1 0 0 0 1 0 0 -300"/>
	<movie_player name="movie" marker="*" model="demo.movie_screen" local="1 0 0 0 1 0 0 0 1 512 420 -310">
		<animation name="movie_movie" speed="1"/>
		<text name="subtitle" font_id="0" alignment="cc" model="ui.box_title" local="1 0 0 0 1 0 0 0 1 0 -340 -5"/>
	</movie_player>
</resource>
