/*
 * Drives the settings object through whole runs: a test writes config.xml, builds a cConfig that
 * reads it, and lets the object go out of scope, which saves the file again. That is why many
 * tests keep the object in an inner block and read the file only after it. The fixture gives each
 * test its own user folder and an empty language. FakeServices takes the place of the video,
 * cursor and sound services, so values can be watched on the way in and changed before the save.
 */
#include "basic/source/config.h"

#include "basic/source/name_table.h"
#include "basic/source/win32/folders.h"
#include "basic/source/win32/log.h"
#include "basic/source/win32/win32_data.h"
#include "tests/basic/log_place_guard.h"
#include "tests/basic/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <optional>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The first test spells out the full path with these names, so a change here needs one there.
constexpr const char kCompany[] = "quillbox";
constexpr const char kProduct[] = "Copperfen_Manor";

// The services behind the settings, as plain values.
struct FakeServices {
    cConfigVideoMode design;
    cConfigVideoMode current;
    bool systemCursor = true;
    float soundVolume = 1.0f;
    float musicVolume = 1.0f;
    // Setter calls in order, so a test can check which services were reached and when.
    std::vector<std::string> calls;

    // The hooks hold this object's address and the save at the end of a run calls the getters, so
    // the object must stay in place and outlive the config.
    cConfigHooks Hooks()
    {
        cConfigHooks h;
        h.designMode = [this] { return design; };
        h.currentMode = [this] { return current; };
        h.getSystemCursor = [this] { return systemCursor; };
        h.setSystemCursor = [this](bool on) { systemCursor = on, calls.push_back("cursor"); };
        h.getSoundVolume = [this] { return soundVolume; };
        h.setSoundVolume = [this](float v) { soundVolume = v, calls.push_back("sound"); };
        h.getMusicVolume = [this] { return musicVolume; };
        h.setMusicVolume = [this](float v) { musicVolume = v, calls.push_back("music"); };
        return h;
    }
};

// Each test gets a new fixture and so a new mRoot, where no settings file exists until the test or
// a config writes one.
class ConfigTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder and the language are shared by the whole process, so both are remembered
        // before they are changed and put back in TearDown.
        mSavedRoot = GetUserDataFolder();
        mSavedLanguage = cWin32Data::GetInstance()->GetLanguage();
        SetUserDataFolder(mRoot.Str() + "\\");
        cWin32Data::GetInstance()->SetLanguage("");
    }
    void TearDown() override
    {
        SetUserDataFolder(mSavedRoot);
        cWin32Data::GetInstance()->SetLanguage(mSavedLanguage);
    }

    fs::path Folder() const { return mRoot.Path() / kCompany / kProduct; }
    std::string FilePath() const { return (Folder() / "config.xml").string(); }
    void WriteConfig(const std::string& body)
    {
        fs::create_directories(Folder());
        WriteWholeFile(FilePath(), body);
    }
    std::string ReadConfig() const { return ReadWholeFile(FilePath()); }

    TempFolder mRoot;

private:
    std::string mSavedRoot;
    std::string mSavedLanguage;
    LogPlaceGuard mPlace;
};

// One setting exactly as a save writes it, tab and line end included. The value goes in as it is,
// without escaping, so it suits only text free of quotes and ampersands.
std::string Element(const std::string& key, const std::string& value)
{
    return "\t<" + key + " value=\"" + value + "\"/>\n";
}

