#include "game_scene/source/profile_manager.h"

#include "basic/source/service.h"
#include "basic/source/win32/folders.h"
#include "game_scene/source/game_scene.h"
#include "basic/source/win32/memory_stream.h"
#include "basic/source/byte_reader.h"
#include "basic/source/byte_writer.h"
#include "tests/basic/log_place_guard.h"
#include "tests/basic/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr uint32_t kVersion = 11;

// Save data of two u32 values; a first value of 0xDEAD asks for a reset.
class cTestData final : public cPersistentData {
public:
    using cPersistentData::Load;
    using cPersistentData::Save;

    explicit cTestData(std::vector<std::string>* journal) : mJournal(journal) {}
    void OnLoaded() override { Note("loaded"); }
    void OnSaved() override { Note("saved"); }
    void Save(cDataStream& out) override
    {
        WriteU32(out, first);
        WriteU32(out, second);
    }
    bool Load(cDataStream& in) override
    {
        unsigned char b[8];
        in.Read(b, 8); // the strict stream throws when the file is shorter
        first = GetU32(b);
        second = GetU32(b + 4);
        if (first == 0xDEAD)
            SetResetRequested(true);
        return true;
    }
    bool IsCheatEnabled() override { return cheat; }
    uint32_t GetSizeHint() override { return hint; }
    void ResetToDefaults() override
    {
        first = 7;
        second = 0;
    }

    uint32_t first = 1, second = 2;
    bool cheat = false;
    uint32_t hint = 64;

private:
    void Note(const char* what)
    {
        if (mJournal)
            mJournal->push_back(std::string(what) + ":" +
                                std::string(GetProfileName().begin(), GetProfileName().end()));
    }
    std::vector<std::string>* mJournal;
};

std::string U32(uint32_t v)
{
    unsigned char b[4];
    PutU32(b, v);
    return std::string(reinterpret_cast<char*>(b), 4);
}

std::string Wide(const std::u16string& name)
{
    std::string out = U32(uint32_t(name.size()));
    for (char16_t u : name)
        out += std::string{char(u & 0xFF), char(u >> 8)};
    return out;
}

// A whole profile list file: the byte sum, then the body.
std::string ListFile(const std::string& body)
{
    uint64_t sum = 0;
    for (unsigned char c : body)
        sum += c;
    std::string out;
    for (int i = 0; i < 8; ++i)
        out += char(uint8_t(sum >> (8 * i)));
    return out + body;
}

std::string Entry(const std::u16string& name, const std::string& slot)
{
    return Wide(name) + U32(uint32_t(slot.size())) + slot;
}

class ProfileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mSavedRoot = GetUserDataFolder();
        SetUserDataFolder(mRoot.Str() + "\\");
        fs::create_directories(Folder());
    }
    void TearDown() override { SetUserDataFolder(mSavedRoot); }

    fs::path Folder() const { return mRoot.Path() / "quillbox" / "Copperfen_Manor"; }
    std::string InFolder(const std::string& name) const { return (Folder() / name).string(); }
    cTestData* Current() const { return static_cast<cTestData*>(mManager->GetCurrentData()); }
    std::string CurrentName() const
    {
        return Current() ? std::string(Current()->GetProfileName().begin(), Current()->GetProfileName().end())
                         : std::string("(none)");
    }
    void Start()
    {
        mManager->Initialize(
            "quillbox", "Copperfen_Manor", [this] { return new cTestData(&mJournal); }, nullptr, kVersion);
    }
    // The list alone, without the copy that would stand in for it.
    void WriteListOnly(const std::string& bytes) const
    {
        WriteWholeFile(InFolder("profile_desc.info"), bytes);
        fs::remove(InFolder(cProfileManager::kDescriptionCopyFile));
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const auto& [name, slot] : mManager->GetProfiles())
            names.push_back(std::string(name.begin(), name.end()) + "=" + slot);
        return names;
    }

    TempFolder mRoot;
    std::string mSavedRoot;
    cProfileManager* mManager = cProfileManager::GetInstance();
    std::vector<std::string> mJournal;
};

} // namespace

