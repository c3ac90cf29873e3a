-- The garden: the basket game by the path (which a player may skip), an
-- achievement, and the way down to the cellar.

using("frog")

function onLoadLocation(loc)
	-- The frog made whole after the potion was brewed mends here, its
	-- last piece long in the bag.
	mendFrog()
	loc_set_action(loc, "on_click", "onClick")
	-- Played (or skipped) once: then the basket takes no more clicks.
	if loc_get_var(loc, "basket") ~= "done" then
		loc_enable(loc, true, "basket")
		loc_hint(loc, "basket")
	end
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
		-- Hint, skip and Back work as in every other game: a script that
		-- hid the hint here would find no handler to show it after Back.
		loc_game(loc, "mg_basket", "garden.onBasketDone")
	end
end

-- The basket game done, the second day begins: the cellar below the
-- garden opens on the map.
function onBasketDone(loc)
	loc_set_var(loc, "basket", "done")
	loc_enable(loc, false, "basket")
	loc_del_hint(loc, "basket", "")
	game_add_achiev(1)
	game_add_task("cellar")
	game_add_loc(5, true)
end
