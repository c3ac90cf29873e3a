-- The garden, the last location: the basket game by the path (which a
-- player may skip), an achievement, the closing comic, and back to the
-- main menu.

function onLoadLocation(loc)
	loc_set_action(loc, "on_click", "onClick")
	loc_enable(loc, true, "basket")
	loc_hint(loc, "basket")
end

function onRunLocation(loc)
	loc_music(loc, "music_garden")
	loc_ambient(loc, "birds", 0, 0)
end

function onStopLocation(loc)
	loc_del_ambient(loc, "birds")
end

function onClick(loc, name)
	if name == "basket" then
		game_remove_task("garden")
		-- The basket is played or skipped, not won by a hint: the hint
		-- button is away while it runs.
		game_update_panel("hint", false)
		loc_game(loc, "mg_basket", "garden.onBasketDone")
	end
end

function onBasketDone(loc)
	game_update_panel("hint", true)
	game_add_achiev(1)
	game_comics_run("garden.onTheEnd", "comic_3")
end

function onTheEnd(loc)
	game_main_menu()
end
