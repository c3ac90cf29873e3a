/*
 * Checks the scene description in each form it takes: XML text, the cSceneDescription tree, the
 * flat tables and the binary bytes written from them. Menu text is parsed into a tree, written to
 * binary, read back and turned into XML again, and the results are compared with what went in.
 * Other tests hand the readers damaged tables, cut bytes and overly deep nesting, and expect a
 * refusal. The last two load the binary form through cResourceScene, first from bytes in memory
 * and then from a pack file on disk.
 */
#include "basic/source/property_values.h"
#include "basic/source/win32/memory_stream.h"
#include "basic/source/xml/xml_document.h"
#include "game_scene/source/resource_scene.h"
#include "game_scene/source/scene_description.h"
#include "game_scene/source/scene_flat_form.h"
#include "resource_man/source/data_accessor.h"
#include "resource_man/source/resource_handle.h"
#include "resource_man/source/resource_manager.h"
#include "tests/resource_man/resource_test_support.h"

#include "model_fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

namespace {

// The description below a "resource" element given as text.
cSceneDescription Parse(const std::string& objects)
{
    // The wrapper lets a test pass several sibling elements at once. The reader's result is
    // dropped here, so a refusal shows up only in the returned tree.
    cMemoryStream stream = StreamOf("<resource>" + objects + "</resource>");
    cXmlDocument document(stream);
    cSceneDescription root;
    ReadSceneDescriptionXml(document.root, root);
    return root;
}

std::string MenuText()
{
    // The raw text is kept separate from the parsed form because the round trip compares against
    // it byte for byte.
    return ReadFile(std::string(CF_TEST_DATA_DIR) + "/scenes/menu.resource");
}

// Parses the file anew on each call, so a test may change its tree without affecting another.
cSceneDescription MenuDescription()
{
    cMemoryStream stream = StreamOf(MenuText());
    cXmlDocument document(stream);
    cSceneDescription root;
    ReadSceneDescriptionXml(document.root, root);
    return root;
}

} // namespace

TEST(SceneDescriptionXml, AttributesAndAnimations)
{
    const cSceneDescription root = MenuDescription();
    // The size is asserted, not just expected, because the lines below index into the children and
    // would read past the end.
    ASSERT_EQ(root.children.size(), 2u);
    const cSceneDescription& panel = root.children[0];
    EXPECT_EQ(panel.type, cNameId("object"));
    EXPECT_EQ(panel.marker, cNameId("panel"));
    EXPECT_EQ(panel.matrix(1, 1), 2.0f);
    EXPECT_EQ(panel.matrix.GetTranslation(), cVector3(100, 50, 10));
    EXPECT_EQ(panel.color, (cColor{1, 0.5f, 1, 1}));
    ASSERT_EQ(panel.durations.size(), 1u);
    EXPECT_EQ(panel.durations[0], (cSceneDuration{cNameId("appear"), 2.5f}));
    ASSERT_EQ(panel.loops.size(), 2u);
    EXPECT_EQ(panel.loops[1], (cSceneLoop{cNameId("idle"), false}));
    ASSERT_EQ(panel.properties.size(), 1u);
    EXPECT_EQ(panel.properties[0], (cSceneProperty{cNameId("sort"), "3"}));
    const cSceneDescription& button = panel.children[0];
    // Bit 1 is visible and bit 4 is enabled, so 1 is a visible but disabled object.
    EXPECT_EQ(button.flags, 1u);
    ASSERT_EQ(button.references.size(), 1u);
    EXPECT_EQ(button.references[0],
              (cSceneReference{cNameId("collision"), cNameId("panel_model"), cNameId("button_box")}));
    EXPECT_EQ(panel.children[1].children[0].references[0].item, kNameDefault);
    EXPECT_EQ(panel.children[1].flags, 4u);
}

TEST(SceneDescriptionXml, MarkerAndFlagTexts)
{
    // Both flags start set, giving 1 + 4 = 5, and an attribute that is present keeps its bit only
    // for "true" or "1". The match is exact: "TRUE", "yes" and an empty value clear it, so
    // enabled="yes" leaves 1. A marker of "*" stands for the object's own name and gives no marker
    // when the object has none.
    const struct {
        const char* element;
        uint32_t flags;
        int32_t marker; // 0: the name "n"; -1: none
    } cases[] = {
        {"<object name=\"n\" marker=\"*\"/>", 5, 0},
        {"<object marker=\"*\"/>", 5, -1},
        {"<object visible=\"true\" enabled=\"1\"/>", 5, -1},
        {"<object visible=\"false\"/>", 4, -1},
        {"<object visible=\"0\"/>", 4, -1},
        {"<object visible=\"no\"/>", 4, -1},
        {"<object visible=\"\"/>", 4, -1},
        {"<object visible=\"TRUE\"/>", 4, -1},
        {"<object enabled=\"yes\"/>", 1, -1},
    };
    for (const auto& c : cases) {
        const cSceneDescription root = Parse(c.element);
        ASSERT_EQ(root.children.size(), 1u) << c.element;
        EXPECT_EQ(root.children[0].flags, c.flags) << c.element;
        EXPECT_EQ(root.children[0].marker, c.marker == 0 ? cNameId("n") : cNameId()) << c.element;
    }
}

