#pragma once
// The engine screens over scripted input and the null sound service, with
// their scene descriptions made from XML text in the test.

#include "basic/source/text_manager.h"
#include "basic/source/win32/memory_stream.h"
#include "basic/source/win32/text_helpers.h"
#include "basic/source/xml/xml_document.h"
#include "basic/source/win32/folders.h"
#include "game_scene/source/message_box.h"
#include "game_scene/source/profile_manager.h"
#include "tests/basic/temp_folder.h"
#include "game_scene/source/resource_scene.h"
#include "widget_test_util.h"

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class ScreenTest : public WidgetTest {
protected:
    void TearDown() override
    {
        WidgetTest::TearDown();
        mDescriptions.clear();
        // The table outlives the test: each text goes back to what it was.
        for (auto it = mReplacedTexts.rbegin(); it != mReplacedTexts.rend(); ++it)
            cTextManager::GetInstance()->AddText(it->first.section, it->first.group, it->first.key, it->second);
        mReplacedTexts.clear();
    }

    // A scene description resource of that name holding the objects given
    // as XML elements (type key as the element name).
    void Describe(const char* name, const std::string& objects)
    {
        const std::string text =
            std::string("<resource name=\"") + name + "\" type=\"resource_scene\">" + objects + "</resource>";
        cMemoryStream stream;
        stream.Write(text.data(), uint32_t(text.size()));
        stream.Seek(0, cDataStream::kSeekBegin);
        cXmlDocument document(stream);
        auto description = std::make_unique<cResourceScene>(cNameId(name), nullptr);
        description->LoadDescription(document.root);
        mDescriptions.push_back(std::move(description));
    }

    // The three message boxes, under the camera.
    void MakeMessageBoxes()
    {
        const std::string parts = "<object name=\"t\" marker=\"title\"/><object name=\"m\" marker=\"message\"/>";
        Describe("window_ok", parts + "<button name=\"b\" marker=\"ok\"/>");
        Describe("window_yn", parts + "<button name=\"y\" marker=\"yes\"/><button name=\"n\" marker=\"no\"/>");
        Describe("window_create", parts +
                                      "<button name=\"b\" marker=\"ok\"/><editbox name=\"e\" marker=\"edit_field\"/>"
                                      "<button name=\"c\" marker=\"cancel\"/>");
        CreateMessageBoxes();
        mScene->FlushQueue();
    }
    // The shown text of a box part.
    static std::string PartText(cSceneObject* box, const char* marker)
    {
        cSceneObject* part = box ? box->FindByMarker(marker) : nullptr;
        return part ? part->GetProperties().Find("text").ToString() : "(none)";
    }
    // A text of the table under a one-part key.
    void SetText(const char* key, const std::u16string& text)
    {
        const cTextKey k(key);
        mReplacedTexts.emplace_back(k, cTextManager::GetInstance()->GetText(k));
        cTextManager::GetInstance()->AddText(k.section, k.group, k.key, text);
    }

    // What a player's click does to a part: its "on_click" handler runs.
    static void Click(cSceneObject* part)
    {
        ASSERT_NE(part, nullptr);
        part->FireEvent(cNameId("on_click"));
    }

private:
    std::vector<std::unique_ptr<cResourceScene>> mDescriptions;
    std::vector<std::pair<cTextKey, std::u16string>> mReplacedTexts;
};

// Save data that keeps nothing; a profile may be marked to read as
// damaged, which resets it on loading.
class cScreenTestData final : public cPersistentData {
public:
    void OnLoaded() override {}
    void OnSaved() override {}
    void Save(cDataStream& out) override { out.Write("ok", 2); }
    bool Load(cDataStream& in) override
    {
        char bytes[2] = {};
        in.Read(bytes, 2);
        if (bytes[0] == 'x')
            SetResetRequested(true);
        return true;
    }
    uint32_t GetSizeHint() override { return 16; }
    void ResetToDefaults() override {}
};

// The screens over a profile manager in a temp user folder, with the
// message boxes made.
class ProfileScreenTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        mSavedRoot = GetUserDataFolder();
        SetUserDataFolder(mUser.Str() + "/");
        StartProfiles();
        MakeMessageBoxes();
    }
    void TearDown() override
    {
        ScreenTest::TearDown();
        mProfiles->SetCheatMode(false); // the cheat field forces it for the run
        SetUserDataFolder(mSavedRoot);
    }
    void StartProfiles()
    {
        mProfiles->Initialize(
            "quillbox", "Copperfen_Manor", [] { return new cScreenTestData; }, nullptr, 11);
    }
    std::string Current() const
    {
        const cPersistentData* data = mProfiles->GetCurrentData();
        return data ? WideToUtf8(data->GetProfileName()) : "(none)";
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& [name, slot] : mProfiles->GetProfiles())
            names.push_back(WideToUtf8(name));
        return names;
    }
    std::filesystem::path SaveFolder() const { return mUser.Path() / "quillbox" / "Copperfen_Manor"; }
    // Makes the profile's slot file read as damaged at its next load.
    void Damage(const std::u16string& name)
    {
        WriteWholeFile((SaveFolder() / mProfiles->SlotFileOf(name)).string(), "xx");
    }
    static bool BoxShown(cSceneObject* box) { return box && static_cast<cWindow*>(box)->IsShown(); }

    cProfileManager* mProfiles = cProfileManager::GetInstance();
    TempFolder mUser;

private:
    std::string mSavedRoot;
};
