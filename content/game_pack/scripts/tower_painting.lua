-- The painting's close-up, a small game of its own played by this script:
-- each of the three things painted along its foot, clicked, says in the
-- panel where it lies in the room; with all three seen the close-up closes
-- as won, and the tower's search for them begins.

-- Each painted thing, by the text that tells where it lies.
local painted = {painted_candle = "candle", painted_book = "book", painted_clock = "clock"}

function onLoadLocation(loc)
	loc_set_action(loc, "on_click", "onClick")
	loc_enable(loc, true, "painted_candle", "painted_book", "painted_clock")
	game_script_mg(true)
	-- Left by Back while it was closing: it is won all the same.
	if allSeen(loc) then
		done(loc)
	end
end

function allSeen(loc)
	for thing in pairs(painted) do
		if loc_get_var(loc, thing) ~= "seen" then
			return false
		end
	end
	return true
end

-- Time to read the last line before the close-up goes: the game stays
-- scripted (which keeps the panel up) until the tower hears it was won.
function done(loc)
	loc_close(loc, "on_minigame_won", 1.5)
end

function onClick(loc, name)
	local where = painted[name]
	if where == nil or loc_get_var(loc, name) == "seen" then
		return
	end
	loc_set_var(loc, name, "seen")
	game_play_particle_item("dust", name, false, 0.6)
	game_minigame_panel(loc, "panel", where)
	if allSeen(loc) then
		done(loc)
	end
end