TEST(SceneDescriptionXml, NumbersThatDoNotScanKeepTheirDefaults)
{
    // The matrix text holds three numbers per row, so the fifth one, 3, lands on (1, 1). Scanning
    // stops at "x", and what follows keeps the identity's values. The color likewise takes 0.5 and
    // leaves its other parts at 1.
    const cSceneDescription root = Parse("<object local=\"2 0 0 0 3 x\" color=\"0.5 oops\"/>"
                                         "<animation name=\"a\" speed=\"\"/>");
    const cSceneDescription& object = root.children[0];
    EXPECT_EQ(object.matrix(0, 0), 2.0f);
    EXPECT_EQ(object.matrix(1, 1), 3.0f);
    EXPECT_EQ(object.matrix(2, 2), 1.0f);
    EXPECT_EQ(object.matrix(3, 3), 1.0f);
    EXPECT_EQ(object.color, (cColor{0.5f, 1, 1, 1}));
    // A top-level "animation" is an object of that type.
    EXPECT_EQ(root.children[1].type, cNameId("animation"));
    EXPECT_TRUE(root.children[1].durations.empty());
}

TEST(SceneDescriptionBinary, XmlToBinaryToXmlIsByteExact)
{
    const std::string original = MenuText();
    const cSceneDescription parsed = MenuDescription();

    cMemoryStream binary;
    WriteSceneBinary(binary, parsed);
    // Writing leaves the stream at its end, so it has to be rewound before the reader starts.
    binary.Seek(0, cDataStream::kSeekBegin);
    cSceneDescription back;
    std::string error;
    ASSERT_TRUE(ReadSceneBinary(binary, back, &error)) << error;

    // Names that were -1 come back as the empty name.
    EXPECT_EQ(back.name, cNameId(""));
    EXPECT_EQ(back.children[0].children.size(), 2u);
    EXPECT_EQ(back.children[0].durations, parsed.children[0].durations);

    // The description covers what lies below the resource element, so the element's own name and
    // type are put back by hand before the whole document is compared.
    cXmlDocument document("resource");
    document.root.AddAttribute(kNameName)->text = "menu";
    document.root.AddAttribute(kNameType)->text = "resource_scene";
    WriteSceneDescriptionXml(document.root, back);
    cMemoryStream text;
    document.Save(text);
    EXPECT_EQ(BytesOf(text), original);
}

TEST(SceneDescriptionBinary, SharedTextsAndPairsAreStoredOnce)
{
    cSceneFlatForm form;
    FlattenRoot(form, MenuDescription());
    // The root has a record too: it, its two children, the panel's two children and one grandchild
    // of the panel make six.
    EXPECT_EQ(form.records.size(), 6u);
    EXPECT_EQ(form.texts, (std::vector<std::string>{"3", "Play"}));
    EXPECT_EQ(form.properties.size(), 3u);

    // Three references name the same target "m.i": it is stored as one target pair, while each
    // reference keeps an entry of its own.
    const cSceneDescription twice = Parse("<object model=\"m.i\"/><object model=\"m.i\" collision=\"m.i\"/>");
    cSceneFlatForm pairs;
    FlattenRoot(pairs, twice);
    EXPECT_EQ(pairs.targets.size(), 1u);
    EXPECT_EQ(pairs.references.size(), 3u);
    // Record 0 is the root; its children form one block after it.
    EXPECT_EQ(pairs.records[0].children.first, 1u);
    // Ranges are half open, so first 1 and end 3 cover records 1 and 2.
    EXPECT_EQ(pairs.records[0].children.end, 3u);
}

