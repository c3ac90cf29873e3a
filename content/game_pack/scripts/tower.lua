-- The tower room, the end of the second day. Each of its eight old things
-- holds a game, named by the object's "minigame" property; what a game
-- gives opens the next: the stars bring out the dragon's tablet, the
-- dragon's eye opens the stone door, the safe behind it holds the key of
-- the lock panel, the panel frees the alembic, its paints go on the easel,
-- and the painting, looked at closely (a close-up its own script plays),
-- shows three things of the room, which found bring out the spyglass. The
-- view of the garden through it ends the story.

using("story")

function onLoadLocation(loc)
	loc_set_action(loc, "on_click", "onClick")
	loc_set_action(loc, "on_inventory", "onInventory")
	-- The planks over the lock panel are picked like the room's things;
	-- their trash manager drags them.
	loc_add_parent(loc, "rubble")
	loc_set_action(loc, "on_mouse_up", "onMouseUp")
	loc_enable(loc, true, "moon", "bell", "telescope", "dragon_tablet", "stone_door", "safe", "lock_panel",
		"plank1", "plank2", "plank3", "alembic", "easel", "easel_painted", "spyglass")
	-- The moon shows faintly until the stars have been read.
	loc_set_alpha(loc, "moon", 0.35)
	doorTip(loc)
	game_remove_task("tower")
	game_add_task("tower_stars")
	loc_print("tower", "tooltip", "arrival")
end

function onRunLocation(loc)
	-- A plank the player dragged stays off the panel in a room built
	-- again (after a load, after the ending).
	for n = 1, 3 do
		local plank = "plank" .. n
		if loc_get_var(loc, plank) == "aside" then
			loc_set_pos(loc, plank, plank .. "_aside")
		end
	end
	loc_music(loc, "music_library")
	loc_ambient(loc, "clock_tick", 3, 6)
	if loc_get_var(loc, "telescope") == "won" then
		glowMoon(loc)
	end
end

-- Let go of after a drag: the plank is off the panel.
function onMouseUp(loc, name)
	if name == "plank1" or name == "plank2" or name == "plank3" then
		loc_set_var(loc, name, "aside")
	end
end

function onStopLocation(loc)
	loc_del_ambient(loc, "clock_tick")
	local glow = loc_get_var(loc, "moon_glow")
	if glow ~= "" then
		game_stop_particle(tonumber(glow))
		loc_set_var(loc, "moon_glow", "")
	end
end

function glowMoon(loc)
	loc_set_alpha(loc, "moon", 1.0)
	local glow = game_play_particle("hint_fill", 590, 640, 30, true, 2.0)
	loc_set_var(loc, "moon_glow", tostring(glow))
end

-- A game is played until won; the object then takes no more clicks.
function play(loc, name)
	if loc_get_var(loc, name) ~= "won" then
		loc_set_var(loc, "playing", name)
		loc_game(loc, loc_get_property(loc, name, "minigame"), "tower.onWon")
	end
end

-- Once the dragon's eye is in the bag, the stone door's tooltip says
-- where it goes.
function doorTip(loc)
	if loc_get_var(loc, "dragon_tablet") == "won" then
		loc_set_obj_var(loc, "stone_door", "locked_tip", "door_gem")
	end
end

-- Mr Hollis answers the bell once it has stopped swinging: whether
-- something is left to do here; with nothing, the game says so itself and
-- points at the Hint button.
function onBellRung(loc)
	if game_check_loc() == 0 then
		game_add_tooltip("bell")
	end
end

