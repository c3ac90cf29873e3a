#pragma once
// The functions the game offers to its Lua scripts: `winmsg`, the `game_`
// functions and the `loc_` functions, each a row of name and body. Bodies
// read their arguments by position, push their results and never raise a
// script error; a body whose object is missing does nothing.

#include <string>
#include <vector>

class cGame;
class cGameLocation;
struct cScriptArgs;

struct cScriptFunction {
    const char* name;
    void (*body)(cGame& game, cScriptArgs& args);
};

// In binding order: `winmsg`, then the `game_` rows.
const std::vector<cScriptFunction>& GameScriptFunctions();
const std::vector<cScriptFunction>& LocationScriptFunctions();

// ---- helpers the two tables share

// The loaded location whose id is argument `index`, or null.
cGameLocation* ArgLocation(cGame& game, cScriptArgs& args, int index = 1);
// The location's name: of the loaded location with that id, else argument
// 1 read as a name.
std::string ArgLocationName(cGame& game, cScriptArgs& args);
// Arguments from `first` to the last, as texts.
std::vector<std::string> ArgTexts(cScriptArgs& args, int first);
// " (PLACE)" after a log line's subject, or nothing for no place.
std::string PlaceText(const std::string& place);
// "WHAT 'NAME' (no scene description, no script name.lua) (PLACE)": how a
// log line names a location a script asks for that the content lacks.
std::string NoLocationText(const char* what, const std::string& name, const std::string& place);
// Logs a handler ("location.function") that can never run: one naming the
// calling script whose function that script lacks, or a location the
// content lacks, with the function that took it and the script line.
void CheckHandler(cScriptArgs& args, const std::string& handler);
// Logs a sound a script names that the content lacks, once per name, with
// the script line. Main thread only.
void LogMissingSound(const std::string& name, const std::string& place);
// Plays the sound once in the effects group (on the main thread).
void PlayScriptSound(cGame& game, const std::string& name);
// Sets the visible or enabled flag of named objects in the store's saved
// states of a location, building the location once when it has none.
// A name that is no location is logged as the script function's slip.
void SetSavedObjectFlags(const char* function, const std::string& location, bool visible, bool on,
                         const std::vector<std::string>& objects);
// The bodies of `loc_hint` and `loc_hint_door`, also bound as `game_hint`
// and `game_door_hint`.
void HintFunction(cGame& game, cScriptArgs& args);
void DoorHintFunction(cGame& game, cScriptArgs& args);
