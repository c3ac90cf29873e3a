/*
 * Shows the player profiles in a fixed set of rows and runs the dialogs that create, select,
 * rename and delete them. The profile manager owns the data; the window keeps no copy, so
 * RefreshList has to run after a change to bring the rows back in step. Dialogs do not block here:
 * a method opens a box and returns, and the answer arrives later through a handler, which looks up
 * the current profile again. Delete and rename use one method for both halves, told apart by
 * whether a sender is passed.
 */
#include "game_scene/source/profile_window.h"

#include "basic/source/win32/log.h"
#include "basic/source/win32/text_helpers.h"
#include "game_scene/source/message_box.h"
#include "game_scene/source/profile_manager.h"
#include "game_scene/source/screen_helpers.h"

namespace {

const cNameId& OnCreateNewEvent()
{
    static const cNameId id("on_create_new");
    return id;
}

const cNameId& OnSelectEvent()
{
    static const cNameId id("on_select");
    return id;
}

// The name of the current profile, or null when there is none.
const std::u16string* CurrentName()
{
    // The result points at the string the profile's data returns by reference, so it must not be
    // used once that data is gone. Callers that delete or rename copy the name first.
    const cPersistentData* data = cProfileManager::GetInstance()->GetCurrentData();
    return data ? &data->GetProfileName() : nullptr;
}

// A row that was the chosen one before loses the mark; the rest get a
// property only when they are chosen.
void MarkChosen(cSceneObject* row, bool chosen)
{
    if (chosen || row->GetProperties().Find("menu_select").Get())
        WriteBoolProperty(row, "menu_select", chosen);
}

} // namespace

cProfileWindow::cProfileWindow(cNameId name, cSceneObject* parent) : cModalWindow(name, parent)
{
    // The description has to be applied before the lookups below, which search for the parts by
    // marker. Without a "profile" part mRows stays empty, and RefreshList then disables the create
    // button, since no count is below zero rows.
    ApplyOwnDescription(*this);
    if (cSceneObject* list = FindByMarker("profile"))
        list->GetChildList().CollectNumbered(mRows, "user_text_", 0);
    mCreate = FindByMarker("create");

    const cNameId onClick("on_click");
    for (cSceneObject* row : mRows)
        row->SetEventHandler(onClick, ScreenHandler(this, &cProfileWindow::OnRowClicked));
    SetChildHandler(cNameId("ok"), onClick, ScreenHandler(this, &cProfileWindow::Hide));
    SetChildHandler(cNameId("create"), onClick, ScreenHandler(this, &cProfileWindow::OpenCreatePrompt));
    SetChildHandler(cNameId("delete"), onClick, ScreenHandler(this, &cProfileWindow::OnDelete));
    SetChildHandler(cNameId("edit"), onClick, ScreenHandler(this, &cProfileWindow::OnRename));
}

cProfileWindow::~cProfileWindow() = default;

void cProfileWindow::Show()
{
    // The rows may be out of date by now: ShowCorrupted, for one, removes a profile without
    // refreshing while the window is hidden.
    cWindow::Show();
    RefreshList();
}

void cProfileWindow::RefreshList()
{
    const cProfileManager::ProfileMap& profiles = cProfileManager::GetInstance()->GetProfiles();
    const std::u16string* current = CurrentName();
    size_t row = 0;
    // Stops at whichever runs out first, profiles or rows. With 6 rows and 4 profiles, rows 0 to 3
    // are filled here and rows 4 and 5 are blanked below; with 8 profiles the last two in map
    // order get no row.
    for (auto it = profiles.begin(); it != profiles.end() && row < mRows.size(); ++it, ++row) {
        const std::string name = WideToUtf8(it->first);
        WriteTextProperty(mRows[row], "text", name);
        // OnRowClicked reads "id" back to learn which profile to select, so it has to convert back
        // to the map key.
        WriteTextProperty(mRows[row], "id", name);
        MarkChosen(mRows[row], current && *current == it->first);
        mRows[row]->SetEnabled(true);
    }
    for (; row < mRows.size(); ++row) {
        WriteTextProperty(mRows[row], "text", std::string());
        MarkChosen(mRows[row], false);
        mRows[row]->SetEnabled(false);
    }
    // With 6 rows the button is enabled up to 5 profiles and disabled from 6 on, so a profile made
    // through it has a row to appear in.
    if (mCreate)
        mCreate->SetEnabled(profiles.size() < mRows.size());
}

void cProfileWindow::OnRowClicked(cSceneObject* row)
{
    if (!row)
        return;
    cProfileManager* profiles = cProfileManager::GetInstance();
    // Selection comes first, so that handlers of "on_select" and the check below see the current
    // data as it is after the click. If that data asks for a reset, ShowCorrupted tells the player
    // and may delete the profile just chosen.
    profiles->SelectProfile(Utf8ToWide(ReadTextProperty(row, "id")));
    FireEvent(OnSelectEvent());
    if (const cPersistentData* data = profiles->GetCurrentData(); data && data->IsResetRequested())
        ShowCorrupted();
}

void cProfileWindow::OpenCreatePrompt()
{
    ShowTextEntryBox(ScreenText("create_profile_title"), ScreenText("create_profile_message"), std::u16string(),
                     ScreenHandler(this, &cProfileWindow::OnCreateAccepted),
                     ScreenHandler(this, &cProfileWindow::OnCreateClosed));
    FireEvent(OnSelectEvent());
}

