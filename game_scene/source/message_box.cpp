/*
 * Keeps one box of each kind and routes its answer to the handler given with the request.
 * CreateMessageBoxes has to run first to fill the box pointers. A request then checks that no box
 * is on screen, records its box as current, fills in texts and handlers and shows it. A button or
 * key leads to an answer method, which hides the box and then raises the event. The destructors
 * clear the globals that point to the dying box, so the rest of the code can rely on a null test.
 */
#include "game_scene/source/message_box.h"

#include "basic/source/win32/platform_answers.h"
#include "basic/source/win32/text_helpers.h"
#include "basic/source/win32/win32_data.h"
#include "game_scene/source/camera_object.h"
#include "game_scene/source/game_scene.h"
#include "game_scene/source/profile_manager.h"
#include "game_scene/source/resource_scene.h"
#include "game_scene/source/screen_helpers.h"
#include "graphics/source/directx/win32_input.h"

namespace {

constexpr int32_t kMessageBoxSort = 100;

// Each box clears its own entry when it goes, so a box deleted with the
// camera's children leaves no dangling pointer behind.
cOkWindow* gOkBox = nullptr;
cYesNoWindow* gYesNoBox = nullptr;
cTextEntryWindow* gTextEntryBox = nullptr;
// May still name a box that has been answered and hidden, so being set does not mean being on
// screen; IsMessageBoxShown tests both.
cMessageWindow* gCurrentBox = nullptr;

const std::u16string& EmptyWide()
{
    // A static object, so the reference returned by GetTextEntryText stays valid even when there
    // is no box.
    static const std::u16string empty;
    return empty;
}

// Down in this frame and up in the last one.
bool IsFreshPress(uint32_t code)
{
    return cWin32Input::IsCreated() && cWin32Input::GetInstance()->IsKeyPressed(code);
}

// Its own enabled flag and every ancestor's.
bool IsEnabledInEffect(const cSceneObject* object)
{
    // A button inside a disabled panel counts as disabled although its own flag is on. Null yields
    // true, so callers test the part for null first.
    for (; object; object = object->GetParent())
        if (!object->IsEnabled())
            return false;
    return true;
}

void SetText(cSceneObject* part, const std::u16string& text)
{
    if (part)
        part->GetProperties().SetString("text", WideToUtf8(text));
}

// The time spent before a question does not count in the next frame.
void ResetFrameClock()
{
    if (cWin32Data::IsCreated())
        cWin32Data::GetInstance()->ResetFrameTime();
}

} // namespace

cMessageWindow::cMessageWindow(cNameId name, cSceneObject* parent) : cModalWindow(name, parent)
{
    ApplyOwnDescription(*this);
    mTitle = GetChildList().FindByMarker(cNameId("title"));
    mMessage = GetChildList().FindByMarker(cNameId("message"));
}

cMessageWindow::~cMessageWindow()
{
    if (gCurrentBox == this)
        gCurrentBox = nullptr;
}

void cMessageWindow::SetTitle(const std::u16string& text)
{
    SetText(mTitle, text);
}

void cMessageWindow::SetMessage(const std::u16string& text)
{
    SetText(mMessage, text);
}

void cMessageWindow::Raise(cNameId event)
{
    // A copy: the handler may show a box again and replace itself.
    cFunctorRef handler = GetEventHandler(event);
    if (handler)
        handler->Invoke<void(cSceneObject*)>(nullptr);
}

cOkWindow::cOkWindow(cNameId name, cSceneObject* parent) : cMessageWindow(name, parent)
{
    BindButton("ok", this, &cOkWindow::OnOk);
}

cOkWindow::~cOkWindow()
{
    if (gOkBox == this)
        gOkBox = nullptr;
}

bool cOkWindow::ProcessInput()
{
    if (!MayAnswer())
        return true;
    if (IsFreshPress(kInputKeyEscape) || IsFreshPress(kInputKeyEnter)) {
        OnOk();
        return true;
    }
    // Other input is not taken, and unlike the text-entry box this one does not hand it to
    // cWindow::ProcessInput.
    return false;
}

void cOkWindow::OnOk()
{
    // Tested again because a button click calls this directly, without passing through the test in
    // ProcessInput.
    if (!MayAnswer())
        return;
    // Hidden before the event is raised: while this box still counted as shown, IsBoxFree would
    // refuse any box the handler asks for.
    Hide();
    Raise(cNameId("on_ok"));
}

