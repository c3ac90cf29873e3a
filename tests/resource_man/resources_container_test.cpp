/*
 * Opens folders and files made in a temporary folder as containers of the shared resource manager,
 * then checks which resources they yield, what is logged and what is listed as left out. The
 * manager outlives each test, so the fixture remembers the opened paths and removes their
 * containers afterwards. A log capture collects only while it lives, so tests create it just
 * before the step whose entries they count.
 */
#include "basic/source/xml/xml_document.h"
#include "resource_man/source/data_accessor_resource.h"
#include "resource_man/source/resource_handle.h"
#include "resource_man/source/resources_container.h"
#include "resource_man/source/texts_resource.h"
#include "resource_man/source/xml_resource.h"
#include "tests/resource_man/resource_test_support.h"
#include "tests/support/other_user.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

namespace fs = std::filesystem;

// A test that adds a container without Open has to put the path into mOpened itself, or the
// container stays in the manager for the tests that follow.
class ContainerTest : public ::testing::Test {
protected:
    // Once for the suite is enough, as registrations stay in the shared manager. Mapping "png" to
    // the probe kind lets a test open Hero.PNG without a real picture.
    static void SetUpTestSuite()
    {
        cProbeResource::Install();
        Manager().RegisterExtension("png", cProbeResource::TypeKey());
    }
    static cResourceManager& Manager() { return *cResourceManager::Acquire(); }

    void TearDown() override
    {
        // A test may have removed its container already; the manager then merely returns false for
        // the unknown key. This runs before mFolder is destroyed, so the files still exist.
        for (const std::string& path : mOpened)
            Manager().RemoveContainer(path);
    }

    // The lookup goes by the last path component. If a container with the same key is already
    // open, the result is that older one, not one for this path.
    cResourcesContainer* Open(const std::string& path)
    {
        mOpened.push_back(path);
        Manager().AddContainer(path);
        return Manager().FindContainer(path);
    }

    // Keeps the container's own order, so comparing the result also checks the order of the scan.
    static std::vector<std::string> Names(const cResourcesContainer& container)
    {
        std::vector<std::string> names;
        for (const auto& resource : container.GetResources())
            names.push_back(resource->GetName().GetString());
        return names;
    }

    TempFolder mFolder;
    std::vector<std::string> mOpened;
};

TEST_F(ContainerTest, SubFoldersComeFirstAndSvnFoldersAreSkipped)
{
    const fs::path root = mFolder.Path() / "scan_order";
    WriteFileAt(root / "m_file.probe", "");
    WriteFileAt(root / "b_sub" / "b_inner.probe", "");
    WriteFileAt(root / "b_sub" / "a_deeper" / "deep.probe", "");
    WriteFileAt(root / "A_sub" / "a_inner.probe", "");
    WriteFileAt(root / ".svn" / "hidden.probe", "");
    WriteFileAt(root / "b_sub" / ".svn" / "hidden2.probe", "");
    WriteFileAt(root / "b_sub" / ".SVN" / "upper.probe", ""); // only the exact name is skipped

    cResourcesContainer* container = Open(root.string());
    ASSERT_NE(container, nullptr);
    // A_sub comes before b_sub, and both before the root's own file. Inside b_sub the folders .SVN
    // and a_deeper give "upper" and "deep" before the file b_inner.
    EXPECT_EQ(Names(*container), (std::vector<std::string>{"a_inner", "upper", "deep", "b_inner", "m_file"}));
}

TEST_F(ContainerTest, NamesAreLowerCaseAndUpperCaseExtensionsStillOpen)
{
    const fs::path root = mFolder.Path() / "case_names";
    WriteFileAt(root / "sub" / "Hero.PNG", "pixels");
    cResourcesContainer* container = Open(root.string());
    ASSERT_EQ(container->GetResources().size(), 1u);
    cResource& hero = *container->GetResources()[0];
    // The name is the file's stem in lower case; the folder "sub" is no part of it.
    EXPECT_EQ(hero.GetName().GetString(), "hero");
    EXPECT_EQ(hero.GetTypeKey(), cProbeResource::TypeKey());
    auto* accessor = dynamic_cast<cFileDataAccessor*>(hero.GetAccessor());
    ASSERT_NE(accessor, nullptr);
    const std::string& path = accessor->GetPath();
    // Only the extension is lowered in the stored path, while the file on disk is still Hero.PNG.
    // On a case-sensitive file system the two differ, and the copy below has to succeed all the
    // same.
    EXPECT_EQ(path.substr(path.size() - 8), "Hero.png");
    cMemoryStream bytes;
    ASSERT_TRUE(accessor->CopyTo(bytes));
    EXPECT_EQ(BytesOf(bytes), "pixels");
}