void cProfileWindow::OnCreateAccepted(cSceneObject*)
{
    const std::u16string name = GetTextEntryText();
    cProfileManager* profiles = cProfileManager::GetInstance();
    // The name goes in as typed, but the profile is selected by its trimmed form, so the two must
    // name the same profile. The event goes out before that selection; a handler must not count on
    // the new profile being current yet.
    if (profiles->CreateProfile(name)) {
        FireEvent(OnCreateNewEvent());
        profiles->SelectProfile(TrimControlCharacters(name));
        RefreshList();
    } else if (TrimControlCharacters(name).empty()) {
        ReportRefusedName(ScreenText("empty_name_title"), ScreenText("empty_name_message"));
    } else {
        ReportRefusedName(std::u16string(), ScreenText("exists"));
    }
}

void cProfileWindow::ReportRefusedName(const std::u16string& title, const std::u16string& message)
{
    // With a current profile the box just closes. Without one its button leads back to the name
    // prompt, so a refused name cannot leave the player with neither a profile nor a prompt.
    const cFunctorRef again = CurrentName() ? cFunctorRef() : ScreenHandler(this, &cProfileWindow::OpenCreatePrompt);
    ShowOkBox(title, message, again);
}

void cProfileWindow::OnCreateClosed(cSceneObject*)
{
    // Closing the prompt while a profile is current changes nothing. Without one, a default
    // profile is made under the localized name, or "Player" if that text is empty.
    if (CurrentName())
        return;
    std::u16string name = ScreenText("default_player");
    if (name.empty())
        name = u"Player";
    cProfileManager* profiles = cProfileManager::GetInstance();
    // A default name the profile manager refuses makes nothing; the main
    // menu asks again.
    if (!profiles->CreateProfile(name))
        return;
    FireEvent(OnCreateNewEvent());
    profiles->SelectProfile(TrimControlCharacters(name));
    RefreshList();
}

void cProfileWindow::OnDelete(cSceneObject* sender)
{
    const std::u16string* current = CurrentName();
    if (!current)
        return;
    // A click passes the button as sender, so this half asks and returns. The yes answer calls the
    // method again with null and reaches the deletion below; the no answer has an empty handler
    // and changes nothing.
    if (sender) {
        ShowYesNoBox(ScreenText("delete_title"),
                     ScreenText("delete_message1") + *current + ScreenText("delete_message2"),
                     ScreenHandler(this, &cProfileWindow::OnDelete), cFunctorRef());
        return;
    }
    cProfileManager* profiles = cProfileManager::GetInstance();
    const std::u16string name = *current; // the data carrying it goes
    profiles->DeleteProfile(name);
    profiles->SaveDescription();
    RefreshList();
    // If no profile is current after the deletion, the player is asked for a new one at once.
    if (!CurrentName())
        OpenCreatePrompt();
}

void cProfileWindow::OnRename(cSceneObject* sender)
{
    const std::u16string* current = CurrentName();
    if (!current)
        return;
    // The click opens the prompt filled with the present name; accepting it calls this method
    // again with null, and the entered text is then read from the box.
    if (sender) {
        ShowTextEntryBox(ScreenText("rename_title"), ScreenText("rename_message"), *current,
                         ScreenHandler(this, &cProfileWindow::OnRename), cFunctorRef());
        return;
    }
    const std::u16string entered = GetTextEntryText();
    // An unchanged name ends here, with neither a rename nor a report that the name exists.
    if (entered == *current)
        return;
    cProfileManager* profiles = cProfileManager::GetInstance();
    // Copied because the rename may change the very string that current points to.
    const std::u16string old = *current;
    if (profiles->RenameProfile(old, entered)) {
        RefreshList();
        profiles->SaveDescription();
    } else {
        ShowOkBox(ScreenText("already_exists_title"), ScreenText("already_exists_message"), cFunctorRef());
    }
}

void cProfileWindow::ShowListRebuilt()
{
    ShowOkBox(ScreenText("profile_corrupted_title"), ScreenText("profile_list_rebuilt_message"), cFunctorRef());
}

void cProfileWindow::ShowCorrupted()
{
    ShowOkBox(ScreenText("profile_corrupted_title"), ScreenText("profile_corrupted_message"), cFunctorRef());
    cProfileManager* profiles = cProfileManager::GetInstance();
    cPersistentData* data = profiles->GetCurrentData();
    // Without a pending reset the message is all that happens, which lets this be called for
    // damage that costs no profile.
    if (!data || !data->IsResetRequested())
        return;
    // Cleared before the outcome is decided, so a kept profile is not reported and handled again
    // at its next selection.
    data->SetResetRequested(false);
    // A copy, because the name is still needed for the deletion, which takes the data with it. Do
    // not use data after DeleteProfile.
    const std::u16string name = data->GetProfileName();
    if (data->IsFileKept()) {
        // Its damaged bytes could not be copied aside: deleting the player
        // would delete them, so the player stays and the file with them.
        CF_LOG_ERROR("the player '%s' is kept, with the damaged save '%s'\n", WideToUtf8(name).c_str(),
                     data->GetFilePath().c_str());
        return;
    }
    CF_LOG_INFO("the player '%s' is removed: their save was damaged\n", WideToUtf8(name).c_str());
    profiles->DeleteProfile(name);
    profiles->SaveDescription();
    if (IsVisible())
        RefreshList();
}
