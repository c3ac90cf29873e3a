-- The hall, the first location. The butler and the maid greet the player,
-- who then looks for the eight things hidden here. The search brings out
-- the brass key and the first piece of the jade frog; the door to the
-- library opens after that.

function onLoadLocation(loc)
	loc_set_action(loc, "on_click", "onClick")
	-- A new location takes no clicks until its script says which.
	loc_enable(loc, true, "key", "door_library")
	game_update_panel("hint", true)
	game_update_panel("goals", true)
	game_update_panel("diary", true)
	-- Day one's map once: choosing it again would hide the icons the
	-- story has added since.
	if game_get_var("global", "CurDayName") == "" then
		game_map("day1")
	end
	game_add_loc(1, true)
	loc_ispy_generate(loc, 8)
	game_set_event("onIspyComplete", "hall.onSearchDone")
	game_add_task("search_hall")
	game_add_dialog("arrival", "hall.onArrival")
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

function onArrival(loc)
	log("hall: the butler and the maid have spoken\n")
end

function onClick(loc, name)
	log("hall: clicked " .. name .. "\n")
	if name == "key" then
		loc_show(loc, false, "key")
		game_sound("pickup")
		game_update_inventory("key", 1)
		loc_del_hint(loc, "key", "")
	elseif name == "door_library" then
		game_sound("door_open")
		game_location_run("library")
	end
end

function onSearchDone(loc)
	log("hall: everything found\n")
	game_remove_task("search_hall")
	game_add_task("frog")
	loc_show(loc, true, "key")
	loc_hint(loc, "key")
	game_items_found("hall.onFoundClosed", "d1_frog_item")
end

-- The first piece of the frog went into the bag: the way on opens.
function onFoundClosed(loc)
	game_add_diary_page("2")
	loc_show(loc, true, "door_library")
	game_add_loc(2, true)
	game_update_panel("map_button", true)
	game_door_hint(loc, "door_library", "library")
end
