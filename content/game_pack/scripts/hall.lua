-- The hall, the first location: the player looks for three of the five
-- things hidden in it, and the search ends with a word in the log.

function onLoadLocation(loc)
	loc_set_action(loc, "on_click", "onClick")
	loc_ispy_generate(loc, 3)
	game_set_event("onIspyComplete", "hall.onSearchDone")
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
end
