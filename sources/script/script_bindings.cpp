/*
 * Connects the script tables to the script server and holds the helpers their bodies share.
 * Binding registers each row's name with a functor that carries the row's address; a script's call
 * then goes through Dispatch, which finds the game and runs the row's body with the arguments. The
 * helpers turn arguments into locations, names and texts, and word the log lines for things the
 * content lacks. Object flags for a location that is not loaded go into the current progress
 * store. Sound work is queued for the main thread, with the script's place taken beforehand.
 */
#include "sources/script/script_bindings.h"

#include "basic/source/functor.h"
#include "basic/source/win32/log.h"
#include "basic/source/win32/text_helpers.h"
#include "script/source/script_args.h"
#include "script/source/script_server.h"
#include "sound/source/dsound/snd.h"
#include "sources/game.h"
#include "sources/game_progress.h"
#include "sources/location/game_location.h"

#include <set>

namespace {

// Every bound function finds the game when it runs: a script that outlives
// a game object calls nothing.
void Dispatch(const cScriptFunction* row, cScriptArgs* args)
{
    cGame* game = cGame::GetGame();
    if (game && args)
        row->body(*game, *args);
}

void Bind(cScriptServer& server, const std::vector<cScriptFunction>& rows)
{
    // Taken by reference because the functor keeps the address of the row: a copy made for the
    // loop would be gone by the first call.
    for (const cScriptFunction& row : rows)
        server.RegisterFunction(row.name, MakeContextFunctor<cScriptServer::BoundFunction>(&Dispatch, &row));
}

} // namespace

void cGame::BindScriptFunctions()
{
    cScriptServer* server = cScriptServer::GetInstance();
    Bind(*server, GameScriptFunctions());
    Bind(*server, LocationScriptFunctions());
}

cGameLocation* ArgLocation(cGame& game, cScriptArgs& args, int index)
{
    // A name in its place is no location here; ArgLocationName takes it.
    if (args.GetCount() < index || !args.IsNumber(index))
        return nullptr;
    return game.FindLocation(static_cast<int32_t>(args.GetInt(index)));
}

std::string ArgLocationName(cGame& game, cScriptArgs& args)
{
    // An id of a loaded location wins. A name, or an id that finds nothing, falls through and is
    // returned as text, so a caller that needs a real location must check it.
    if (cGameLocation* location = ArgLocation(game, args))
        return location->GetLocationName();
    return args.GetString(1);
}

std::vector<std::string> ArgTexts(cScriptArgs& args, int first)
{
    std::vector<std::string> texts;
    // Arguments count from 1 and the last is included. When `first` is past the last argument the
    // list is empty, and the callers' loops do nothing.
    for (int i = first; i <= args.GetCount(); ++i)
        texts.push_back(args.GetString(i));
    return texts;
}

std::string PlaceText(const std::string& place)
{
    return place.empty() ? std::string() : " (" + place + ")";
}

std::string NoLocationText(const char* what, const std::string& name, const std::string& place)
{
    // The script file is shown in lower case while the name stays as written: 'Room_2' is followed
    // by "no script room_2.lua".
    return std::string(what) + " '" + name + "' (no scene description, no script " + LowerCase(name) + ".lua)" +
           PlaceText(place);
}

void CheckHandler(cScriptArgs& args, const std::string& handler)
{
    // The first dot divides the handler: "room.open.door" gives the location "room" and the
    // function "open.door". A handler with no dot is not checked at all.
    const size_t dot = handler.find('.');
    if (handler.empty() || dot == std::string::npos || !args.state)
        return;
    const std::string location = handler.substr(0, dot);
    const std::string function = handler.substr(dot + 1);
    // The calling script has run its text: its functions are all there.
    if (LowerCase(location) == LowerCase(args.state->GetName().GetString())) {
        // The location was compared without regard to case, but the function is looked up exactly
        // as written.
        if (!args.state->HasFunction(function))
            CF_LOG_ERROR("%s: the handler '%s' names no function '%s' of the script '%s': it will not run%s\n",
                         args.FunctionName(), handler.c_str(), function.c_str(), location.c_str(),
                         PlaceText(cScriptServer::CallerPlace()).c_str());
        return;
    }
    // For another location only its existence is tested, not the function, as the script at hand
    // is the caller's and not that location's.
    if (!cGameLocation::Exists(location))
        CF_LOG_ERROR("%s: %s: it will not run\n", args.FunctionName(),
                     NoLocationText("the handler names no location", location, cScriptServer::CallerPlace()).c_str());
}

void LogMissingSound(const std::string& name, const std::string& place)
{
    // Said once per name: a missing sound is asked for again on every
    // click.
    static std::set<std::string> gLogged;
    // The insert reports whether the name was new, so the test and the remembering are one step.
    if (gLogged.insert(name).second)
        CF_LOG_INFO("Sound: '%s' not found%s\n", name.c_str(), PlaceText(place).c_str());
}

void PlayScriptSound(cGame& game, const std::string& name)
{
    // The capture asks for the place when the script calls, not when the queued body runs, so the
    // log names the right script line.
    game.RunOnMainThread([name, place = cScriptServer::CallerPlace()] {
        cSndResourceHandle sound(name.c_str());
        if (!sound) {
            LogMissingSound(name, place);
            return;
        }
        cSnd::GetInstance()->GetEffects().Play(sound, false);
    });
}

void SetSavedObjectFlags(const char* function, const std::string& location, bool visible, bool on,
                         const std::vector<std::string>& objects)
{
    cGameProgress* store = cGameProgress::Current;
    if (!store || location.empty())
        return;
    // A misspelt name would be built once for nothing and its flags saved
    // under a name no location has.
    if (!cGameLocation::Exists(location)) {
        CF_LOG_ERROR("%s: nothing is recorded\n", NoLocationText((std::string(function) + ": no location").c_str(),
                                                                 location, cScriptServer::CallerPlace())
                                                      .c_str());
        return;
    }
    // The states are built before any flag is set, so the flags below land on top of the recorded
    // ones instead of being overwritten by them.
    if (!store->HasObjectStates(location))
        cGameLocation::RecordStates(location);
    // Taken after the check above because this lookup creates an entry for a location that has
    // none.
    cGameProgress::ObjectStateMap& states = store->objectStates[location];
    for (const std::string& name : objects) {
        // A name with no saved state gets a new one here; object names are not checked against the
        // location.
        cObjectState& state = states[name];
        (visible ? state.visible : state.enabled) = on;
    }
}