TEST_F(ProfileTest, FirstStartWritesAnEmptyListAndLeavesStraySlots)
{
    WriteWholeFile(InFolder("slot3.slot"), "old");
    WriteWholeFile(InFolder("keep.txt"), "mine");
    Start();
    EXPECT_EQ(ReadWholeFile(InFolder("profile_desc.info")), ListFile(U32(11) + U32(0) + U32(0)));
    EXPECT_EQ(ReadWholeFile(InFolder("profile_desc.info")).size(), 20u);
    // A slot file the list did not write is not the list's to delete.
    EXPECT_EQ(ReadWholeFile(InFolder("slot3.slot")), "old");
    EXPECT_TRUE(fs::exists(InFolder("keep.txt")));
    EXPECT_TRUE(mManager->GetProfiles().empty());
    EXPECT_EQ(mManager->GetCurrentData(), nullptr);
    EXPECT_FALSE(mManager->IsDescriptionCorrupted());
    EXPECT_EQ(mManager->GetFolderPath(), mRoot.Str() + "\\quillbox\\Copperfen_Manor\\");

    // The scene service sits right before the manager: destroyed right after it.
    const std::vector<cService*> services = GetServiceList().GetServices();
    auto self = std::find(services.begin(), services.end(), mManager);
    ASSERT_NE(self, services.begin());
    EXPECT_EQ(*(self - 1), cGameScene::GetInstance());
}

TEST_F(ProfileTest, CreateRenameDeleteAndTheListRoundTrip)
{
    Start();
    EXPECT_TRUE(mManager->CreateProfile(u"  Anna "));
    EXPECT_EQ(CurrentName(), "Anna");
    EXPECT_TRUE(mManager->CreateProfile(u"Bob"));
    EXPECT_EQ(Names(), (std::vector<std::string>{"Anna=slot0.slot", "Bob=slot1.slot"}));
    // Switching saved Anna and told her so before Bob was loaded.
    EXPECT_EQ(mJournal, (std::vector<std::string>{"loaded:Anna", "saved:Anna", "loaded:Bob"}));
    EXPECT_TRUE(fs::exists(InFolder("slot0.slot")));

    const struct {
        std::u16string name;
    } refused[] = {{u"Anna"}, {u" Anna\t"}, {u"  \t\r\n"}, {u""}, {std::u16string(1, char16_t(0x1F))}};
    for (const auto& c : refused)
        EXPECT_FALSE(mManager->CreateProfile(c.name));
    EXPECT_EQ(mManager->GetProfiles().size(), 2u);
    EXPECT_EQ(CurrentName(), "Bob");

    EXPECT_FALSE(mManager->DeleteProfile(u"Nobody"));
    EXPECT_TRUE(mManager->DeleteProfile(u"Anna"));
    EXPECT_FALSE(fs::exists(InFolder("slot0.slot")));
    EXPECT_TRUE(mManager->CreateProfile(u"Cleo"));
    EXPECT_EQ(mManager->SlotFileOf(u"Cleo"), "slot0.slot");
    // Code-unit order: capitals before small letters.
    EXPECT_TRUE(mManager->CreateProfile(u"anna"));
    EXPECT_TRUE(mManager->CreateProfile(u"Zoe"));
    EXPECT_EQ(Names(),
              (std::vector<std::string>{"Bob=slot1.slot", "Cleo=slot0.slot", "Zoe=slot3.slot", "anna=slot2.slot"}));

    // Renaming the current profile keeps its slot and its loaded data.
    EXPECT_TRUE(mManager->SelectProfile(u"Bob") == false);
    Current()->first = 42;
    EXPECT_FALSE(mManager->RenameProfile(u"Bob", u"Zoe"));
    EXPECT_FALSE(mManager->RenameProfile(u"Nobody", u"Max"));
    cPersistentData* bob = mManager->GetCurrentData();
    EXPECT_TRUE(mManager->RenameProfile(u"Bob", u"Robert"));
    EXPECT_EQ(mManager->GetCurrentData(), bob);
    EXPECT_EQ(CurrentName(), "Robert");
    EXPECT_EQ(mManager->SlotFileOf(u"Robert"), "slot1.slot");
    EXPECT_EQ(mManager->SlotFileOf(u"Bob"), "");
    EXPECT_TRUE(Current()->Save());
    ASSERT_TRUE(mManager->SaveDescription());

    // Every profile that was current has its one save file.
    for (const char* slot : {"slot0.slot", "slot1.slot", "slot2.slot", "slot3.slot"})
        EXPECT_TRUE(fs::exists(InFolder(slot))) << slot;

    // A restart reads the same list and the same current profile back.
    const std::vector<std::string> before = Names();
    mJournal.clear();
    Start();
    EXPECT_EQ(Names(), before);
    EXPECT_EQ(CurrentName(), "Robert");
    EXPECT_EQ(Current()->first, 42u);
    EXPECT_EQ(mJournal, (std::vector<std::string>{"loaded:Robert"}));
    EXPECT_FALSE(mManager->IsDescriptionCorrupted());
}