TEST_F(ContainerTest, UnrecognisedFilesAreLoggedByNameAndSkipped)
{
    const fs::path root = mFolder.Path() / "unknown_kind";
    WriteFileAt(root / "Notes.TXT", "text");
    WriteFileAt(root / "kept.probe", "");
    LogCapture log;
    cResourcesContainer* container = Open(root.string());
    EXPECT_EQ(Names(*container), std::vector<std::string>{"kept"});
    // The log and the left-out list keep the file's own spelling, unlike resource names, which are
    // lowered.
    EXPECT_EQ(log.Count("File Notes.TXT have unrecognized resource type. Remove it from resources.\n"), 1u);
    ASSERT_EQ(container->GetLeftOut().size(), 1u);
    EXPECT_NE(container->GetLeftOut()[0].find("Notes.TXT: a file of unknown kind"), std::string::npos);
}

TEST_F(ContainerTest, AFolderThatCannotBeReadIsLoggedAndLeftOut)
{
    const fs::path root = mFolder.Path() / "locked_sub";
    WriteFileAt(root / "kept.probe", "");
    WriteFileAt(root / "open" / "seen.probe", "");
    WriteFileAt(root / "locked" / "hidden.probe", "");
    // The other user must be able to pass through every folder above, so that "locked" is the only
    // one that refuses.
    for (const fs::path& open : {mFolder.Path(), root, root / "open"})
        fs::permissions(open, fs::perms(0755));
    fs::permissions(root / "locked", fs::perms::none);
    // Shut to anyone but root: read as another user.
    const std::optional<std::string> got = RunAsOtherUser([&] {
        // The body makes no checks itself: it packs names, left-out entries and the log count into
        // one string, which is compared after the call.
        LogCapture log;
        const cResourcesContainer* container = Open(root.string());
        std::string text;
        for (const std::string& name : Names(*container))
            text += name + " ";
        for (const std::string& entry : container->GetLeftOut())
            text += "| " + entry;
        return text + " | " + std::to_string(log.Count("/locked: the folder cannot be read (")) + " log line";
    });
    // Restored before the assertion, which may end the test, so that the temporary folder can be
    // cleared in either case.
    fs::permissions(root / "locked", fs::perms::owner_all);
    ASSERT_TRUE(got) << "the folder could not be read as another user";
    // "seen" precedes "kept" because the sub folder is scanned before the root's files.
    EXPECT_EQ(*got, "seen kept | " + root.string() + "/locked: the folder cannot be read (" + std::strerror(EACCES) +
                        ") | 1 log line");
}

