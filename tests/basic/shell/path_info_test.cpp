/*
 * Checks how a Windows-style path is cut into folder, name and extension. The extension comes out
 * in lower case, while the stored full path keeps its case.
 */
#include "basic/source/win32/path_info.h"

#include <gtest/gtest.h>

namespace {

TEST(PathInfo, SplitsAtLastSeparatorAndDot)
{
    struct Case {
        const char* path;
        const char* folder;
        const char* name;
        const char* extension;
        const char* fileName;
    } cases[] = {
        {"a\\b\\c.TXT", "a\\b", "c", "txt", "c.txt"},
        {"c", "", "c", "", "c"},
        {"a.b\\c", "a.b", "c", "", "c"},
        {"x.tar.GZ", "", "x.tar", "gz", "x.tar.gz"},
        {"dir\\", "dir", "", "", ""},
        {".hidden", "", "", "hidden", ".hidden"},
        {"\\root.dat", "", "root", "dat", "root.dat"},
    };
    for (const Case& c : cases) {
        const cPathInfo info(c.path);
        EXPECT_EQ(info.fullPath, c.path);
        EXPECT_EQ(info.folder, c.folder) << c.path;
        EXPECT_EQ(info.name, c.name) << c.path;
        EXPECT_EQ(info.extension, c.extension) << c.path;
        EXPECT_EQ(info.FileName(), c.fileName) << c.path;
    }
}

TEST(PathInfo, OtherSeparatorAndReplacement)
{
    // The dot in b.c stays in the folder, because only a dot after the last separator starts an
    // extension.
    const cPathInfo slash("a/b.c/d.Ogg", "/");
    EXPECT_EQ(slash.folder, "a/b.c");
    EXPECT_EQ(slash.name, "d");
    EXPECT_EQ(slash.extension, "ogg");

    // The third argument is turned into the separator before the split, so fullPath holds the
    // rewritten text.
    const cPathInfo replaced("a/b\\c.x", "\\", "/");
    EXPECT_EQ(replaced.fullPath, "a\\b\\c.x");
    EXPECT_EQ(replaced.folder, "a\\b");
    EXPECT_EQ(replaced.name, "c");
}

} // namespace