TEST_F(ProfileTest, DeletingTheCurrentProfileHandsOverToItsNeighbour)
{
    const struct {
        const char16_t* deleted;
        const char* next;
    } cases[] = {{u"A", "B"}, {u"B", "C"}, {u"C", "B"}};
    for (const auto& c : cases) {
        Start();
        for (const char16_t* name : {u"A", u"B", u"C"})
            mManager->DeleteProfile(name);
        for (const char16_t* name : {u"A", u"B", u"C"})
            ASSERT_TRUE(mManager->CreateProfile(name));
        mManager->SelectProfile(c.deleted);
        mJournal.clear();
        EXPECT_TRUE(mManager->DeleteProfile(c.deleted));
        EXPECT_EQ(CurrentName(), c.next);
        // The deleted profile was not saved on its way out.
        const std::string deleted(c.deleted, c.deleted + 1);
        EXPECT_EQ(std::count(mJournal.begin(), mJournal.end(), "saved:" + deleted), 0);
        EXPECT_EQ(mManager->GetProfiles().size(), 2u);
    }
    // The list written by the hand-over no longer names the deleted one.
    Start();
    EXPECT_EQ(mManager->GetProfiles().size(), 2u);

    mManager->DeleteProfile(u"A");
    EXPECT_EQ(mManager->GetProfiles().size(), 1u);
    mManager->SelectProfile(mManager->GetProfiles().begin()->first);
    EXPECT_TRUE(mManager->DeleteProfile(mManager->GetProfiles().begin()->first));
    EXPECT_EQ(mManager->GetCurrentData(), nullptr);
    EXPECT_TRUE(mManager->GetProfiles().empty());
}

