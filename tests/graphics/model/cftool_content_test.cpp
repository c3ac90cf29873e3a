// The content writers as a user runs them: descriptions in, files the
// engine's readers accept out.
#include <gtest/gtest.h>

#include "graphics/source/directx/gscene_file.h"
#include "graphics/source/directx/particles_file.h"
#include "tests/graphics/model/gscene_fixtures.h"
#include "tests/resource_man/resource_test_support.h"

namespace {

// Runs the tool on an XML description and reads the result back with ReadGSceneFile, so a change
// of format in only one of the two shows up here.
TEST(CftoolContent, GsceneWritesWhatTheReaderAccepts)
{
    TempFolder folder;
    WriteWholeFile(folder.File("anim.xml"), kAnimatedXml);
    std::string out, err;
    // A negative result means that the tool could not be run. It has to be sorted out before the
    // check for 0, or a build without the tool would fail instead of skipping.
    const int rc = RunCftool(folder, "gscene anim.xml anim.gscene", &out, &err);
    if (rc < 0)
        GTEST_SKIP() << "cftool is not built";
    ASSERT_EQ(rc, 0) << err;
    EXPECT_NE(out.find("3 items, 1 motions, 1 collision items"), std::string::npos) << out;
    const std::string bytes = ReadWholeFile(folder.File("anim.gscene"));
    cGSceneFileData data;
    std::string error;
    ASSERT_TRUE(ReadGSceneFile(bytes.data(), bytes.size(), data, &error)) << error;
    EXPECT_EQ(data.items.size(), 3u);

    // A bad description names its fault and writes nothing.
    WriteWholeFile(folder.File("bad.xml"), "<gscene><item name=\"a\"><quad/><indices>0 1</indices></item></gscene>");
    // Two indices are not a multiple of three. A refused description ends with exit code 1, and
    // the message must name the item.
    EXPECT_EQ(RunCftool(folder, "gscene bad.xml bad.gscene", &out, &err), 1);
    EXPECT_NE(err.find("item 'a': the indices do not make whole triangles"), std::string::npos) << err;
    // Even a partly written file would give bytes here.
    EXPECT_TRUE(ReadWholeFile(folder.File("bad.gscene")).empty());

    // The help states where the vertex data begin.
    ASSERT_EQ(RunCftool(folder, "gscene --help", &out, &err), 0);
    // The wording is matched literally, so a rewritten help text has to keep this formula.
    EXPECT_NE(out.find("P + element-table offset + 8 x element count"), std::string::npos) << out;
}

// The same round trip for particle effects, read back through a stream by ReadParticleEffects.
TEST(CftoolContent, EeWritesWhatTheReaderAccepts)
{
    TempFolder folder;
    WriteWholeFile(folder.File("fx.xml"),
                   "<particles><effect name=\"spark\"><emitter><layer samples=\"4\" duration=\"0\">"
                   "<emission sample=\"0\" min=\"3\" max=\"3\"/></layer></emitter></effect></particles>");
    std::string out, err;
    const int rc = RunCftool(folder, "ee fx.xml fx.ee", &out, &err);
    if (rc < 0)
        GTEST_SKIP() << "cftool is not built";
    ASSERT_EQ(rc, 0) << err;
    cMemoryStream in = StreamOf(ReadWholeFile(folder.File("fx.ee")));
    std::vector<cParticleEffectDesc> effects;
    ASSERT_TRUE(ReadParticleEffects(in, effects, nullptr));
    // Stops the test here if the count is wrong, since the lines below index the first effect.
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0].name, cNameId("spark"));
    // Follows the nesting of the XML, effect, emitter, layer, emission, down to the max of 3.
    EXPECT_EQ(effects[0].emitters[0].layers[0].emission[0].maxCount, 3u);

    WriteWholeFile(folder.File("bad.xml"),
                   "<particles><effect name=\"x\"><emitter><layer blend=\"9\"/></emitter></effect></particles>");
    // Blend mode 9 lies outside 0 to 4, so the tool refuses the description with exit code 1.
    EXPECT_EQ(RunCftool(folder, "ee bad.xml bad.ee", &out, &err), 1);
    EXPECT_NE(err.find("blend modes are 0 to 4"), std::string::npos) << err;
    ASSERT_EQ(RunCftool(folder, "ee --help", &out, &err), 0);
    EXPECT_NE(out.find("<particles>"), std::string::npos);
}

} // namespace
