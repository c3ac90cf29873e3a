#pragma once
// A game folder for the application base and the engine screens: a temp
// current folder to hold resource lists, a temp user-data root for the
// settings and profiles, a silent sound device and no system language.

#include "basic/source/win32/folders.h"
#include "basic/source/win32/win32_data.h"
#include "game_scene/source/game_scene.h"
#include "graphics/source/default/direct_graphics_text.h"
#include "resource_man/source/resource_manager.h"
#include "tests/sound/null_sound.h"
#include "tests/basic/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

class GameFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mSavedRoot = GetUserDataFolder();
        mSavedLanguage = cWin32Data::GetInstance()->GetLanguage();
        SetUserDataFolder(mUser.Str() + "/");
        // The sound service of every test of the program: silent.
        sound_test::GetNullSound();
        ASSERT_TRUE(PushFolder(mWork.Str()));
        mPushed = true;
    }
    void TearDown() override
    {
        // Boxes and cursors made from the lists hold their resources.
        cGameScene::GetInstance()->FlushQueue();
        cGameScene::GetInstance()->ClearCamera();
        // The configured fonts live in the lists' containers.
        cDirectGraphicsText::GetInstance()->ClearFonts();
        cResourceManager::GetInstance()->RemoveAllContainers();
        if (mPushed)
            PopFolder();
        SetUserDataFolder(mSavedRoot);
        cWin32Data::GetInstance()->SetLanguage(mSavedLanguage);
    }

    // A file below the current folder, its folders made on the way.
    void Write(const std::string& relative, const std::string& bytes)
    {
        const std::filesystem::path path = mWork.Path() / relative;
        std::filesystem::create_directories(path.parent_path());
        WriteWholeFile(path.string(), bytes);
    }
    std::string Read(const std::string& relative) const { return ReadWholeFile((mWork.Path() / relative).string()); }
    bool Exists(const std::string& relative) const { return std::filesystem::exists(mWork.Path() / relative); }
    std::filesystem::path UserFolder() const { return mUser.Path() / "quillbox" / "Copperfen_Manor"; }

    TempFolder mWork;
    TempFolder mUser;

private:
    std::string mSavedRoot;
    std::string mSavedLanguage;
    bool mPushed = false;
};