TEST_F(ProfileTest, ForeignListsStartOverAndDamagedOnesKeepTheirSlots)
{
    const std::string good = U32(kVersion) + Wide(u"") + U32(1) + Entry(u"Anna", "slot0.slot");
    std::string flipped = ListFile(good);
    flipped[12] ^= 1;
    const struct {
        const char* what;
        std::string file;
        bool corrupted;
        std::vector<std::string> profiles;
    } cases[] = {
        {"well formed", ListFile(good), false, {"Anna=slot0.slot"}},
        {"a byte changed after the sum", flipped, true, {"Player 1=slot0.slot", "Player 2=slot1.slot"}},
        {"empty", "", true, {"Player 1=slot0.slot", "Player 2=slot1.slot"}},
        {"shorter than the sum", "\x01\x02\x03", true, {"Player 1=slot0.slot", "Player 2=slot1.slot"}},
        {"other version, right sum", ListFile(U32(10) + Wide(u"") + U32(1) + Entry(u"Anna", "slot0.slot")), false, {}},
        {"count past the end, right sum",
         ListFile(U32(kVersion) + Wide(u"") + U32(5) + Entry(u"Anna", "slot0.slot")),
         true,
         {"Anna=slot0.slot", "Player 2=slot1.slot"}},
        {"cut inside an entry, right sum",
         ListFile(U32(kVersion) + Wide(u"Bob") + U32(2) + Entry(u"Anna", "slot0.slot") +
                  Entry(u"Bob", "slot1.slot").substr(0, 13)),
         true,
         {"Anna=slot0.slot", "Player 2=slot1.slot"}},
        {"name length past the end, right sum",
         ListFile(U32(kVersion) + U32(0x40000000)),
         true,
         {"Player 1=slot0.slot", "Player 2=slot1.slot"}},
        {"name no one could have typed, wrong sum",
         std::string(8, '\0') + U32(kVersion) + Wide(u"") + U32(2) + Entry(u"Anna", "slot0.slot") +
             Entry(std::u16string(200, u'W'), "slot1.slot"),
         true,
         {"Anna=slot0.slot", "Player 2=slot1.slot"}},
        {"slot name that leaves the folder is dropped",
         ListFile(U32(kVersion) + Wide(u"") + U32(2) + Entry(u"Anna", "slot0.slot") + Entry(u"Eve", "..\\..\\x")),
         false,
         {"Anna=slot0.slot"}},
    };
    for (const auto& c : cases) {
        WriteListOnly(c.file);
        WriteWholeFile(InFolder("slot0.slot"), std::string(8, '\0'));
        WriteWholeFile(InFolder("slot1.slot"), std::string(8, '\1'));
        Start();
        EXPECT_EQ(mManager->IsDescriptionCorrupted(), c.corrupted) << c.what;
        EXPECT_EQ(Names(), c.profiles) << c.what;
        // No list, however damaged or foreign, costs a slot file.
        EXPECT_EQ(ReadWholeFile(InFolder("slot0.slot")), std::string(8, '\0')) << c.what;
        EXPECT_EQ(ReadWholeFile(InFolder("slot1.slot")), std::string(8, '\1')) << c.what;
        if (!c.profiles.empty()) {
            // No current name read: the first one.
            EXPECT_EQ(CurrentName(), c.profiles[0].substr(0, c.profiles[0].find('='))) << c.what;
        } else {
            EXPECT_EQ(ReadWholeFile(InFolder("profile_desc.info")), ListFile(U32(11) + U32(0) + U32(0))) << c.what;
        }
    }
    mManager->ClearDescriptionCorrupted();
    EXPECT_FALSE(mManager->IsDescriptionCorrupted());

    // After a damaged list a new profile takes no slot whose file exists.
    WriteListOnly(ListFile(U32(kVersion) + U32(0x40000000)));
    fs::remove(InFolder("slot1.slot"));
    Start();
    ASSERT_TRUE(mManager->CreateProfile(u"Zoe"));
    EXPECT_EQ(mManager->SlotFileOf(u"Zoe"), "slot1.slot");
    ASSERT_TRUE(Current()->Save());
    // Another version's list starts empty and keeps the slot files away
    // from new players.
    WriteListOnly(ListFile(U32(10) + U32(0) + U32(0)));
    Start();
    ASSERT_TRUE(mManager->CreateProfile(u"Max"));
    EXPECT_EQ(mManager->SlotFileOf(u"Max"), "slot2.slot");
    EXPECT_EQ(ReadWholeFile(InFolder("slot0.slot")), std::string(8, '\0'));
}