TEST_F(ContainerTest, TheEnginesOwnLogFilesAreNoResourcesAndNoErrors)
{
    // The game and the tools write their log into the current folder,
    // which is the content folder when started there.
    const fs::path root = mFolder.Path() / "with_log";
    // Log files are passed over at any depth and in either case. They leave neither a log entry
    // nor a left-out entry, which sets them apart from other files of unknown kind.
    WriteFileAt(root / "log.txt", "Error: something");
    WriteFileAt(root / "scripts" / "LOG.TXT", "");
    WriteFileAt(root / "add_log.txt", "");
    WriteFileAt(root / "kept.probe", "");
    LogCapture log;
    cResourcesContainer* container = Open(root.string());
    EXPECT_EQ(Names(*container), std::vector<std::string>{"kept"});
    EXPECT_TRUE(container->GetLeftOut().empty());
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ContainerTest, DescriptionFilesNameTheirResourceAndType)
{
    const fs::path root = mFolder.Path() / "descriptions";
    // The name comes from the attribute, not from the file, and is lowered like a file name:
    // "Greetings" becomes "greetings".
    WriteFileAt(root / "any_file_name.resource",
                "<resource name=\"Greetings\" type=\"texts\">"
                "<chapter name=\"menu\"><section name=\"main\"><item name=\"play\" text=\"Play\"/></section></chapter>"
                "</resource>");
    // Without a type attribute the kind falls back to 'default', for which no creator is
    // registered.
    WriteFileAt(root / "untyped.resource", "<resource name=\"Lonely\"/>");
    WriteFileAt(root / "other_top.resource", "<nothing name=\"x\" type=\"texts\"/>");
    LogCapture log;
    cResourcesContainer* container = Open(root.string());
    ASSERT_EQ(Names(*container), std::vector<std::string>{"greetings"});
    auto* texts = dynamic_cast<cTextsResource*>(container->GetResources()[0].get());
    ASSERT_NE(texts, nullptr);
    // The content comes from the description itself, so there are no bytes to read later. The
    // items are there as soon as the container is open, without a reference being taken.
    EXPECT_EQ(texts->GetAccessor(), nullptr);
    ASSERT_EQ(texts->GetItems().size(), 1u);
    EXPECT_EQ(texts->GetItems()[0].text, u"Play");
    // Each file left out is named in the log, with the reason.
    EXPECT_EQ(log.Count("untyped.resource: no resource kind 'default'; the file is left out\n"), 1u);
    EXPECT_EQ(log.Count("other_top.resource: no \"resource\" element; the file is left out\n"), 1u);
    EXPECT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(container->GetLeftOut().size(), 2u);
}

TEST_F(ContainerTest, AMalformedDescriptionIsNamedWithWhereTheReaderStopped)
{
    // What an author sees in the game's log: the file and its line, not
    // the XML reader's message alone.
    const fs::path root = mFolder.Path() / "malformed";
    WriteFileAt(root / "hall.resource", "<resource name=\"hall\" type=\"texts\">\n"
                                        "\t<chapter name=\"a\"\n"
                                        "</resource>\n");
    LogCapture log;
    cResourcesContainer* container = Open(root.string());
    EXPECT_TRUE(container->GetResources().empty());
    EXPECT_EQ(log.Count("hall.resource: not well-formed XML (the reader stops at line 3, column "), 1u) << log.All();
    ASSERT_EQ(container->GetLeftOut().size(), 1u);
    EXPECT_NE(container->GetLeftOut()[0].find("hall.resource: not well-formed XML (the reader stops at line 3, "),
              std::string::npos);
}

TEST_F(ContainerTest, DeletingAContainerUnloadsResourcesStillReferenced)
{
    const fs::path root = mFolder.Path() / "unload_on_delete";
    WriteFileAt(root / "held.probe", "");
    cResourcesContainer* container = Open(root.string());
    // A raw reference: no handle may outlive the container.
    container->GetResources()[0]->AddRef();
    // The list is static and shared by all tests, so older names must go before the removal is
    // checked.
    cProbeResource::Unloaded().clear();
    EXPECT_TRUE(Manager().RemoveContainer(root.string()));
    EXPECT_EQ(cProbeResource::Unloaded(), std::vector<std::string>{"held"});
    // Deleting the container also takes the resource out of its kind's registry, although a
    // reference was never released.
    EXPECT_EQ(cProbeResource::GetRegistry().Find(cNameId("held")), nullptr);
}

TEST_F(ContainerTest, ContainerKeysAreTheLastComponent)
{
    WriteFileAt(mFolder.Path() / "one" / "game_pack" / "first.probe", "");
    WriteFileAt(mFolder.Path() / "two" / "game_pack" / "second.probe", "");
    const std::string one = (mFolder.Path() / "one" / "game_pack").string();
    // Added without Open because the return value is under test.
    EXPECT_TRUE(Manager().AddContainer(one));
    mOpened.push_back(one);
    // The path differs but the key "game_pack" is taken, so the call is refused and the first
    // container stays as it was.
    EXPECT_FALSE(Manager().AddContainer((mFolder.Path() / "two" / "game_pack").string()));
    EXPECT_EQ(Names(*Manager().FindContainer("game_pack")), std::vector<std::string>{"first"});
    // Both kinds of slash separate components, and a trailing one is ignored. Only the extension
    // is lowered: "Data.PAK" gives "Data.pak".
    EXPECT_EQ(cResourceManager::ContainerKey("a\\b\\Data.PAK"), "Data.pak");
    EXPECT_EQ(cResourceManager::ContainerKey("c:/x/lang_pack/"), "lang_pack");
}

