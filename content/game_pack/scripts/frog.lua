-- The jade frog, shared by the library, its desk's close-up and the rooms
-- after them: the last piece may be taken in either place, before or after
-- the potion is brewed.

-- The hall's piece opens the library; these four are counted as they are
-- taken, since pieces still flying to the bag do not show in it yet.
local kRoomPieces = 4

-- A piece taken from the room: with the last one the frog task gives way
-- to the cabinet, unless its potion is brewed already (the key may open it
-- before the last piece is found).
function takeFrogPiece(loc, name)
	loc_show(loc, false, name)
	game_sound("pickup")
	game_update_inventory("d1_frog_item", 1)
	local taken = (tonumber(game_get_var("global", "frog_pieces")) or 0) + 1
	game_set_var("global", "frog_pieces", tostring(taken))
	if taken == kRoomPieces and game_get_var("global", "frog_whole") ~= "1" then
		game_set_var("global", "frog_whole", "1")
		game_remove_task("frog")
		if game_get_var("global", "alchemy_won") ~= "1" then
			game_add_task("open_cabinet")
		end
	end
end

-- The five pieces and the potion's glue, in whichever order they came:
-- the frog is whole and its pieces leave the bag. Called where no piece
-- can be flying to the bag.
function mendFrog()
	if game_get_var("global", "frog_whole") == "1" and game_get_var("global", "alchemy_won") == "1"
			and game_get_var("global", "frog_mended") ~= "1" then
		game_set_var("global", "frog_mended", "1")
		game_update_inventory("d1_frog_item", -5)
	end
end
