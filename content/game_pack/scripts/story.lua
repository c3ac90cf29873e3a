-- What the rooms of the second day share, taken into each room's script
-- with using("story"): a game won gives what the room's table says for
-- the object that holds it.

-- The game of that object won: the object is done, its task gives way to
-- the next, and the entry's item (with the hint on the thing it is used
-- on), diary page, object shown in its place and thing brought out follow.
function giveWhatWon(loc, name, g)
	loc_set_var(loc, name, "won")
	loc_del_hint(loc, name, "")
	if g.nextTask then
		game_remove_task(g.task)
		game_add_task(g.nextTask)
	end
	if g.item then
		game_update_inventory(g.item, 1)
		loc_hint(loc, g.usedOn, g.item, 1)
	end
	if g.page then
		game_add_diary_page(g.page)
	end
	if g.fadeOut then
		loc_fade(loc, true, name)
	end
	if g.shown then
		loc_set_pos(loc, g.shown, name)
		loc_show(loc, false, name)
		loc_show(loc, true, g.shown)
	end
	if g.reveal then
		bringOut(loc, g.reveal)
	end
end

-- A thing of the room comes out, with its hint and a little dust.
function bringOut(loc, name)
	loc_fade(loc, false, name)
	loc_hint(loc, name)
	game_play_particle_item("dust", name, false, 1.0)
end
