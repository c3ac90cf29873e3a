/*
 * Plays the queued dialogues as a small state machine that Update steps once a frame. StartQueued
 * opens the speakers' windows and sets mAdvance, ShowNextLine shows a line and clears it, and
 * OnClick sets it again. After the last line EndDialogue takes the dialogue off the queue, and
 * CloseWindows then runs in each Update until the windows have moved out. mLines, mLastLineShown
 * and mSpeakerWindows together tell which step is next. The windows belong to the scene, so a
 * delete handler keeps dead pointers out of the map.
 */
#include "sources/dialogue/dialogue_manager.h"

#include "basic/source/functor.h"
#include "basic/source/win32/log.h"
#include "basic/source/win32/text_helpers.h"
#include "basic/source/xml/xml_document.h"
#include "game_scene/source/camera_object.h"
#include "game_scene/source/game_scene.h"
#include "game_scene/source/resource_scene.h"
#include "game_scene/source/screen_helpers.h"
#include "game_scene/source/window.h"
#include "graphics/source/directx/win32_input.h"
#include "resource_man/source/resource_handle.h"
#include "resource_man/source/xml_resource.h"
#include "sources/game.h"
#include "sources/game_progress.h"
#include "sources/input_codes.h"
#include "sources/game_text.h"

namespace {

constexpr int32_t kSpeakerSort = 20;

const cNameId& OnWindowDeleteEvent()
{
    static const cNameId id("on_delete");
    return id;
}

std::string NameOf(const cXmlNode* node)
{
    return GetXmlAttributeText(node, "name", std::string());
}

bool IsElement(const cXmlNode* node)
{
    // Text and comments carry no name of their own.
    return node->name.IsValid();
}

} // namespace

cDialogueManager::cDialogueManager()
{
    cResourceHandle<cXmlResource> resource("dialog");
    const cXmlDocument* document = resource ? resource->GetDocument() : nullptr;
    if (document) {
        for (const cXmlNode* location = document->root.firstChild; location; location = location->next) {
            if (!IsElement(location))
                continue;
            auto& dialogues = mDialogues[NameOf(location)];
            for (const cXmlNode* dialogue = location->firstChild; dialogue; dialogue = dialogue->next) {
                if (!IsElement(dialogue))
                    continue;
                // A name that occurs twice in a location adds to the same entry, so the lines of
                // both elements play one after the other.
                auto& lines = dialogues[NameOf(dialogue)];
                for (const cXmlNode* line = dialogue->firstChild; line; line = line->next)
                    if (IsElement(line))
                        lines.push_back({LowerCase(NameOf(line)), GetXmlAttributeText(line, "text", std::string())});
            }
        }
    }
    gCurrent = this;
}

cDialogueManager::~cDialogueManager()
{
    // The windows can outlive this object, and their handlers would still call into it.
    for (const auto& [speaker, window] : mSpeakerWindows)
        window->SetEventHandler(OnWindowDeleteEvent(), cFunctorRef());
    // A player built later has put itself in gCurrent and must stay there.
    if (gCurrent == this)
        gCurrent = nullptr;
}

bool cDialogueManager::HasDialogue(const std::string& location, const std::string& dialogue)
{
    const auto& dialogues = mDialogues[location];
    return dialogues.find(dialogue) != dialogues.end();
}

void cDialogueManager::OnClick()
{
    // A press while a line waits for its window, or while the windows leave, changes nothing:
    // mAdvance is still set then.
    if (!mSpeakerWindows.empty() && cWin32Input::GetInstance()->IsKeyPressed(kMouseLeft))
        mAdvance = true;
}

void cDialogueManager::Update(float)
{
    if (!mSpeakerWindows.empty() && mAdvance) {
        if (!mLines.empty()) {
            ShowNextLine();
        } else if (mLastLineShown) {
            EndDialogue();
        } else if (CloseWindows()) {
            if (cGame* game = cGame::GetGame())
                game->RaiseEvent("on_dialog_end");
        }
    }
    if (mSpeakerWindows.empty())
        StartQueued();
}

void cDialogueManager::ShowNextLine()
{
    const cLine line = mLines.front();
    auto it = mSpeakerWindows.find(line.speaker);
    if (it == mSpeakerWindows.end()) {
        // A speaker without a description has no window to speak in.
        CF_LOG_INFO("dialogue line of '%s' skipped: no window\n", line.speaker.c_str());
        // mAdvance stays set, so the next Update tries the following line without a press or, when
        // this was the last, ends the dialogue.
        mLines.erase(mLines.begin());
        mLastLineShown = mLines.empty();
        return;
    }
    cWindow* window = it->second;
    if (mCurrentSpeaker && mCurrentSpeaker != window && !IsObjectAnimationCurrent(mCurrentSpeaker, "dialogue_end"))
        mCurrentSpeaker->PlayAnimation(cNameId("dialogue_end"));
    mCurrentSpeaker = window;
    // The line stays in mLines and mAdvance stays set, so each Update tries again until the window
    // has moved in.
    if (IsObjectAnimationPlaying(window, "move_in"))
        return;
    WriteTextProperty(window->FindByMarker("message"), "text", line.text);
    // A speaker with several lines in a row keeps the running animation and only the text changes.
    if (!IsObjectAnimationCurrent(window, "dialogue_start")) {
        window->PlayAnimation(cNameId("dialogue_start"));
        SetGameCursor("dialog");
    }
    mLines.erase(mLines.begin());
    mAdvance = false;
    mLastLineShown = mLines.empty();
}