TEST_F(ConfigTest, WithoutAFileTheDefaultsStandAndAreSaved)
{
    {
        // Building it makes the folder but no file; the file appears when the block ends.
        cConfig config(kCompany, kProduct, true);
        EXPECT_TRUE(fs::is_directory(Folder()));
        EXPECT_FALSE(fs::exists(FilePath()));
        // The last two numbers are full screen and wide: the constructor's true gives 1, which is
        // saved below as video.window "false".
        EXPECT_EQ(config.GetRequestedMode(), (cConfigVideoMode{1024, 768, 32, 1, 0}));
        EXPECT_EQ(config.GetFilePath(), mRoot.Str() + "\\quillbox\\Copperfen_Manor\\config.xml");
    }
    // Ascending name id, which is the order in which the keys were first used.
    std::vector<std::pair<cNameId, std::string>> expected = {
        {cNameId("video.width"), Element("video.width", "1024")},
        {cNameId("video.height"), Element("video.height", "768")},
        {cNameId("video.bpp"), Element("video.bpp", "32")},
        {cNameId("video.window"), Element("video.window", "false")},
        {cNameId("video.wide"), Element("video.wide", "false")},
        {cNameId("system_cursor"), Element("system_cursor", "true")},
        {cNameId("sound.volume"), Element("sound.volume", "1.000000")},
        {cNameId("music.volume"), Element("music.volume", "1.000000")},
    };
    // Ids depend on which names the process used before this test, so the expected lines are
    // sorted instead of listed in a fixed order.
    std::sort(expected.begin(), expected.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<config>\n";
    for (const auto& e : expected)
        text += e.second;
    text += "</config>";
    // The empty language is not written.
    EXPECT_EQ(ReadConfig(), text);
}

TEST_F(ConfigTest, ValuesReadFromTheFile)
{
    struct Case {
        const char* element;
        cConfigVideoMode mode; // with the full-screen default true
    };
    // Spaces around a number, a plus sign and capitals in "TRUE" are accepted, as are 1 and 0 for
    // true and false. A setting that is not given keeps its default, so width 800 alone leaves
    // height 768.
    const Case cases[] = {
        {"<video.window value=\"true\"/>", {1024, 768, 32, 0, 0}},
        {"<video.window value=\"yes\"/>", {1024, 768, 32, 1, 0}}, // only "true" is true
        {"<video.window/>", {1024, 768, 32, 1, 0}},               // no value: empty text
        {"<video.width value=\"800\"/><video.height value=\"600\"/>", {800, 600, 32, 1, 0}},
        {"<video.bpp value=\"sixteen\"/>", {1024, 768, 32, 1, 0}}, // no number: the default
        {"<video.width value=\" +800 \"/><video.window value=\"TRUE\"/>", {800, 768, 32, 0, 0}},
        {"<video.wide value=\"1\"/><video.window value=\"0\"/>", {1024, 768, 32, 1, 1}},
        {"<video.wide value=\"true\"/>", {1024, 768, 32, 1, 1}},
        {"<VIDEO.WIDTH value=\"640\"/>", {1024, 768, 32, 1, 0}}, // keys are exact
    };
    for (const Case& c : cases) {
        // Written anew each round, because the config of the round before saved over it.
        WriteConfig(std::string("<?xml version=\"1.0\"?>\n<config>") + c.element + "</config>");
        cConfig config(kCompany, kProduct, true);
        EXPECT_EQ(config.GetRequestedMode(), c.mode) << c.element;
    }
}

// A hand-edited value that is not of its setting's form was read as 0 or
// false, in silence: no sound, the least depth, full screen. It is refused
// with a log line naming the key, the value and the file; the setting keeps
// its default, and so the next save writes a good value back.
TEST_F(ConfigTest, ValuesNotOfTheSettingsFormKeepTheDefaultAndAreLogged)
{
    struct Case {
        const char* key;
        const char* value;
        const char* saved; // the default, with a window by default
    } const cases[] = {
        {"sound.volume", "abc", "1.000000"},  {"sound.volume", "", "1.000000"},
        {"sound.volume", "0.5x", "1.000000"}, {"sound.volume", "0,5", "1.000000"},
        {"music.volume", "nan", "1.000000"},  {"music.volume", "-", "1.000000"},
        {"video.window", "maybe", "true"},    {"video.window", "", "true"},
        {"video.wide", "yes", "false"},       {"system_cursor", "off", "true"},
        {"video.width", "wide", "1024"},      {"video.height", "600.5", "768"},
        {"video.bpp", "sixteen", "32"},       {"video.bpp", "-", "32"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=\"" + c.value + "\"");
        // A new log folder for each case, so a line found in the log was written by this case.
        TempFolder logFolder;
        SetLogFolder(logFolder.Str() + "\\");
        WriteConfig(std::string("<config>") + Element(c.key, c.value) + "</config>");
        std::string path;
        {
            // Full screen is off by default here, which makes "true" the default of video.window.
            cConfig config(kCompany, kProduct, false);
            path = config.GetFilePath();
            // The default must stand in memory already, not only in the saved file.
            EXPECT_EQ(config.GetProperties().Find(c.key).ToString(), c.saved);
        }
        const std::string text = ReadConfig();
        EXPECT_NE(text.find(Element(c.key, c.saved)), std::string::npos) << text;
        const std::string log = ReadWholeFile(logFolder.File("log.txt"));
        const std::string line = path + " gives " + c.key + " the value \"" + c.value + "\"";
        EXPECT_NE(log.find(line), std::string::npos) << log;
    }
}

TEST_F(ConfigTest, ReadValuesReachTheServicesAndLiveValuesAreSaved)
{
    FakeServices services;
    // The root is named settings here, and its values are read all the same.
    WriteConfig("<settings><lang value=\"de\"/><system_cursor value=\"false\"/>"
                "<sound.volume value=\"0.25\"/><music.volume value=\"0.5\"/></settings>");
    {
        cConfig config(kCompany, kProduct, true, services.Hooks());
        EXPECT_EQ(cWin32Data::GetInstance()->GetLanguage(), "de");
        EXPECT_FALSE(services.systemCursor);
        EXPECT_FLOAT_EQ(services.soundVolume, 0.25f);
        EXPECT_FLOAT_EQ(services.musicVolume, 0.5f);
        EXPECT_EQ(services.calls, (std::vector<std::string>{"cursor", "sound", "music"}));

        // What happens during the run, through the services themselves.
        services.design = cConfigVideoMode{1280, 720, 16, 1, 0};
        // The two modes differ only in their last two numbers. The design mode would save window
        // and wide as "false", the current one as "true"; "true" is expected below, so those two
        // settings come from currentMode.
        services.current = cConfigVideoMode{1280, 720, 16, 0, 1};
        services.soundVolume = 0.75f;
        services.musicVolume = 0.0f;
        services.systemCursor = true;
        // Set past the config, so the save has to ask for the language again instead of writing
        // back "de".
        cWin32Data::GetInstance()->SetLanguage("fr");
    }
    const std::string text = ReadConfig();
    for (const std::string& line :
         {Element("video.width", "1280"), Element("video.height", "720"), Element("video.bpp", "16"),
          Element("video.window", "true"), Element("video.wide", "true"), Element("lang", "fr"),
          Element("system_cursor", "true"), Element("sound.volume", "0.750000"), Element("music.volume", "0.000000")})
        EXPECT_NE(text.find(line), std::string::npos) << line << text;
    EXPECT_EQ(text.find("<settings>"), std::string::npos); // written back under "config"
}

// A damaged or hand-edited file: every number comes within its range as it
// is read, NaN gives the default, and the file is saved with what was kept,
// so the damage does not come back at the next start.
TEST_F(ConfigTest, NumbersOutOfRangeAreClampedAndSavedClamped)
{
    // Limits seen in the cases: width 640 to 16384, height 480 to 16384, depth 16 to 32, volume 0
    // to 1. The width 99999999999 is beyond 32 bits and must land on the upper limit rather than
    // wrap.
    struct Case {
        const char* key;
        const char* value;
        const char* kept;
        bool told = true; // a value changed on the way in is logged
    } const cases[] = {
        {"video.width", "0", "640"},
        {"video.width", "-5", "640"},
        {"video.width", "99999999999", "16384"},
        {"video.height", "100000", "16384"},
        {"video.height", "-2147483648", "480"},
        {"video.bpp", "8", "16"},
        {"video.bpp", "64", "32"},
        {"video.bpp", "24", "24", false},
        {"sound.volume", "nan", "1.000000"},
        {"sound.volume", "-0.5", "0.000000"},
        {"sound.volume", "7", "1.000000"},
        {"sound.volume", "inf", "1.000000"},
        {"sound.volume", "1e9", "1.000000"},
        {"sound.volume", "-5", "0.000000"},
        {"music.volume", "-inf", "0.000000"},
        {"music.volume", "NAN", "1.000000"},
        {"music.volume", "0.5", "0.500000", false},
    };
    for (const Case& c : cases) {
        TempFolder logFolder;
        SetLogFolder(logFolder.Str() + "\\");
        WriteConfig(std::string("<config>") + Element(c.key, c.value) + "</config>");
        FakeServices services;
        {
            // Only volume cases get hooks. With them the save takes the video mode from the
            // services, so the fake's mode would replace the clamped number that a video case
            // looks for.
            cConfig config(kCompany, kProduct, true,
                           std::string(c.key).find("volume") != std::string::npos ? services.Hooks() : cConfigHooks());
            // In a video case this is the fake's untouched 1, which passes both range checks. A
            // NaN would fail both, since it compares false with every number.
            const float volume = std::string(c.key) == "sound.volume" ? services.soundVolume : services.musicVolume;
            EXPECT_GE(volume, 0.0f) << c.key << " " << c.value; // never NaN at the group
            EXPECT_LE(volume, 1.0f) << c.key << " " << c.value;
        }
        const std::string text = ReadConfig();
        EXPECT_NE(text.find(Element(c.key, c.kept)), std::string::npos) << c.key << " " << c.value << "\n" << text;
        const std::string log = ReadWholeFile(logFolder.File("log.txt"));
        const bool told = log.find(std::string(c.key) + " the value \"" + c.value + "\"") != std::string::npos;
        EXPECT_EQ(told, c.told) << c.key << " " << c.value << "\n" << log;
    }
    // A live value that went bad during the run is saved as the default.
    FakeServices services;
    {
        cConfig config(kCompany, kProduct, true, services.Hooks());
        // Set after the constructor has passed the file's values on, so only the save sees these.
        services.soundVolume = std::numeric_limits<float>::quiet_NaN();
        services.musicVolume = -3.0f;
    }
    const std::string text = ReadConfig();
    EXPECT_NE(text.find(Element("sound.volume", "1.000000")), std::string::npos) << text;
    EXPECT_NE(text.find(Element("music.volume", "0.000000")), std::string::npos) << text;
}

TEST_F(ConfigTest, UnknownElementsAreIgnoredAndDroppedAtTheNextSave)
{
    // The unknown element stands between two known ones, so reading has to go on after it.
    WriteConfig("<config><video.width value=\"800\"/><fps value=\"60\"/><video.height value=\"600\"/></config>");
    {
        cConfig config(kCompany, kProduct, false);
        EXPECT_EQ(config.GetRequestedMode(), (cConfigVideoMode{800, 600, 32, 0, 0}));
        EXPECT_FALSE(config.GetProperties().Find("fps"));
        // The eight settings of the first test and lang, which is left out of the file while
        // empty.
        EXPECT_EQ(config.GetProperties().size(), 9u);
    }
    const std::string text = ReadConfig();
    EXPECT_EQ(text.find("fps"), std::string::npos) << text;
    EXPECT_NE(text.find(Element("video.width", "800")), std::string::npos) << text;
}

TEST_F(ConfigTest, FileThatDoesNotParseLeavesTheDefaults)
{
    // The width is complete before the damage, yet 1024 is expected: nothing is taken from a file
    // that fails to parse.
    WriteConfig("<config><video.width value=\"800\"/><video.height value=\"600\" <<</config>");
    cConfig config(kCompany, kProduct, true);
    EXPECT_EQ(config.GetRequestedMode(), (cConfigVideoMode{1024, 768, 32, 1, 0}));
}

// A file the settings cannot be read from leaves every default and says so,
// with the file; and a hand-edited file that does not parse, which the save
// at the end writes over, is kept beside it for the player to mend.
TEST_F(ConfigTest, FilesThatCannotBeReadAreLoggedAndADamagedTextIsKept)
{
    // A quote left out: the value runs on into the next element.
    const std::string broken = "<config>\n\t<video.window value=\"true\"/>\n\t<sound.volume value=\"0.3/>\n"
                               "\t<music.volume value=\"0.4\"/>\n</config>";
    const struct {
        const char* what;
        std::optional<std::string> text; // none: a folder in the file's place
        const char* logged;
        bool kept;
    } cases[] = {
        {"not well-formed", broken, "is not well-formed XML: every setting keeps its default; its text is kept in ",
         true},
        {"empty", std::string(), "is empty: every setting keeps its default", false},
        {"blank", std::string(" \n\t\r\n"), "is empty: every setting keeps its default", false},
        {"a folder", std::nullopt, "cannot be read: Is a directory; every setting keeps its default", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder logFolder;
        SetLogFolder(logFolder.Str() + "\\");
        // Clears the file or folder and the .bad copy of the round before; a copy left over would
        // fail the cases that expect none.
        fs::remove_all(Folder());
        if (c.text)
            WriteConfig(*c.text);
        else
            fs::create_directories(Folder() / "config.xml");
        std::string path;
        {
            cConfig config(kCompany, kProduct, false);
            path = config.GetFilePath();
            EXPECT_EQ(config.GetRequestedMode(), (cConfigVideoMode{1024, 768, 32, 0, 0}));
        }
        const std::string log = ReadWholeFile(logFolder.File("log.txt"));
        EXPECT_NE(log.find("the settings file " + path + " " + c.logged), std::string::npos) << log;
        EXPECT_EQ(fs::exists(FilePath() + ".bad"), c.kept);
        if (c.kept) {
            // The copy has the player's text unchanged, while config.xml now holds 1.000000 in
            // place of the 0.3 that could not be read.
            EXPECT_EQ(ReadWholeFile(FilePath() + ".bad"), broken);
            EXPECT_NE(ReadConfig().find(Element("sound.volume", "1.000000")), std::string::npos); // the defaults saved
        }
    }
}

TEST_F(ConfigTest, LanguageTextSurvivesTheRoundTrip)
{
    // A quote would otherwise end the value early and lose the whole file.
    const std::string language = "x\"y&z";
    {
        cConfig config(kCompany, kProduct, true);
        config.GetProperties().Find("lang").SetFromString(language);
        // Width is set as well, so the second config shows that the rest of the file can still be
        // read.
        config.GetProperties().Find("video.width").SetFromString("640");
    }
    // Forgets the language held by the process, so the second config can get it only from the
    // file.
    cWin32Data::GetInstance()->SetLanguage("");
    cConfig config(kCompany, kProduct, true);
    EXPECT_EQ(cWin32Data::GetInstance()->GetLanguage(), language);
    EXPECT_EQ(config.GetRequestedMode().width, 640);
}

TEST_F(ConfigTest, FailedWriteIsReported)
{
    TempFolder logFolder;
    SetLogFolder(logFolder.Str() + "\\");
    // A folder where the file should be: it cannot be replaced.
    fs::create_directories(Folder() / "config.xml" / "kept");
    cConfig config(kCompany, kProduct, true);
    // The folder holds another folder, so it cannot simply be swapped for a file, and the failed
    // save must leave it as it was.
    EXPECT_FALSE(config.Save());
    EXPECT_TRUE(fs::is_directory(Folder() / "config.xml" / "kept"));
    for (const auto& entry : fs::directory_iterator(Folder()))
        EXPECT_EQ(entry.path().filename(), "config.xml"); // no temporary file left
    const std::string log = ReadWholeFile(logFolder.File("log.txt"));
    EXPECT_NE(log.find("cannot write the settings file " + config.GetFilePath() + ": "), std::string::npos) << log;
}

TEST_F(ConfigTest, ReadOnlyFileIsReadAndLeftAlone)
{
    TempFolder logFolder;
    SetLogFolder(logFolder.Str() + "\\");
    const std::string text = "<config><video.width value=\"800\"/></config>";
    WriteConfig(text);
    fs::permissions(FilePath(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    {
        cConfig config(kCompany, kProduct, true);
        EXPECT_EQ(config.GetRequestedMode().width, 800);
        // A save would now write 640, so the unchanged text below shows that none took place.
        config.SetWidth(640);
    }
    EXPECT_EQ(ReadConfig(), text);
    // Windows does not delete a read-only file, so the write bit is back before the temporary
    // folder goes.
    fs::permissions(FilePath(), fs::perms::owner_write, fs::perm_options::add);
    const std::string log = ReadWholeFile(logFolder.File("log.txt"));
    const size_t first = log.find("is read-only and is left as it is");
    EXPECT_NE(first, std::string::npos) << log;
    // The offset 10 starts inside the word just found, which begins 3 characters after first, so
    // only a second message could match.
    EXPECT_EQ(log.find("read-only", first + 10), std::string::npos) << log;
    for (const auto& entry : fs::directory_iterator(Folder()))
        EXPECT_EQ(entry.path().filename(), "config.xml");
}

TEST_F(ConfigTest, RedirectedLogMovesToTheProductFolder)
{
    // Must come before the config, whose constructor moves the log.
    SetLogRedirected();
    cConfig config(kCompany, kProduct, true);
    EXPECT_EQ(GetLogFolder(), config.GetFolder());
}

TEST_F(ConfigTest, LowQualityGoesToItsHookAndIsNoSetting)
{
    // Empty until the setter runs, which tells a call with false from no call at all. It is
    // declared before the config, so the references in the hooks stay valid to the end.
    std::optional<bool> lowQuality;
    cConfigHooks hooks;
    hooks.getLowQuality = [&] { return lowQuality.value_or(false); };
    hooks.setLowQuality = [&](bool on) { lowQuality = on; };
    // The other hooks are left unset, and the config must do without them.
    cConfig config(kCompany, kProduct, true, hooks);
    config.SetLowQuality(true);
    EXPECT_EQ(lowQuality, true);
    EXPECT_TRUE(config.GetLowQuality());
    EXPECT_FALSE(config.GetProperties().Find("low_quality"));
}

} // namespace
