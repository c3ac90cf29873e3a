-- The main script: receives the events of the game as a whole.

-- A new game with no location yet: the story begins in the hall.
function on_start_game()
	-- Set once the story has begun: the start button then goes on with
	-- the saved game and asks no difficulty again.
	game_set_var("global", "kp_timeout", "1")
	game_location_run("hall")
end