cYesNoWindow::cYesNoWindow(cNameId name, cSceneObject* parent) : cMessageWindow(name, parent)
{
    BindButton("yes", this, &cYesNoWindow::OnYes);
    BindButton("no", this, &cYesNoWindow::OnNo);
}

cYesNoWindow::~cYesNoWindow()
{
    if (gYesNoBox == this)
        gYesNoBox = nullptr;
}

bool cYesNoWindow::ProcessInput()
{
    if (!MayAnswer())
        return true;
    if (IsFreshPress(kInputKeyEscape)) {
        OnNo();
        return true;
    }
    if (IsFreshPress(kInputKeyEnter)) {
        OnYes();
        return true;
    }
    return false;
}

void cYesNoWindow::OnYes()
{
    if (!MayAnswer())
        return;
    // The same order as in cOkWindow::OnOk. An "on_yes" handler can ask a second question at once,
    // which reuses this very box and replaces its handlers while the first one is still running.
    Hide();
    Raise(cNameId("on_yes"));
}

void cYesNoWindow::OnNo()
{
    if (!MayAnswer())
        return;
    Hide();
    Raise(cNameId("on_no"));
}

cTextEntryWindow::cTextEntryWindow(cNameId name, cSceneObject* parent) : cMessageWindow(name, parent)
{
    // Parts missing from the description stay null. Without "cancel" Escape does nothing, and
    // without "ok" Enter does nothing.
    mOk = GetChildList().FindByMarker(cNameId("ok"));
    mCancel = GetChildList().FindByMarker(cNameId("cancel"));
    mEditField = GetChildList().FindByMarker(cNameId("edit_field"));
    SetChildHandler(cNameId("edit_field"), cNameId("on_change"),
                    MakeMethodFunctor<void(cSceneObject*)>(this, &cTextEntryWindow::OnTextChanged));
    BindButton("ok", this, &cTextEntryWindow::OnAccept);
    BindButton("cancel", this, &cTextEntryWindow::OnClose);
}

cTextEntryWindow::~cTextEntryWindow()
{
    if (gTextEntryBox == this)
        gTextEntryBox = nullptr;
}

bool cTextEntryWindow::ProcessInput()
{
    if (!MayAnswer())
        return true;
    // Escape is the cancel button, as a yes/no box's is its no.
    if (mCancel && mCancel->IsVisible() && IsEnabledInEffect(mCancel) && IsFreshPress(kInputKeyEscape)) {
        OnClose();
        return true;
    }
    // OnTextChanged disables ok while the trimmed text is empty, so Enter cannot accept an empty
    // entry. Visibility is asked of the cancel button only.
    if (mOk && IsEnabledInEffect(mOk) && IsFreshPress(kInputKeyEnter)) {
        OnAccept();
        return true;
    }
    return cWindow::ProcessInput();
}

void cTextEntryWindow::SetEntryText(const std::u16string& text)
{
    SetText(mEditField, text);
    // An edit box raises "on_change" for this itself; a plain part does
    // not, and reading the text twice changes nothing.
    OnTextChanged();
}

void cTextEntryWindow::OnTextChanged()
{
    // The field keeps what was typed and mText holds the trimmed form. Text that trims to nothing
    // disables ok, and so does a missing edit field.
    mText = mEditField ? TrimControlCharacters(Utf8ToWide(mEditField->GetProperties().GetString("text")))
                       : std::u16string();
    if (mOk)
        mOk->SetEnabled(!mText.empty());
}

void cTextEntryWindow::OnAccept()
{
    if (!MayAnswer())
        return;
    // Hiding leaves mText alone, so the "on_accept" handler can still read the entry through
    // GetTextEntryText.
    Hide();
    Raise(cNameId("on_accept"));
    CloseSystemTextInput();
}

void cTextEntryWindow::OnClose()
{
    if (!MayAnswer())
        return;
    Hide();
    Raise(cNameId("on_close"));
    CloseSystemTextInput();
}