void cDialogueManager::EndDialogue()
{
    if (cGameProgress* store = cGameProgress::Current; store && !store->dialogueQueue.empty())
        store->dialogueQueue.pop_front();
    for (const auto& [speaker, window] : mSpeakerWindows)
        if (!IsObjectAnimationCurrent(window, "dialogue_end"))
            window->PlayAnimation(cNameId("dialogue_end"));
    ResetGameCursor();
    // With this cleared and mAdvance still set, the next Update goes on to CloseWindows; left
    // true, it would come back here and pop a second dialogue.
    mLastLineShown = false;
    mCurrentSpeaker = nullptr;
}

bool cDialogueManager::CloseWindows()
{
    for (auto it = mSpeakerWindows.begin(); it != mSpeakerWindows.end();) {
        cWindow* window = it->second;
        if (IsObjectAnimationCurrent(window, "dialogue_end"))
            window->PlayAnimation(cNameId("move_out"));
        // A window just told to move out stays in the map for a later Update; one whose move_out
        // is not playing any more is let go below.
        if (IsObjectAnimationPlaying(window, "move_out")) {
            ++it;
            continue;
        }
        // Hide may delete the window, and OnWindowDeleted would then erase the entry this loop's
        // iterator stands on.
        window->SetEventHandler(OnWindowDeleteEvent(), cFunctorRef());
        if (mCurrentSpeaker == window)
            mCurrentSpeaker = nullptr;
        window->Hide();
        it = mSpeakerWindows.erase(it);
    }
    return mSpeakerWindows.empty();
}

void cDialogueManager::StartQueued()
{
    cGameProgress* store = cGameProgress::Current;
    if (!store || store->dialogueQueue.empty())
        return;
    const std::string& location = mDialogueLocation.empty() ? store->currentLocation : mDialogueLocation;
    mLines.clear();
    // An unknown location or dialogue leaves mLines empty, which leads to the drop at the end.
    if (auto place = mDialogues.find(location); place != mDialogues.end())
        if (auto dialogue = place->second.find(store->dialogueQueue.front()); dialogue != place->second.end())
            mLines = dialogue->second;

    cSceneObject* camera = cGameScene::GetInstance()->GetCamera();
    for (const cLine& line : mLines) {
        if (mSpeakerWindows.count(line.speaker))
            continue;
        cResourceHandle<cResourceScene> scene(line.speaker.c_str());
        if (!scene || !scene->GetRoot())
            continue; // its lines are skipped as they come up
        auto* window = new cWindow(cNameId(line.speaker), camera);
        window->ApplyDescription(*scene->GetRoot());
        window->SetSort(kSpeakerSort, true);
        window->Show();
        window->SetDeleteWhenHidden(true);
        window->PlayAnimation(cNameId("move_in"));
        window->SetEventHandler(OnWindowDeleteEvent(),
                                MakeMethodFunctor<void(cSceneObject*)>(this, &cDialogueManager::OnWindowDeleted));
        mSpeakerWindows[line.speaker] = window;
    }
    // One speaker with a window is enough. Setting mAdvance brings up the first line without a
    // press.
    if (!mLines.empty() && !mSpeakerWindows.empty()) {
        mAdvance = true;
        mLastLineShown = false;
        return;
    }
    if (!mLines.empty()) {
        std::string speakers;
        // The quotes are part of the search, so 'ann' is not taken as listed because 'joann' is.
        for (const cLine& line : mLines)
            if (speakers.find("'" + line.speaker + "'") == std::string::npos)
                speakers += (speakers.empty() ? "'" : ", '") + line.speaker + "'";
        CF_LOG_INFO("dialogue '%s' dropped: none of its speakers (%s) has a window\n",
                    store->dialogueQueue.front().c_str(), speakers.c_str());
    }
    mLines.clear();
    // Taken off before the event, so a handler that queues another dialogue finds this one gone.
    store->dialogueQueue.pop_front();
    // A story that waits for the dialogue's end goes on, as after one that
    // is missing.
    if (cGame* game = cGame::GetGame())
        game->RaiseEvent("on_dialog_end");
}

// If this empties the map before the last line is dismissed, the dialogue is still at the front of
// the queue and the next Update starts it over.
void cDialogueManager::OnWindowDeleted(cSceneObject* window)
{
    for (auto it = mSpeakerWindows.begin(); it != mSpeakerWindows.end(); ++it)
        if (it->second == window) {
            mSpeakerWindows.erase(it);
            break;
        }
    if (mCurrentSpeaker == window)
        mCurrentSpeaker = nullptr;
}
