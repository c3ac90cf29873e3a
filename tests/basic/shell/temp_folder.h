/*
 * Lets tests read and write files by relative name under one root, which stays the current folder
 * from SetUp to TearDown.
 */
#pragma once
// A fresh temporary folder made current for the test and removed afterwards.

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "basic/source/win32/folders.h"
#include "tests/basic/temp_folder.h"

class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mRoot = mFolder.Path();
        ASSERT_TRUE(PushFolder(mFolder.Str()));
    }
    void TearDown() override { PopFolder(); }

    std::filesystem::path Path(const std::string& relative) const { return mRoot / relative; }

    void WriteFile(const std::string& relative, const std::string& bytes) const
    {
        // Backslashes become slashes so that parent_path finds the folders on hosts where a
        // backslash is an ordinary character.
        std::string native = relative;
        for (char& c : native)
            c = c == '\\' ? '/' : c;
        std::filesystem::create_directories(Path(native).parent_path());
        WriteWholeFile(Path(native).string(), bytes);
    }
    std::string ReadFile(const std::string& relative) const { return ReadWholeFile(Path(relative).string()); }

    // Destroyed after TearDown, so the folder is popped before it goes.
    TempFolder mFolder;
    std::filesystem::path mRoot;
};
