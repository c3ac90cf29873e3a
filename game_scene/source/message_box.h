#pragma once

#include "basic/source/functor.h"
#include "game_scene/source/window.h"

#include <string>

// The engine's three message boxes, each a modal window built from the
// scene description of its own name: "window_ok", "window_yn" and
// "window_create". They are made once, live under the scene's camera object
// and are shown by the functions below; at most one is on screen at a time.
// Handlers are invoked as void(cSceneObject*) with null, whether a button or
// a key answered. A box answers once: while it disappears it takes the
// input, so neither keys nor its buttons answer again. Main thread only.

// What the three boxes share: the title and message parts and raising an
// event to its handler.
class cMessageWindow : public cModalWindow {
public:
    // Applies the description of the same name and finds "title" and
    // "message" by marker.
    cMessageWindow(cNameId name, cSceneObject* parent);
    ~cMessageWindow() override;

    // UTF-8 into the part's "text" property; a missing part is skipped.
    void SetTitle(const std::u16string& text);
    void SetMessage(const std::u16string& text);

protected:
    // Invokes the event's handler, when one is set, with null.
    void Raise(cNameId event);
    // Binds the part's "on_click" to a method of the box.
    template <class T>
    void BindButton(const char* marker, T* box, void (T::*method)())
    {
        SetChildHandler(cNameId(marker), cNameId("on_click"), MakeMethodFunctor<void(cSceneObject*)>(box, method));
    }
    // The box is on screen and may answer.
    bool MayAnswer() const { return IsShown(); }

private:
    cSceneObject* mTitle = nullptr;
    cSceneObject* mMessage = nullptr;
};

// "window_ok": parts "title", "message", "ok"; event "on_ok".
class cOkWindow : public cMessageWindow {
public:
    cOkWindow(cNameId name, cSceneObject* parent);
    ~cOkWindow() override;
    // A fresh Escape or Enter answers.
    bool ProcessInput() override;
    void OnOk();
};

// "window_yn": parts "title", "message", "yes", "no"; events "on_yes",
// "on_no".
class cYesNoWindow : public cMessageWindow {
public:
    cYesNoWindow(cNameId name, cSceneObject* parent);
    ~cYesNoWindow() override;
    // A fresh Escape answers no; otherwise a fresh Enter answers yes.
    bool ProcessInput() override;
    void OnYes();
    void OnNo();
};

// "window_create": parts "title", "message", "ok", "edit_field" (an edit
// box), "cancel"; events "on_accept", "on_close".
class cTextEntryWindow : public cMessageWindow {
public:
    cTextEntryWindow(cNameId name, cSceneObject* parent);
    ~cTextEntryWindow() override;
    // A fresh Escape closes while the cancel button is shown and enabled in
    // effect; otherwise a fresh Enter accepts while the ok button is.
    bool ProcessInput() override;
    // Into the edit field's "text"; the entered text and the ok button
    // follow at once.
    void SetEntryText(const std::u16string& text);
    // The trimmed text of the edit field.
    const std::u16string& GetEntryText() const { return mText; }
    void OnTextChanged();
    void OnAccept();
    void OnClose();

private:
    cSceneObject* mOk = nullptr;
    cSceneObject* mCancel = nullptr;
    cSceneObject* mEditField = nullptr;
    std::u16string mText;
};

// Makes the boxes whose descriptions exist, sort key 100 for their whole
// subtree, queued under the scene's camera object.
void CreateMessageBoxes();
// A request while a box is on screen is dropped; the frame clock restarts
// in every case.
void ShowOkBox(const std::u16string& title, const std::u16string& message, const cFunctorRef& onOk);
// Without a yes/no box, "on_yes" is invoked at once.
void ShowYesNoBox(const std::u16string& title, const std::u16string& message, const cFunctorRef& onYes,
                  const cFunctorRef& onNo);
void ShowTextEntryBox(const std::u16string& title, const std::u16string& message, const std::u16string& text,
                      const cFunctorRef& onAccept, const cFunctorRef& onClose);
// Hides the current box when it is on screen.
void CloseMessageBox();
// The trimmed text last entered in the text-entry box.
const std::u16string& GetTextEntryText();

// The box last shown (null before the first); on screen when it is shown.
cMessageWindow* GetCurrentMessageBox();
bool IsMessageBoxShown();
cOkWindow* GetOkBox();
cYesNoWindow* GetYesNoBox();
cTextEntryWindow* GetTextEntryBox();