TEST_F(ProfileTest, EveryCutAndEveryChangedByteOfTheListKeepsThePlayersAndTheirSaves)
{
    Start();
    const char16_t* names[] = {u"Anna", u"Bob", u"Cleo"};
    for (uint32_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(mManager->CreateProfile(names[i]));
        Current()->first = 100 + i;
        ASSERT_TRUE(Current()->Save());
    }
    ASSERT_TRUE(mManager->SaveDescription());
    const std::string list = ReadWholeFile(InFolder("profile_desc.info"));
    std::vector<std::string> saves;
    for (const char* slot : {"slot0.slot", "slot1.slot", "slot2.slot"})
        saves.push_back(ReadWholeFile(InFolder(slot)));

    std::vector<std::pair<std::string, std::string>> damaged;
    for (size_t n = 0; n < list.size(); ++n)
        damaged.emplace_back("cut to " + std::to_string(n), list.substr(0, n));
    for (size_t at = 0; at < list.size(); ++at) {
        std::string bytes = list;
        bytes[at] ^= 0x10;
        damaged.emplace_back("byte " + std::to_string(at) + " changed", bytes);
    }
    for (const auto& [what, bytes] : damaged) {
        WriteListOnly(bytes);
        Start();
        EXPECT_TRUE(mManager->IsDescriptionCorrupted()) << what;
        for (size_t i = 0; i < saves.size(); ++i)
            ASSERT_EQ(ReadWholeFile(InFolder("slot" + std::to_string(i) + ".slot")), saves[i]) << what;
        // Each save is some player's, and the current player goes on from
        // that player's own.
        ASSERT_EQ(mManager->GetProfiles().size(), 3u) << what;
        std::vector<std::string> slots;
        for (const auto& entry : mManager->GetProfiles())
            slots.push_back(entry.second);
        std::sort(slots.begin(), slots.end());
        EXPECT_EQ(slots, (std::vector<std::string>{"slot0.slot", "slot1.slot", "slot2.slot"})) << what;
        ASSERT_NE(Current(), nullptr) << what;
        const std::string slot = mManager->SlotFileOf(Current()->GetProfileName());
        EXPECT_EQ(Current()->first, 100u + uint32_t(slot[4] - '0')) << what << " " << slot;
        EXPECT_FALSE(Current()->IsResetRequested()) << what;
    }
    // The list written back reads whole at the next start, and every player
    // goes on from their own save.
    Start();
    EXPECT_FALSE(mManager->IsDescriptionCorrupted());
    for (const auto& [name, slot] : std::map<std::u16string, std::string>(mManager->GetProfiles())) {
        mManager->SelectProfile(name);
        ASSERT_NE(Current(), nullptr);
        EXPECT_EQ(Current()->first, 100u + uint32_t(slot[4] - '0')) << slot;
    }
    // A rebuilt player's name is one the player can change.
    WriteListOnly("");
    Start();
    EXPECT_EQ(mManager->SlotFileOf(u"Player 2"), "slot1.slot");
    EXPECT_TRUE(mManager->RenameProfile(u"Player 2", u"Bob"));
    EXPECT_EQ(mManager->SlotFileOf(u"Bob"), "slot1.slot");
}

TEST_F(ProfileTest, CheatModeIsForcedOrTheProfilesOwn)
{
    Start();
    EXPECT_FALSE(mManager->IsCheatMode());
    mManager->CreateProfile(u"A");
    Current()->cheat = true;
    mManager->SetCheatMode(false);
    EXPECT_TRUE(mManager->IsCheatMode());
    Current()->cheat = false;
    mManager->SetCheatMode(false);
    EXPECT_FALSE(mManager->IsCheatMode());
    mManager->SetCheatMode(true);
    EXPECT_TRUE(mManager->IsCheatMode());
    EXPECT_TRUE(mManager->SelectProfile(u"A"));
    mManager->SetCheatMode(false);
}

TEST_F(ProfileTest, SaveFileLoadResetsWhatCannotBeRead)
{
    Start();
    mManager->CreateProfile(u"A");
    cTestData* data = Current();
    const std::string slot = InFolder("slot0.slot");

    // Never saved: nothing read, nothing reset.
    fs::remove(slot);
    EXPECT_FALSE(data->Load());
    EXPECT_FALSE(data->IsResetRequested());
    EXPECT_FALSE(fs::exists(slot));

    // Too short for what the content reads: reset, rewritten, flagged, and
    // the bytes it had kept beside it, over the copy an earlier damage left.
    const std::string kept = slot + ".bad";
    const struct {
        const char* what;
        std::string bytes;
        bool result;
        bool reset;
        std::string after;
    } cases[] = {
        {"truncated", U32(5), false, true, U32(7) + U32(0)},
        {"empty", "", false, true, U32(7) + U32(0)},
        {"content asks for a reset", U32(0xDEAD) + U32(1), true, true, U32(7) + U32(0)},
        {"whole", U32(9) + U32(3), true, false, U32(9) + U32(3)},
    };
    for (const auto& c : cases) {
        data->first = 1;
        WriteWholeFile(slot, c.bytes);
        WriteWholeFile(kept, "older damage");
        EXPECT_EQ(data->Load(), c.result) << c.what;
        EXPECT_EQ(data->IsLoaded(), c.result) << c.what;
        EXPECT_EQ(data->IsResetRequested(), c.reset) << c.what;
        EXPECT_EQ(ReadWholeFile(slot), c.after) << c.what;
        EXPECT_EQ(ReadWholeFile(kept), c.reset ? c.bytes : "older damage") << c.what;
    }
    fs::remove(kept);
    data->SetResetRequested(true);
    EXPECT_TRUE(data->Save());
    EXPECT_FALSE(data->IsResetRequested());

    // A hint smaller than the content: the stream grows, all is saved.
    data->hint = 1;
    data->first = 0x01020304;
    EXPECT_TRUE(data->Save());
    EXPECT_EQ(ReadWholeFile(slot), U32(0x01020304) + U32(3));
}

