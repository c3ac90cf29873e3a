-- The cellar below the garden, the second day. Six old things hold a game
-- each; what a game gives opens the next: the fish's ring unlocks the
-- chest, the fresco in it shows the way through the hedge, the maze
-- leads to the pond, the frogs bring up a shard of the mirror, the mended
-- mirror shows the box of triangles, and the picture in it ends the story.

function onLoadLocation(loc)
	loc_set_action(loc, "on_click", "onClick")
	loc_set_action(loc, "on_inventory", "onInventory")
	loc_enable(loc, true, "well", "chest", "gate", "pond", "mirror", "triangle_box")
	game_add_task("cellar_well")
	loc_hint(loc, "well")
	loc_print("cellar", "tooltip", "arrival")
end

function onRunLocation(loc)
	loc_music(loc, "music_library")
	loc_ambient(loc, "clock_tick", 2, 5)
end

function onStopLocation(loc)
	loc_del_ambient(loc, "clock_tick")
end

-- A game is played once: its object then takes no more clicks.
function play(loc, name, game, handler)
	if loc_get_var(loc, name) ~= "won" then
		loc_game(loc, game, "cellar." .. handler)
	end
end

function onClick(loc, name)
	if name == "well" then
		play(loc, "well", "mg_fish", "onFishWon")
	elseif name == "chest" then
		if loc_get_var(loc, "chest") ~= "open" then
			game_add_tooltip("chest_locked")
		else
			play(loc, "chest", "mg_puzzle", "onPuzzleWon")
		end
	elseif name == "gate" then
		play(loc, "gate", "mg_labirint", "onMazeWon")
	elseif name == "pond" then
		play(loc, "pond", "mg_frogs", "onFrogsWon")
	elseif name == "mirror" then
		if loc_get_var(loc, "mirror") ~= "mending" then
			game_add_tooltip("mirror_cracked")
		else
			play(loc, "mirror", "mg_mirror", "onMirrorWon")
		end
	elseif name == "triangle_box" then
		play(loc, "triangle_box", "mg_triangles", "onTrianglesWon")
	end
end

function onInventory(loc, name, item)
	if name == "chest" and item == "ring" then
		game_update_inventory("ring", -1)
		loc_del_hint(loc, "chest", "")
		loc_set_var(loc, "chest", "open")
		game_sound("cabinet_open")
		play(loc, "chest", "mg_puzzle", "onPuzzleWon")
	elseif name == "mirror" and item == "shard" then
		game_update_inventory("shard", -1)
		loc_del_hint(loc, "mirror", "")
		loc_set_var(loc, "mirror", "mending")
		play(loc, "mirror", "mg_mirror", "onMirrorWon")
	end
end

-- Each game won: its object is done, and the next thing shows.
function won(loc, name, task, nextTask)
	loc_set_var(loc, name, "won")
	loc_del_hint(loc, name, "")
	game_remove_task(task)
	if nextTask ~= "" then
		game_add_task(nextTask)
	end
end

function reveal(loc, name)
	loc_fade(loc, false, name)
	loc_hint(loc, name)
	game_play_particle_item("dust", name, false, 1.0)
end

function onFishWon(loc)
	won(loc, "well", "cellar_well", "cellar_chest")
	game_update_inventory("ring", 1)
	loc_hint(loc, "chest", "ring", 1)
end

function onPuzzleWon(loc)
	won(loc, "chest", "cellar_chest", "cellar_gate")
	game_add_diary_page("4")
	reveal(loc, "gate")
end

function onMazeWon(loc)
	won(loc, "gate", "cellar_gate", "cellar_pond")
	loc_fade(loc, true, "gate")
	reveal(loc, "pond")
end

function onFrogsWon(loc)
	won(loc, "pond", "cellar_pond", "cellar_mirror")
	game_update_inventory("shard", 1)
	loc_hint(loc, "mirror", "shard", 1)
end

function onMirrorWon(loc)
	won(loc, "mirror", "cellar_mirror", "cellar_box")
	game_add_diary_page("5")
	reveal(loc, "triangle_box")
end

function onTrianglesWon(loc)
	won(loc, "triangle_box", "cellar_box", "")
	if loc_is_visible(loc, "pond", "triangle_box") == 1 then
		game_add_achiev(3)
	end
	game_comics_run("cellar.onTheEnd", "comic_3")
end

function onTheEnd(loc)
	game_main_menu()
end
