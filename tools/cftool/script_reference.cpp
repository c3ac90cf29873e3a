/*
 * Gives two views of the functions a script can call: a written reference with arguments, result
 * and effect, and a plain list of the names that are really bound. The reference is a fixed table
 * kept by hand, while the names are read from the binding tables each time they are asked for.
 * Neither is derived from the other, so a function added to the bindings shows up in the name list
 * at once but needs its own entry in the table. The script checker uses the name list to decide
 * which globals exist and which calls to examine.
 */
#include "tools/cftool/script_reference.h"

#include "sources/script/script_bindings.h"

namespace cftool {

// Argument kinds: text (anything else reads as ""), integer and number
// (anything else reads as 0), bool (nil, false and a missing argument are
// false), loc (a location id). A missing argument reads as the empty value
// of its kind. "1 or 0" answers are numbers, and 0 is true in Lua: compare
// them with 1.
const std::vector<cScriptReferenceEntry>& ScriptReference()
{
    // Each entry has four texts in a fixed order: name, arguments, result, effect. Long texts are
    // split into adjacent literals that the compiler joins, so a comma between two pieces would
    // make an extra field, and a missing one between fields would merge them. A doubled backslash
    // is one in the text: "tasks\\tasks\\TASK" reads tasks\tasks\TASK. The argument order matters
    // beyond this table: loc_set_state lists click, inventory, timer and exit after loc, which is
    // why the rules in script_calls.cpp cover its arguments 2, 3 and 5 and pass over the timer at
    // 4.
    static const std::vector<cScriptReferenceEntry> entries = {
        // ---- the script server's own
        {"log", "texts: text, any number", "none", "writes the texts one after the other to the game's log"},
        // ---- the story's flow and locations
        {"winmsg", "message: text", "none", "shows a message box with the text and an OK button"},
        {"game_location_run", "location: text", "none",
         "makes the location the current one: the location shown now closes and the named one loads; a name with "
         "neither a scene description nor a script is refused in the log, and the location shown stays (with none "
         "shown yet, the main menu opens again)"},
        {"game_get_location", "location: text", "integer or text",
         "the id of the loaded location of that name; its name again when none is loaded"},
        {"game_main_menu", "", "none", "leaves the game for the main menu"},
        {"game_check_loc", "", "1 or 0",
         "1 when the current location has no hint left (no close-up open): then the tooltip says "
         "default\\default\\nothingtodo and the hint's marker rings the Hint button; else 0"},
        {"game_enable", "on: bool", "none", "lets the current location take clicks, or not"},
        {"game_mouse_lock", "on: bool (true when left out)", "none",
         "locks the mouse out of the location, or frees it"},
        {"game_fly_enable", "on: bool", "none",
         "whether items taken in this frame fly into the inventory (true) or arrive at once"},
        {"game_script_mg", "on: bool", "none",
         "marks a minigame played by the script: the interface switches to its minigame mode"},
        // ---- events and variables
        {"game_set_event", "event: text, handler: text", "none",
         "the handler (\"location.function\") the event runs once: on_movie_played, on_location_loaded, "
         "on_dialog_end, on_minigame_won, on_items_acquired, on_end_comics, on_timeout, onIspyComplete"},
        {"game_set_var", "section: text, name: text, value: text", "none", "sets a saved variable"},
        {"game_get_var", "section: text, name: text", "text", "a saved variable; \"\" when it was never set"},
        // ---- inventory and items
        {"game_add_items", "items: text, any number", "none", "adds the items to those the search panel asks for"},
        {"game_items_found", "handler: text, items: text, any number", "none",
         "opens the found-items window with the items (\"item#picture\" shows inventory.picture); closing it "
         "puts them in the inventory and runs the handler (on_items_acquired)"},
        {"game_in_inventory", "item: text, count: integer", "1 or 0",
         "1 when the inventory holds at least count of the item (a piece still flying there counts)"},
        {"game_update_inventory", "item: text, count: integer", "none",
         "adds count pieces of the item (they fly from the object clicked last), or takes them away with a "
         "negative count; its name is inventory\\inventory\\ITEM, its picture inventory.ITEM"},
        // ---- the interface
        {"game_update_panel", "element: text, on: bool", "none",
         "fades a button of the interface in or out: hint (charged full when shown), map_button, goals, "
         "diary (these four are saved), inventory; map opens or closes the day's map, panel shows or hides "
         "the bottom panel, exit enables the Menu button"},
        {"game_add_task", "task: text", "none",
         "adds a task line (tasks\\tasks\\TASK) with the sound pen2 and the goals button's clip"},
        {"game_remove_task", "task: text", "none", "removes the task line"},
        {"game_add_diary_page", "page: text", "none",
         "opens the diary's pages up to this one (diary_pageN), with the sound pen2 and the diary button's clip"},
        {"game_add_tooltip", "key: text", "none",
         "shows the text LOCATION\\tooltip\\KEY of the current location in the tooltip"},
        {"game_map", "day: text", "none",
         "the day's map: its icons are described by map_description\\DAY\\mapN; hides the five icons again"},
        {"game_add_loc", "icon: integer, on: bool", "none", "shows (or hides) icon N (1 to 5) of the day's map"},
        {"game_minigame_panel", "loc, group: text, key: text", "none",
         "shows the text LOCATION\\GROUP\\KEY in the interface's bottom panel"},
        {"game_hint", "as loc_hint", "none", "the same as loc_hint"},
        {"game_door_hint", "as loc_hint_door", "none", "the same as loc_hint_door"},
        {"game_reset_panel", "any", "none", "does nothing"},
        {"game_animate_cur", "any", "none", "does nothing"},
        // ---- objects of a location by its name
        {"game_obj_enable", "location: text, on: bool, objects: text, any number", "none",
         "sets whether the objects of a location take clicks, also of one not loaded (when it is next built); a name "
         "with neither a scene description nor a script is refused in the log"},
        {"game_obj_visible", "location: text, on: bool, objects: text, any number", "none",
         "the same for whether they are shown"},
        // ---- media and effects
        {"game_sound", "sound: text", "none", "plays the sound once"},
        {"game_movie", "movie: text, handler: text (optional)", "none",
         "plays the movie (with its MOVIE_subtitle texts); the handler runs when it ends (on_movie_played); "
         "while the location is hidden it plays when the location runs"},
        {"game_comics_run", "handler: text, pages: text, any number", "none",
         "shows the comic pages (scene descriptions) one after the other; the handler runs after the last "
         "(on_end_comics)"},
        {"game_add_dialog", "dialogue: text, handler: text, objects: text, any number", "none",
         "plays the location's dialogue of dialog.xml, hiding the objects meanwhile; the handler runs at its "
         "end (on_dialog_end), at once when there is no such dialogue"},
        {"game_play_particle", "template: text, x: number, y: number, z: number, loop: bool, scale: number", "integer",
         "starts the particle template at the place: its effect id, -1 when it cannot start"},
        {"game_play_particle_item", "template: text, object: text, loop: bool, scale: number", "integer",
         "starts the particle template just in front of the current location's object (or its open "
         "close-up's): its effect id; 0 without such an object"},
        {"game_stop_particle", "effect: integer", "none", "stops the effect of that id"},
        {"game_open_URL", "file: text", "none", "opens the web address the file holds in the browser"},
        {"game_add_achiev", "achievement: integer", "none", "records the achievement (once)"},
        // ---- a location's objects (loc is the location's id)
        {"loc_show", "loc, on: bool, objects: text, any number", "none", "shows or hides the objects at once"},
        {"loc_fade", "loc, hide: bool, objects: text, any number", "none",
         "fades the objects out (true) or in (false)"},
        {"loc_enable", "loc or location: text, on: bool, objects: text, any number", "none",
         "sets whether the objects take clicks; with a location's name, in its saved states as game_obj_enable"},
        {"loc_is_visible", "loc, objects: text, any number", "1 or 0",
         "1 when every object is shown (one fading out counts as hidden, one fading in as shown)"},
        {"loc_is_enabled", "loc, objects: text, any number", "1 or 0", "1 when every object takes clicks"},
        {"loc_get_alpha", "loc, object: text", "number", "the object's opacity as drawn (0 to 1); nothing without it"},
        {"loc_set_alpha", "loc, object: text, alpha: number", "none", "sets the object's own opacity (0 to 1)"},
        {"loc_set_pos", "loc, object: text, target: text", "none", "moves the object to where the target is"},
        {"loc_replace", "loc, first: text, second: text", "none", "the two objects change places, and both are shown"},
        {"loc_sortId", "loc, object: text, sort: integer", "none", "sets the object's drawing order"},
        {"loc_get_property", "loc, object: text, property: text", "text",
         "a property of the object's description (\"\" when it has none); exactly three arguments"},
        {"loc_get_obj_var", "loc, object: text, name: text", "text", "a variable (property) of the object"},
        {"loc_set_obj_var", "loc, object: text, name: text, value: text", "none",
         "sets a variable (property) of the object"},
        {"loc_mouse_over", "loc", "text", "the name of the object under the mouse, \"\" for none"},
        {"loc_attach_mouse", "loc, on: bool", "none", "the pressed object's picture follows the cursor, or stops"},
        {"loc_add_parent", "loc, paths: text, any number", "none",
         "makes the objects at these paths (parent\\child) take clicks as the location's own objects do"},
        // ---- what the location's events call
        {"loc_set_action", "loc, event: text, function: text", "none",
         "the script function an event calls: on_click and on_mouse_up (loc, object), on_inventory "
         "(loc, object, item), on_exit, on_timeout"},
        {"loc_set_state", "loc, click: text, inventory: text, timer: text, exit: text", "none",
         "sets the functions of on_click, on_inventory and on_exit and the timer's seconds in one call"},
        {"loc_set_timer", "loc, seconds: number, function: text (optional)", "none",
         "starts the location's timer; the function runs when it ends"},
        {"loc_anim_wait", "loc, clip: text", "none", "on_timeout runs when the location's clip has ended"},
        {"loc_play_anim", "loc, clip: text, function: text (optional)", "1 or 0",
         "plays the location's clip (the function runs at its end): 1 when it plays"},
        {"loc_play_obj_anim", "loc, object: text, clip: text", "1 or 0", "plays the object's clip: 1 when it plays"},
        {"loc_stop_anim", "loc, clip: text, object: text (optional)", "none",
         "stops the clip of the object, or of the location"},
        // ---- close-ups, closing and minigames
        {"loc_sub_loc", "loc, close-up: text", "integer",
         "opens the close-up (a location of its own, with its script) over the location: its id; a name with neither a "
         "scene description nor a script is refused in the log (0), and the location stays in play"},
        {"loc_close", "loc, event: text (optional), delay: number (optional)", "none",
         "closes the close-up or minigame (after delay seconds when given) and raises the event"},
        {"loc_close_all", "loc", "none", "closes every close-up open over the location"},
        {"loc_game", "loc, minigame: text, handler: text (optional)", "none",
         "starts the minigame (mg_NAME); the handler runs when it is won or skipped (on_minigame_won). A name "
         "that is no minigame opens that close-up as a minigame played by the script"},
        // ---- the hidden-object search
        {"loc_ispy_add", "loc, objects: text, any number", "none",
         "adds the objects to those the search asks for (ispy\\ispy\\OBJECT names them)"},
        {"loc_ispy_generate", "loc, count: integer", "none",
         "the search asks for count of the location's hidden objects (ispy=\"1\")"},
        {"loc_restart_ispy", "loc", "none", "starts the location's search again"},
        // ---- hints
        {"loc_hint", "loc or location: text, object: text, then item: text, count: integer pairs", "none",
         "the Hint points at the object while the items are held (a last count left out is 1)"},
        {"loc_hint_door", "loc or location: text, object: text, location: text, then pairs", "none",
         "the same for a door to that location"},
        {"loc_hint_or", "loc or location: text, object: text, then pairs", "none",
         "one hint per pair: any of the items leads the Hint to the object"},
        {"loc_del_hint", "loc or location: text, object: text, target: text", "none",
         "removes the hints that match the names given (\"\" matches any)"},
        // ---- sound
        {"loc_music", "loc, music: text", "none", "the location's music, played in a loop"},
        {"loc_ambient", "loc, sound: text, min: number, max: number", "none",
         "plays the sound again and again with a pause of min to max seconds (both 0: a loop)"},
        {"loc_del_ambient", "loc, sound: text", "none", "stops that ambient sound"},
        // ---- variables, texts, options
        {"loc_set_var", "loc, name: text, value: text", "none", "sets a saved variable of the location"},
        {"loc_get_var", "loc, name: text", "text", "a saved variable of the location; \"\" when never set"},
        {"loc_print", "chapter: text, section: text, key: text", "none",
         "shows the text CHAPTER\\SECTION\\KEY in the interface's text line (no loc here)"},
        {"loc_freeze_enable", "loc, on: bool", "none",
         "whether quick clicks beside the hidden objects freeze the cursor (on at the start)"},
    };
    // The table is built on the first call and lives until the program ends, so callers may hold
    // on to the reference or to single entries. It is const, so entries are added in the source
    // and not at run time. An empty argument text, as for game_main_menu, means the function takes
    // none, whereas "any" marks arguments that have no effect, as for game_reset_panel.
    return entries;
}

// Walks the game functions first, then the location functions, and adds log last. The order
// follows the binding tables and is not sorted, and a name present in both would appear twice; the
// script checker puts the names into a set, where neither matters. What is listed here decides
// what the checker accepts: a name missing from the list is reported as nil when a script reads it
// without setting it, unless it is a library global.
std::vector<std::string> BoundScriptNames()
{
    // The names are held as strings of their own, so the caller's list does not depend on the rows
    // it was read from. The loop takes the addresses of both tables in one braced list, which
    // compiles only while the two functions return references to the same type.
    std::vector<std::string> names;
    for (const auto* rows : {&GameScriptFunctions(), &LocationScriptFunctions()})
        for (const cScriptFunction& row : *rows)
            names.emplace_back(row.name);
    // log stands apart from the two walked tables, as it does in the reference above, where it is
    // filed under the script server's own. This line makes it a known name, so a script's
    // log("text") is not taken for a misspelt global and its arguments are checked like those of
    // other bound functions.
    names.emplace_back("log");
    // Returned by value and built anew on each call, unlike the reference table. A caller that
    // tests many names should therefore keep the result, as the script checker does by filling its
    // set once in the constructor.
    return names;
}

} // namespace cftool