// A save that is there but cannot be opened (its rights, as a link that
// leads nowhere stands in for here) reads as nothing; the new game played
// then is not written over it, and the reason is kept for the player.
TEST_F(ProfileTest, ASaveThatCannotBeOpenedIsNotWrittenOver)
{
    Start();
    mManager->CreateProfile(u"A");
    cTestData* data = Current();
    const std::string slot = InFolder("slot0.slot");
    fs::create_symlink("slot0.slot", slot);
    EXPECT_FALSE(data->Load());
    EXPECT_FALSE(data->IsResetRequested());
    EXPECT_FALSE(data->Save());
    EXPECT_NE(data->GetSaveError().find("cannot be read"), std::string::npos) << data->GetSaveError();
    EXPECT_TRUE(fs::is_symlink(slot));

    // Readable again, it loads, and saves go on.
    fs::remove(slot);
    WriteWholeFile(slot, U32(9) + U32(3));
    EXPECT_TRUE(data->Load());
    EXPECT_TRUE(data->Save());
    EXPECT_TRUE(data->GetSaveError().empty());
}

// The log says where the damaged bytes went; when they cannot be put aside
// (a folder where the copy goes) the new game is played unsaved rather than
// written over them.
TEST_F(ProfileTest, ADamagedSaveIsKeptBesideItOrNotWrittenOver)
{
    LogPlaceGuard logPlace;
    TempFolder logFolder;
    SetLogFolder(logFolder.Str() + "\\");
    Start();
    mManager->CreateProfile(u"A");
    cTestData* data = Current();
    const std::string slot = InFolder("slot0.slot");
    const std::string damaged = U32(5) + "hou"; // one byte short

    WriteWholeFile(slot, damaged);
    EXPECT_FALSE(data->Load());
    EXPECT_NE(ReadWholeFile(logFolder.File("log.txt"))
                  .find("is cut short or damaged; it is kept as '" + data->GetFilePath() + ".bad'"),
              std::string::npos)
        << ReadWholeFile(logFolder.File("log.txt"));
    EXPECT_EQ(ReadWholeFile(slot + ".bad"), damaged);

    fs::remove(slot + ".bad");
    fs::create_directories(slot + ".bad/inside");
    WriteWholeFile(slot, damaged);
    EXPECT_FALSE(data->Load());
    EXPECT_TRUE(data->IsResetRequested());
    EXPECT_EQ(data->first, 7u) << "the new game is played";
    EXPECT_FALSE(data->Save());
    EXPECT_NE(data->GetSaveError().find("no copy of it could be kept"), std::string::npos) << data->GetSaveError();
    EXPECT_EQ(ReadWholeFile(slot), damaged);
    EXPECT_NE(ReadWholeFile(logFolder.File("log.txt")).find("a new game is played, and not saved over it"),
              std::string::npos);

    // Once the way is clear the damage is kept and saving goes on.
    fs::remove_all(slot + ".bad");
    EXPECT_FALSE(data->Load());
    EXPECT_EQ(ReadWholeFile(slot + ".bad"), damaged);
    EXPECT_TRUE(data->Save());
}

