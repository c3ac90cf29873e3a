-- The main script: receives the events of the game as a whole.

-- A new game with no location yet: the story begins in the hall.
function on_start_game()
	game_location_run("hall")
end
