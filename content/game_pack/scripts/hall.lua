-- The hall, the first location: the player looks for three of the five
-- things hidden in it, and the search ends with a word in the log.

function onLoadLocation(loc)
	loc_set_action(loc, "on_click", "onClick")
	-- The door is never searched for; its clicks go to onClick.
	loc_enable(loc, true, "door")
	loc_ispy_generate(loc, 3)
	game_set_event("onIspyComplete", "hall.onSearchDone")
	-- The butler and the maid greet the player (where the game has
	-- dialogues).
	if game_add_dialog then
		game_add_dialog("arrival", "")
	end
end

function onRunLocation(loc)
	log("hall: running\n")
	loc_music(loc, "main_menu")
	loc_ambient(loc, "hall_ambient", 4, 9)
end

function onStopLocation(loc)
	loc_del_ambient(loc, "hall_ambient")
	log("hall: stopped\n")
end

-- A click on anything the search did not take.
function onClick(loc, name)
	log("hall: clicked " .. name .. "\n")
end

function onSearchDone(loc)
	log("hall: everything found\n")
	game_set_var("global", "hall_done", "1")
	-- The diary button opens at once when the search is delivered.
	game_set_var("global", "diry_show", "1")
	if game_add_dialog then
		game_add_dialog("search_done", "")
	end
	if game_add_diary_page then
		game_add_diary_page("3")
	end
end
