-- The close-up of the library's desk: two pieces of the frog.

function onLoadLocation(loc)
	loc_set_action(loc, "on_click", "onClick")
	loc_enable(loc, true, "frog4", "frog5")
end

-- The library sees the count in the bag when the player acts there again.
function onClick(loc, name)
	if name == "frog4" or name == "frog5" then
		loc_show(loc, false, name)
		game_sound("pickup")
		game_update_inventory("d1_frog_item", 1)
	end
end