TEST(SceneDescriptionBinary, CorruptFormsAreRefused)
{
    cSceneFlatForm good;
    FlattenRoot(good, MenuDescription());
    // Each entry breaks one field of a good form. In that form record 1 is the panel, whose
    // children are records 3 and 4. Indices are tried at the first value past a table, such as
    // names.size() or text 2 where only texts 0 and 1 exist, as well as far beyond it.
    const std::function<void(cSceneFlatForm&)> faults[] = {
        [](cSceneFlatForm& f) { f.records[1].name = uint32_t(f.names.size()); },
        [](cSceneFlatForm& f) { f.records[2].type = 0xffffffffu; },
        [](cSceneFlatForm& f) {
            f.records[1].children = {0, 2};
        }, // before itself
        [](cSceneFlatForm& f) {
            f.records[1].children = {3, 40};
        }, // past the table
        [](cSceneFlatForm& f) {
            f.records[2].children = {3, 4};
        }, // record 3 has a parent already
        [](cSceneFlatForm& f) {
            f.records[1].children = {4, 3};
        }, // reversed range
        [](cSceneFlatForm& f) {
            // The table holds three properties, so an end of 9 runs past it.
            f.records[1].properties = {0, 9};
        },
        [](cSceneFlatForm& f) { f.records[1].durations.end = 5; },
        [](cSceneFlatForm& f) { f.records[1].loops.first = 7; },
        [](cSceneFlatForm& f) {
            f.records[1].references = {1, 4};
        },
        [](cSceneFlatForm& f) { f.references[0].second = 9; },
        [](cSceneFlatForm& f) { f.targets[0].first = 999; },
        [](cSceneFlatForm& f) { f.properties[0].second = 2; },
        [](cSceneFlatForm& f) { f.durations[0].first = 999; },
        [](cSceneFlatForm& f) { f.loops[0].first = 999; },
    };
    for (size_t i = 0; i < std::size(faults); ++i) {
        // A fresh copy for each round, so that a refusal can come only from the one fault applied
        // to it.
        cSceneFlatForm form = good;
        faults[i](form);
        cMemoryStream bytes;
        // The flat writer puts the tables out as they are, faults included, which leaves the
        // checking to the reader.
        WriteSceneFlatForm(bytes, form);
        bytes.Seek(0, cDataStream::kSeekBegin);
        cSceneDescription root;
        std::string error;
        EXPECT_FALSE(ReadSceneBinary(bytes, root, &error)) << "fault " << i;
        EXPECT_FALSE(error.empty());
    }

    // Every cut of a good form is refused.
    cMemoryStream whole;
    WriteSceneFlatForm(whole, good);
    const std::string bytes = BytesOf(whole);
    // Runs from no bytes at all to one byte short. The full length is left out because that form
    // is valid.
    for (size_t length = 0; length < bytes.size(); ++length) {
        cMemoryStream cut = StreamOf(bytes.substr(0, length));
        cSceneDescription root;
        ASSERT_FALSE(ReadSceneBinary(cut, root, nullptr)) << "length " << length;
    }

    // A record count far beyond the bytes is refused without allocating it.
    cSceneFlatForm empty;
    cMemoryStream huge;
    WriteSceneFlatForm(huge, empty);
    // With no records after it, the record count is the last four bytes of an empty form. They are
    // overwritten with 0x0fffffff, low byte first, which is about 268 million records.
    huge.Seek(-4, cDataStream::kSeekEnd);
    const unsigned char count[4] = {0xff, 0xff, 0xff, 0x0f};
    huge.Write(count, 4);
    huge.Seek(0, cDataStream::kSeekBegin);
    cSceneDescription root;
    EXPECT_FALSE(ReadSceneBinary(huge, root, nullptr));
}

TEST(SceneDescriptionBinary, DeepChainsAreRefused)
{
    cSceneFlatForm form;
    form.names = {cNameId("x")};
    // Builds a chain in which record i has the single child i + 1 and the last has none. The root
    // is not counted as a level, so kMaxSceneDepth + 2 records nest one level too deep.
    form.records.resize(kMaxSceneDepth + 2);
    for (uint32_t i = 0; i + 1 < form.records.size(); ++i)
        form.records[i].children = {i + 1, i + 2};
    cMemoryStream bytes;
    WriteSceneFlatForm(bytes, form);
    bytes.Seek(0, cDataStream::kSeekBegin);
    cSceneDescription root;
    std::string error;
    EXPECT_FALSE(ReadSceneBinary(bytes, root, &error));
    // The exact text matters: it shows that the depth was the reason and not a bad child range.
    EXPECT_EQ(error, "scene nested too deeply");

    form.records.resize(kMaxSceneDepth + 1);
    // After the shrink the new last record still points at the one just removed. Without this
    // reset the form would be refused for its range, not accepted at the greatest depth.
    form.records.back().children = {};
    cMemoryStream fits;
    WriteSceneFlatForm(fits, form);
    fits.Seek(0, cDataStream::kSeekBegin);
    EXPECT_TRUE(ReadSceneBinary(fits, root, &error)) << error;
}

