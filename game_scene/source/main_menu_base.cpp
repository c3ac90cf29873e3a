/*
 * Plays child windows one after another and hides itself when none are left. OpenWindow appends to
 * the queue, Show starts the first entry, and Update moves on once the front window is no longer
 * shown. The queue holds plain pointers to children that may already have deleted themselves, so
 * the click handling, Update and Show call PruneQueue before they touch the front entry.
 */
#include "game_scene/source/main_menu_base.h"

#include "game_scene/source/game_scene.h"
#include "game_scene/source/message_box.h"
#include "game_scene/source/resource_scene.h"
#include "graphics/source/directx/win32_input.h"

#include <algorithm>

cMainMenuBase::cMainMenuBase(cNameId name, cSceneObject* parent) : cModalWindow(name, nullptr)
{
    cGameScene::GetInstance()->QueueSetParent(this, parent, cFunctorRef());
    SetDeleteWhenHidden(true);
}

cMainMenuBase::~cMainMenuBase() = default;

void cMainMenuBase::PruneQueue()
{
    // The front entry is tested before the erase, because afterwards its loss could not be
    // noticed. Clearing mFrontShown lets Update show the new front. Entries are only compared with
    // the child list, not dereferenced, so a pointer to a deleted window does no harm here.
    const std::vector<cSceneObject*>& children = GetChildList().GetChildren();
    if (!mQueue.empty() && std::find(children.begin(), children.end(), mQueue.front()) == children.end())
        mFrontShown = false;
    mQueue.erase(
        std::remove_if(mQueue.begin(), mQueue.end(),
                       [&](cWindow* w) { return std::find(children.begin(), children.end(), w) == children.end(); }),
        mQueue.end());
}

bool cMainMenuBase::ProcessInput()
{
    if (cWin32Input::IsCreated()) {
        const cInputState& mouse = cWin32Input::GetInstance()->GetState(InputDeviceOfCode(kInputMousePrimary));
        const uint32_t key = InputKeyOfCode(kInputMousePrimary);
        // Down now and up in the previous state: a button held down skips one window, not one per
        // frame.
        if (mouse.current[key] != 0 && mouse.previous[key] == 0) {
            PruneQueue();
            if (!mQueue.empty())
                mQueue.front()->Hide();
            else
                Hide();
        }
    }
    return cWindow::ProcessInput();
}

void cMainMenuBase::Update(float dt)
{
    cWindow::Update(dt);
    PruneQueue();
    if (!mQueue.empty()) {
        if (IsMessageBoxShown())
            return;
        if (!mFrontShown) {
            // The one before went while a message box held the sequence.
            ShowFront();
            return;
        }
        if (mQueue.front()->IsShown())
            return;
        // Disappearing or hidden: it deletes itself once hidden.
        mQueue.erase(mQueue.begin());
        mFrontShown = false;
        if (!mQueue.empty())
            ShowFront();
    }
    // Reached in the same update that erased the last entry, so the sequence starts to hide
    // together with its last window.
    if (mQueue.empty() && GetState() == kWorking)
        Hide();
}

void cMainMenuBase::Show()
{
    cWindow::Show();
    SetState(kWorking);
    SetAnimationMissing(true);
    PruneQueue();
    if (!mQueue.empty())
        ShowFront();
    else
        Hide();
}

void cMainMenuBase::ShowFront()
{
    mQueue.front()->Show();
    mFrontShown = true;
}

void cMainMenuBase::Hide()
{
    // A repeated call while already disappearing stops here, so the event is not raised a second
    // time.
    if (!IsVisible() || (GetState() != kAppearing && GetState() != kWorking))
        return;
    cWindow::Hide();
    if (cFunctorRef handler = GetEventHandler(cNameId("on_main_menu")))
        handler->Invoke<void(cSceneObject*)>(this);
}

void cMainMenuBase::OpenWindow(cNameId name)
{
    // Checked before the window is made, so an unknown name leaves neither a child nor a queue
    // entry.
    cResourceHandle<cResourceScene> description(name);
    if (!description || !description->GetRoot())
        return;
    auto* window = new cWindow(name, this);
    mQueue.push_back(window);
    window->SetDeleteWhenHidden(true);
    window->SetWindowSound(name);
    window->ApplyDescription(*description->GetRoot());
}