TEST_F(ContainerTest, PathsThatAreNoFolderOrPackGiveEmptyContainersSilently)
{
    // A two-byte file, a file with other leading bytes and a path that does not exist are all
    // accepted. A true result from AddContainer therefore does not mean that anything was found.
    WriteFileAt(mFolder.Path() / "tiny.pak", "rp");
    WriteFileAt(mFolder.Path() / "other.pak", "ZZZZ and more bytes");
    LogCapture log;
    for (const std::string& path :
         {mFolder.File("missing_pack"), mFolder.File("tiny.pak"), mFolder.File("other.pak")}) {
        EXPECT_TRUE(Manager().AddContainer(path)) << path;
        mOpened.push_back(path);
        ASSERT_NE(Manager().FindContainer(path), nullptr);
        EXPECT_TRUE(Manager().FindContainer(path)->GetResources().empty());
    }
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ContainerTest, UnknownKeysAndKindsAreRefused)
{
    cMemoryStream out;
    EXPECT_FALSE(Manager().RemoveContainer("never_opened"));
    EXPECT_FALSE(Manager().SavePack("never_opened", out));
    // A refused save leaves the output stream untouched.
    EXPECT_EQ(out.GetSize(), 0u);
    EXPECT_EQ(Manager().CreateByExtension("nothing", cNameId("n"), nullptr), nullptr);
    // A known extension is not enough: its type needs a creator too, else the result is null. The
    // registration stays in the shared manager, so the extension is one that no other test here
    // uses.
    Manager().RegisterExtension("orphan", cNameId("type_without_creator"));
    EXPECT_EQ(Manager().CreateByExtension("orphan", cNameId("n"), nullptr), nullptr);
}

TEST_F(ContainerTest, ReadDataCopiesRawBytesAndRefusesEmptyFiles)
{
    const fs::path root = mFolder.Path() / "raw_data";
    // The length is given because the text starts with a zero byte, which would otherwise end it
    // at once.
    WriteFileAt(root / "cursor_data.dat", std::string("\0\1\2", 3));
    WriteFileAt(root / "empty_data.dat", "");
    Open(root.string());
    cMemoryStream out;
    EXPECT_TRUE(Manager().ReadData(cNameId("cursor_data"), out));
    EXPECT_EQ(BytesOf(out), std::string("\0\1\2", 3));
    // An empty file gives false just as an unknown name does, so a caller cannot tell the two
    // apart.
    EXPECT_FALSE(Manager().ReadData(cNameId("empty_data"), out));
    EXPECT_FALSE(Manager().ReadData(cNameId("no_such_data"), out));
}

TEST_F(ContainerTest, MalformedXmlStillLoadsWithAnEmptyRoot)
{
    const fs::path root = mFolder.Path() / "xml_kinds";
    WriteFileAt(root / "good.xml", "<config><title name=\"x\"/></config>");
    WriteFileAt(root / "bad.xml", "<config><title name=\"x\"></oops></config>");
    Open(root.string());
    // Starts after the container is open, so the entry counted below comes from loading through
    // the handle, not from the scan.
    LogCapture log;
    cResourceHandle<cXmlResource> good("good"), bad("bad");
    ASSERT_TRUE(good && good->GetDocument());
    EXPECT_NE(good->GetDocument()->root.FindChild("title"), nullptr);
    ASSERT_TRUE(bad && bad->GetDocument());
    // Nothing is kept of the malformed text, not even the title element read before the wrong end
    // tag.
    EXPECT_EQ(bad->GetDocument()->root.firstChild, nullptr);
    EXPECT_EQ(log.Count("bad.xml: not well-formed XML (the reader stops at line 1, column "), 1u) << log.All();
    good.Reset();
    // The container still owns the resource, so it stays in the registry with a count of zero
    // after the last handle lets go.
    EXPECT_EQ(cXmlResource::GetRegistry().Find(cNameId("good"))->GetRefCount(), 0);
}

} // namespace