namespace {

template <class T>
T* CreateBox(const char* name)
{
    // Opened only to find out whether the description exists; the box applies it in its own
    // constructor. Without one the result is null, which the request functions check for.
    cResourceHandle<cResourceScene> description(name);
    if (!description || !description->GetRoot())
        return nullptr;
    T* box = new T(cNameId(name), nullptr);
    box->SetSort(kMessageBoxSort, true);
    cGameScene* scene = cGameScene::GetInstance();
    // A scene without a camera gets the box under its root instead.
    cSceneObject* parent = scene->GetCamera() ? static_cast<cSceneObject*>(scene->GetCamera()) : scene->GetRoot();
    scene->QueueSetParent(box, parent, cFunctorRef());
    return box;
}

// Whether a request may show a box now.
bool IsBoxFree()
{
    return !IsMessageBoxShown();
}

} // namespace

void CreateMessageBoxes()
{
    // The old boxes are forgotten here, not deleted. One that dies later leaves the new pointer
    // alone, because its destructor clears the entry only if it still names that box.
    gOkBox = nullptr;
    gYesNoBox = nullptr;
    gTextEntryBox = nullptr;
    gOkBox = CreateBox<cOkWindow>("window_ok");
    gYesNoBox = CreateBox<cYesNoWindow>("window_yn");
    gTextEntryBox = CreateBox<cTextEntryWindow>("window_create");
}

void ShowOkBox(const std::u16string& title, const std::u16string& message, const cFunctorRef& onOk)
{
    // When the box is missing or another is on screen, the request is lost and onOk is not called.
    if (IsBoxFree() && gOkBox) {
        gCurrentBox = gOkBox;
        gOkBox->SetTitle(title);
        gOkBox->SetMessage(message);
        gOkBox->SetEventHandler(cNameId("on_ok"), onOk);
        gOkBox->Show();
    }
    ResetFrameClock();
}

void ShowYesNoBox(const std::u16string& title, const std::u16string& message, const cFunctorRef& onYes,
                  const cFunctorRef& onNo)
{
    // Tested before IsBoxFree, so a missing box counts as an immediate yes even while another box
    // is on screen. An existing box that is not free drops the question, and neither handler runs.
    if (!gYesNoBox) {
        if (onYes) {
            cFunctorRef handler = onYes;
            handler->Invoke<void(cSceneObject*)>(nullptr);
        }
    } else if (IsBoxFree()) {
        gCurrentBox = gYesNoBox;
        gYesNoBox->SetTitle(title);
        gYesNoBox->SetMessage(message);
        gYesNoBox->SetEventHandler(cNameId("on_yes"), onYes);
        gYesNoBox->SetEventHandler(cNameId("on_no"), onNo);
        gYesNoBox->Show();
    }
    ResetFrameClock();
}

void ShowTextEntryBox(const std::u16string& title, const std::u16string& message, const std::u16string& text,
                      const cFunctorRef& onAccept, const cFunctorRef& onClose)
{
    if (IsBoxFree() && gTextEntryBox) {
        gCurrentBox = gTextEntryBox;
        gTextEntryBox->SetTitle(title);
        gTextEntryBox->SetMessage(message);
        // Set before the box appears, so ok is right from the start: an empty text opens the box
        // with ok disabled.
        gTextEntryBox->SetEntryText(text);
        gTextEntryBox->SetEventHandler(cNameId("on_accept"), onAccept);
        gTextEntryBox->SetEventHandler(cNameId("on_close"), onClose);
        gTextEntryBox->Show();
    }
    ResetFrameClock();
}

void CloseMessageBox()
{
    if (IsMessageBoxShown()) {
        // Hide raises none of the answer events here, so whoever asked gets no answer from a box
        // closed this way.
        gCurrentBox->Hide();
        gCurrentBox = nullptr;
    }
}

const std::u16string& GetTextEntryText()
{
    // The reference is to the box's own string, which changes with typing and goes with the box;
    // copy it to keep it.
    return gTextEntryBox ? gTextEntryBox->GetEntryText() : EmptyWide();
}

cMessageWindow* GetCurrentMessageBox()
{
    return gCurrentBox;
}

bool IsMessageBoxShown()
{
    // A box that is disappearing no longer counts as shown, so a new request is accepted before
    // the old box has fully gone.
    return gCurrentBox && gCurrentBox->IsShown();
}

cOkWindow* GetOkBox()
{
    return gOkBox;
}

cYesNoWindow* GetYesNoBox()
{
    return gYesNoBox;
}

cTextEntryWindow* GetTextEntryBox()
{
    return gTextEntryBox;
}