TEST_F(ProfileTest, FailedWritesAreReportedAndLeaveNoDebris)
{
    Start();
    mManager->CreateProfile(u"A");
    cTestData* data = Current();
    // A folder in the way of the slot file and of the list.
    fs::remove(InFolder("slot0.slot"));
    fs::create_directories(InFolder("slot0.slot") + "/inside");
    EXPECT_FALSE(data->Save());
    fs::remove(InFolder("profile_desc.info"));
    fs::create_directories(InFolder("profile_desc.info") + "/inside");
    EXPECT_FALSE(mManager->SaveDescription());
    size_t entries = 0;
    for (const auto& entry : fs::directory_iterator(Folder()))
        entries += entry.path().filename().string().find(".tmp") == std::string::npos ? 0 : 1;
    EXPECT_EQ(entries, 0u);

    // A name the manager does not know has no file to write or read.
    cTestData stranger(nullptr);
    stranger.SetProfileName(u"Nobody");
    EXPECT_EQ(stranger.GetFilePath(), mManager->GetFolderPath());
    EXPECT_FALSE(stranger.Save());
    EXPECT_FALSE(stranger.Load());
    EXPECT_FALSE(stranger.IsResetRequested());
}

// A list that cannot be written (a folder in its place) was left out of its
// copy too: the players made or renamed meanwhile came back as Player N at
// the next start. The copy is written all the same, and it stands in.
TEST_F(ProfileTest, PlayersMadeWhileTheListCannotBeWrittenKeepTheirNames)
{
    Start();
    ASSERT_TRUE(mManager->CreateProfile(u"Anna"));
    fs::remove(InFolder("profile_desc.info"));
    fs::create_directories(InFolder("profile_desc.info"));
    ASSERT_TRUE(mManager->CreateProfile(u"Bob"));
    ASSERT_TRUE(Current()->Save());
    ASSERT_TRUE(mManager->RenameProfile(u"Anna", u"Ann"));
    EXPECT_FALSE(mManager->SaveDescription());

    Start();
    EXPECT_EQ(Names(), (std::vector<std::string>{"Ann=slot0.slot", "Bob=slot1.slot"}));
    EXPECT_EQ(CurrentName(), "Bob");
}

// The copy written with the list stands in for a list cut, changed or
// deleted from outside: every player keeps their name and their save, the
// current one stays current, and there is no damage to report.
TEST_F(ProfileTest, ADamagedOrMissingListIsTakenWholeFromItsCopy)
{
    Start();
    for (const char16_t* name : {u"Anna", u"Bob", u"Cleo"}) {
        ASSERT_TRUE(mManager->CreateProfile(name));
        ASSERT_TRUE(Current()->Save());
    }
    mManager->SelectProfile(u"Bob");
    const std::string list = ReadWholeFile(InFolder("profile_desc.info"));
    const std::vector<std::string> names = {"Anna=slot0.slot", "Bob=slot1.slot", "Cleo=slot2.slot"};
    std::string changed = list;
    changed[list.size() - 3] ^= 0x10;
    const struct {
        const char* what;
        std::string list;
        bool deleted;
    } cases[] = {
        {"cut in half", list.substr(0, list.size() / 2), false},
        {"a byte changed", changed, false},
        {"empty", "", false},
        {"deleted", "", true},
    };
    for (const auto& c : cases) {
        if (c.deleted)
            fs::remove(InFolder("profile_desc.info"));
        else
            WriteWholeFile(InFolder("profile_desc.info"), c.list);
        Start();
        EXPECT_EQ(Names(), names) << c.what;
        EXPECT_EQ(CurrentName(), "Bob") << c.what;
        EXPECT_FALSE(mManager->IsDescriptionCorrupted()) << c.what;
        EXPECT_EQ(ReadWholeFile(InFolder("profile_desc.info")), list) << c.what << ": written back whole";
    }
    // With the copy damaged too, the players come back from their slots.
    WriteWholeFile(InFolder("profile_desc.info"), "");
    WriteWholeFile(InFolder(cProfileManager::kDescriptionCopyFile), list.substr(0, 20));
    Start();
    EXPECT_TRUE(mManager->IsDescriptionCorrupted());
    EXPECT_EQ(mManager->GetProfiles().size(), 3u);

    // The names the rebuilt list writes over are kept beside it.
    WriteWholeFile(InFolder("profile_desc.info"), list.substr(0, 30));
    WriteWholeFile(InFolder(cProfileManager::kDescriptionCopyFile), "");
    Start();
    EXPECT_TRUE(mManager->IsDescriptionCorrupted());
    EXPECT_EQ(ReadWholeFile(InFolder("profile_desc.info.bad")), list.substr(0, 30));
}
