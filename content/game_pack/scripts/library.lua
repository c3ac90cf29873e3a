-- The library: four more pieces of the frog (two here, two in the desk's
-- close-up), and the cabinet that the brass key opens. The alchemy set in
-- it brews the glue that makes the frog whole; the old master's letter
-- (a movie) and two comic pages follow, and the garden opens on the map.

using("frog")

function onLoadLocation(loc)
	loc_set_action(loc, "on_click", "onClick")
	loc_set_action(loc, "on_inventory", "onInventory")
	loc_enable(loc, true, "door_hall", "cabinet", "cabinet_open", "desk", "frog2", "frog3")
	loc_hint(loc, "desk")
	loc_hint(loc, "cabinet", "key", 1)
end

function onRunLocation(loc)
	loc_music(loc, "music_library")
	loc_ambient(loc, "clock_tick", 1, 3)
end

function onStopLocation(loc)
	loc_del_ambient(loc, "clock_tick")
end

function onClick(loc, name)
	if name == "frog2" or name == "frog3" then
		takeFrogPiece(loc, name)
	elseif name == "desk" then
		-- Its hint stays until the desk is empty (its close-up says so).
		loc_sub_loc(loc, "library_desk")
	elseif name == "cabinet" then
		game_add_tooltip("locked")
	elseif name == "cabinet_open" then
		-- Left by Back: the open cabinet starts the alchemy set again.
		if game_get_var("global", "alchemy_won") ~= "1" then
			openAlchemy(loc)
		end
	elseif name == "door_hall" then
		game_location_run("hall")
	end
end

function onInventory(loc, name, item)
	if name == "cabinet" and item == "key" then
		game_update_inventory("key", -1)
		loc_del_hint(loc, "cabinet", "")
		game_sound("cabinet_open")
		loc_show(loc, false, "cabinet")
		loc_show(loc, true, "cabinet_open")
		game_play_particle_item("dust", "cabinet_open", false, 1.0)
		game_add_achiev(2)
		openAlchemy(loc)
	elseif name ~= "" then
		-- Any other thing used on anything: a word that it does not fit.
		game_add_tooltip("wrong_item")
	end
end

function openAlchemy(loc)
	loc_hint(loc, "cabinet_open")
	loc_game(loc, "mg_alchemy", "library.onAlchemyWon")
end

function onAlchemyWon(loc)
	game_set_var("global", "alchemy_won", "1")
	loc_del_hint(loc, "cabinet_open", "")
	game_remove_task("open_cabinet")
	mendFrog()
	game_movie("letter", "library.onLetterRead")
end

function onLetterRead(loc)
	game_comics_run("library.onComicsDone", "comic_1", "comic_2")
end

function onComicsDone(loc)
	game_add_diary_page("3")
	game_add_task("garden")
	game_add_loc(4, true)
end
