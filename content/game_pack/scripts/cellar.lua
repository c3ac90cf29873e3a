-- The cellar below the garden, the second day. Six old things hold a game
-- each; what a game gives opens the next: the fish's ring unlocks the
-- chest, the fresco in it shows the way through the hedge, the maze
-- leads to the pond, the frogs bring up a shard of the mirror, the mended
-- mirror shows the box of triangles, and the picture in it shows the way
-- up to the tower.

using("story")

function onLoadLocation(loc)
	-- Clicks and used items go to this script; no timer, nothing on leaving.
	loc_set_state(loc, "onClick", "onInventory", "", "")
	loc_enable(loc, true, "well", "chest", "gate", "pond", "mirror", "triangle_box")
	game_remove_task("cellar")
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
	elseif name ~= "" then
		game_add_tooltip("wrong_item")
	end
end

-- What each game gives when won, by its object: the next task, an item
-- and the object it is used on, a diary page, the thing it brings out.
local gives = {
	well = {task = "cellar_well", nextTask = "cellar_chest", item = "ring", usedOn = "chest"},
	chest = {task = "cellar_chest", nextTask = "cellar_gate", page = "4", reveal = "gate"},
	gate = {task = "cellar_gate", nextTask = "cellar_pond", fadeOut = true, reveal = "pond"},
	pond = {task = "cellar_pond", nextTask = "cellar_mirror", item = "shard", usedOn = "mirror"},
	mirror = {task = "cellar_mirror", nextTask = "cellar_box", page = "5", reveal = "triangle_box"},
	triangle_box = {task = "cellar_box", nextTask = "tower"},
}

-- A game won: its object is done, and what the game gives comes out.
local function won(loc, name)
	giveWhatWon(loc, name, gives[name])
end

function onFishWon(loc)
	won(loc, "well")
end

function onPuzzleWon(loc)
	won(loc, "chest")
end

function onMazeWon(loc)
	won(loc, "gate")
end

function onFrogsWon(loc)
	won(loc, "pond")
end

function onMirrorWon(loc)
	won(loc, "mirror")
end

-- The picture in the box shows the way up to the tower, where the day
-- ends: its icon on the map, and the hint waits at the telescope there.
function onTrianglesWon(loc)
	won(loc, "triangle_box")
	if loc_is_visible(loc, "pond", "triangle_box") == 1 then
		game_add_achiev(3)
	end
	game_add_loc(6, true)
	game_hint("tower", "telescope")
end
