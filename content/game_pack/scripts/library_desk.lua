-- The close-up of the library's desk: two pieces of the frog. With both
-- taken the desk is empty: the library's Hint stops pointing at it and
-- the close-up closes by itself.

using("frog")

-- Where this close-up opens from.
local opener = {location = "library", object = "desk"}

function onLoadLocation(loc)
	loc_set_action(loc, "on_click", "onClick")
	loc_enable(loc, true, "frog4", "frog5")
end

function onClick(loc, name)
	if name == "frog4" or name == "frog5" then
		takeFrogPiece(loc, name)
		if loc_is_visible(loc, "frog4") == 0 and loc_is_visible(loc, "frog5") == 0 then
			loc_del_hint(game_get_location(opener.location), opener.object, "")
			-- A moment for the piece to fly off before the desk closes.
			loc_close(loc, "", 0.5)
		end
	end
end