TEST(SceneDescriptionXml, DeepNestingIsRefusedAsInTheBinaryForm)
{
    // Thousands of levels would overflow the stack of the recursive reader.
    auto nested = [](uint32_t levels) {
        std::string text;
        for (uint32_t i = 0; i < levels; ++i)
            text += "<object>";
        for (uint32_t i = 0; i < levels; ++i)
            text += "</object>";
        return text;
    };
    // The first value is the smallest depth that must be refused, the second one far beyond it.
    for (uint32_t levels : {kMaxSceneDepth + 1, uint32_t(5000)}) {
        cMemoryStream stream = StreamOf("<resource>" + nested(levels) + "</resource>");
        cXmlDocument document(stream);
        cSceneDescription root;
        EXPECT_FALSE(ReadSceneDescriptionXml(document.root, root)) << levels;
        // A refused description leaves no partly read children behind.
        EXPECT_TRUE(root.children.empty()) << levels;
    }
    cSceneDescription fits = Parse(nested(kMaxSceneDepth));
    uint32_t depth = 0;
    // Follows the first child down and counts steps, not nodes, so the root adds nothing and the
    // count equals the number of nested elements.
    for (const cSceneDescription* d = &fits; !d->children.empty(); d = &d->children.front())
        ++depth;
    EXPECT_EQ(depth, kMaxSceneDepth);
}

TEST(ResourceScene, LoadsTheBinaryFormAndRefusesNoneOrBadBytes)
{
    cMemoryStream binary;
    WriteSceneBinary(binary, MenuDescription());
    cResourceScene good(cNameId("scene_test_good"), std::make_unique<cBytesDataAccessor>(BytesOf(binary)));
    EXPECT_TRUE(good.Load());
    ASSERT_NE(good.GetRoot(), nullptr);
    EXPECT_EQ(good.GetRoot()->children.size(), 2u);
    cMemoryStream saved;
    good.Save(saved);
    // Loading and saving again must reproduce the same bytes.
    EXPECT_EQ(BytesOf(saved), BytesOf(binary));
    good.Unload();
    EXPECT_EQ(good.GetRoot(), nullptr);

    cResourceScene empty(cNameId("scene_test_empty"), std::make_unique<cBytesDataAccessor>(""));
    EXPECT_FALSE(empty.Load());
    EXPECT_EQ(empty.GetRoot(), nullptr);

    // Losing just the last three bytes is enough to fail the load, and no partial root remains.
    cResourceScene cut(cNameId("scene_test_cut"),
                       std::make_unique<cBytesDataAccessor>(BytesOf(binary).substr(0, binary.GetSize() - 3)));
    EXPECT_FALSE(cut.Load());
    EXPECT_EQ(cut.GetRoot(), nullptr);

    // Made from a description: kept over unload, saved in binary form.
    cMemoryStream text = StreamOf(MenuText());
    cXmlDocument document(text);
    // There is no accessor to load from again, so the description could not be recovered if
    // unloading dropped it.
    cResourceScene described(cNameId("scene_test_described"), nullptr);
    described.LoadDescription(document.root);
    described.Unload();
    ASSERT_NE(described.GetRoot(), nullptr);
    cMemoryStream written;
    described.Save(written);
    EXPECT_EQ(BytesOf(written), BytesOf(binary));
}

TEST(ResourceScene, ReadBackFromAPack)
{
    cGameScene::GetInstance(); // registers the description kind
    cResourceManager* manager = cResourceManager::Acquire();
    const std::string folder = std::string(CF_TEST_DATA_DIR) + "/scenes";
    ASSERT_TRUE(manager->AddContainer(folder));
    cMemoryStream pack;
    ASSERT_TRUE(manager->SavePack(folder, pack));
    // The folder is taken out again so that "menu" can be found only through the pack added below.
    manager->RemoveContainer(folder);
    const std::string packPath = ::testing::TempDir() + "scene_test_menu.pack";
    {
        // The inner scope closes the file, which flushes it, before the manager opens it. Binary
        // mode keeps Windows from altering newline bytes.
        std::ofstream out(packPath, std::ios::binary);
        out.write(pack.GetData(), pack.GetSize());
    }
    ASSERT_TRUE(manager->AddContainer(packPath));
    {
        // The handle lives in its own scope so that it is gone before the container behind it is
        // removed.
        cResourceHandle<cResourceScene> scene("menu");
        ASSERT_TRUE(scene);
        ASSERT_NE(scene->GetRoot(), nullptr);
        // Both trees are compared by their binary form, which covers the whole tree in one check.
        cMemoryStream expected, got;
        WriteSceneBinary(expected, MenuDescription());
        WriteSceneBinary(got, *scene->GetRoot());
        EXPECT_EQ(BytesOf(got), BytesOf(expected));
    }
    manager->RemoveContainer(packPath);
    std::remove(packPath.c_str());
}