function onClick(loc, name)
	if name == "bell" then
		-- A second pull starts the swing over.
		loc_stop_anim(loc, "ring", "bell")
		if loc_play_obj_anim(loc, "bell", "ring") == 1 then
			loc_set_action(loc, "on_timeout", "onBellRung")
			loc_anim_wait(loc, "ring")
		else
			onBellRung(loc)
		end
	elseif name == "moon" then
		-- Faint until the stars have been read through the telescope.
		if loc_get_alpha(loc, "moon") < 1 then
			game_add_tooltip("moon_faint")
		else
			game_add_tooltip("moon_bright")
		end
	elseif name == "plank1" or name == "plank2" or name == "plank3" then
		game_add_tooltip("planks")
	elseif name == "easel_painted" then
		if loc_get_var(loc, "painting") ~= "read" then
			loc_game(loc, "tower_painting", "tower.onPaintingRead")
		end
	elseif loc_get_obj_var(loc, name, "needs") ~= "" and loc_get_var(loc, name) == "" then
		-- Locked until its item is used on it: the object's own tooltip.
		game_add_tooltip(loc_get_obj_var(loc, name, "locked_tip"))
	elseif loc_get_property(loc, name, "minigame") ~= "" then
		play(loc, name)
	end
end

function onInventory(loc, name, item)
	if item ~= "" and loc_get_obj_var(loc, name, "needs") == item and loc_get_var(loc, name) == "" then
		game_update_inventory(item, -1)
		loc_del_hint(loc, name, "")
		loc_set_var(loc, name, "open")
		play(loc, name)
	elseif item ~= "" and name ~= "" then
		game_add_tooltip("wrong_item")
	end
end

-- What each game gives when won, by its object: its task and the next,
-- an item and the thing it is used on, a diary page, an object shown in
-- place of another, the thing it brings out.
local gives = {
	telescope = {task = "tower_stars", page = "6"},
	dragon_tablet = {task = "tower_dragon", nextTask = "tower_door", item = "gem", usedOn = "stone_door"},
	stone_door = {task = "tower_door", nextTask = "tower_safe", shown = "stone_door_open", reveal = "safe"},
	safe = {task = "tower_safe", nextTask = "tower_panel", item = "tower_key", usedOn = "lock_panel"},
	lock_panel = {task = "tower_panel", nextTask = "tower_alembic", reveal = "alembic"},
	alembic = {task = "tower_alembic", nextTask = "tower_easel", item = "paint", usedOn = "easel"},
	easel = {task = "tower_easel", nextTask = "tower_painting", page = "7", shown = "easel_painted"},
	spyglass = {task = "tower_spyglass"},
}

function onWon(loc)
	local name = loc_get_var(loc, "playing")
	giveWhatWon(loc, name, gives[name])
	if name == "telescope" then
		glowMoon(loc)
		-- The tablet comes out of the wall a moment after the stars fade.
		loc_set_timer(loc, 1.5, "onTabletShown")
	elseif name == "dragon_tablet" then
		doorTip(loc)
	elseif name == "easel" then
		loc_hint(loc, "easel_painted")
	elseif name == "spyglass" then
		game_remove_task("tower_spyglass")
		-- The bell rings by itself: Mr Hollis calls the heir down, and the
		-- closing pages follow.
		if loc_play_anim(loc, "ring", "onCalledDown") == 0 then
			onCalledDown(loc)
		end
	end
end

-- The painting, looked at closely, showed three things of the room: they
-- come into view and the panel asks for them (the clock by its marker);
-- found, they show where the spyglass lies.
function onPaintingRead(loc)
	game_script_mg(false)
	loc_set_var(loc, "painting", "read")
	loc_del_hint(loc, "easel_painted", "")
	game_remove_task("tower_painting")
	game_add_task("tower_search")
	loc_restart_ispy(loc)
	loc_ispy_add(loc, "candle", "book")
	loc_enable(loc, true, "clock")
	game_add_items("clock")
	game_set_event("onIspyComplete", "tower.onSearchDone")
end

function onSearchDone(loc)
	game_remove_task("tower_search")
	game_add_task("tower_spyglass")
	bringOut(loc, "spyglass")
end

function onCalledDown(loc)
	game_comics_run("tower.onTheEnd", "comic_3")
end

function onTabletShown(loc)
	game_remove_task("tower_stars")
	game_add_task("tower_dragon")
	bringOut(loc, "dragon_tablet")
end

function onTheEnd(loc)
	game_main_menu()
end
