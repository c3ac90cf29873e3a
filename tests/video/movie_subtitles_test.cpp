// A movie's subtitle file that is damaged is told in the log with the file
// and what is wrong; the subtitles that can be read safely are kept.

#include <gtest/gtest.h>

#include "basic/source/text_manager.h"
#include "resource_man/source/data_accessor.h"
#include "resource_man/source/xml_resource.h"
#include "tests/basic/temp_folder.h"
#include "tests/resource_man/resource_test_support.h"
#include "video/source/movie_subtitles.h"

namespace {

// Writes subtitle texts to a real file, loads them as the movie "sd" and compares the subtitles
// kept and the log with what is expected. The fixture puts two titles into the text tables, and
// its LoadFile does the writing and loading, while the caller's LogCapture holds what the load
// said. One test takes sound text and expects silence; the other runs a table of damaged texts.
// The path is the same for each text, so a load sees the text written last.
struct DamageCase {
    const char* what;
    // The whole content of the subtitle file, with backslashes and quotes escaped for C++.
    const char* text;
    // The start times of the subtitles kept.
    std::vector<double> kept;
    // Parts of the log, each of one entry that names the file.
    std::vector<std::string> told;
};

// Each test gets a fresh fixture from gtest, and so a temporary folder of its own.
class MovieSubtitleDamage : public testing::Test {
protected:
    void SetUp() override
    {
        // The two titles that the texts below refer to as movies\sd\one and movies\sd\two. The key
        // movies\sd\three is left out on purpose: one case needs a key that the tables lack.
        cTextManager::GetInstance()->AddText(cNameId("movies"), cNameId("sd"), cNameId("one"), u"One");
        cTextManager::GetInstance()->AddText(cNameId("movies"), cNameId("sd"), cNameId("two"), u"Two");
    }
    // Loads the text as the subtitles of a movie from a file of its own.
    cMovieSubtitles LoadFile(const std::string& text, LogCapture& log)
    {
        const std::string path = mFolder.File("sd_subtitle.xml");
        WriteWholeFile(path, text);
        // Load is given the movie's name and no path, so the resource named "sd_subtitle" must
        // exist before the call and live until it returns.
        cXmlResource resource(cNameId("sd_subtitle"), std::make_unique<cFileDataAccessor>(path));
        cMovieSubtitles subtitles;
        // Drops what was logged while the file and the resource were set up, so the tests judge
        // the load alone.
        log.Clear();
        // Damage does not make the load fail: true is expected even where no subtitle is kept.
        EXPECT_TRUE(subtitles.Load("sd"));
        return subtitles;
    }
    const TempFolder mFolder;
};

const char kTwo[] = "<subtitles>\n"
                    "\t<item start=\"0.5\" end=\"2.8\" title=\"movies\\sd\\one\"/>\n"
                    "\t<item start=\"3\" end=\"5.5\" title=\"movies\\sd\\two\"/>\n"
                    "</subtitles>\n";

TEST_F(MovieSubtitleDamage, WholeFileIsReadWithoutAWord)
{
    LogCapture log;
    // The second text is the first without its last line break. sizeof counts the closing zero
    // too, so taking 2 off removes that zero and the break: a file that ends right after the end
    // tag is still whole.
    for (const std::string& text : {std::string(kTwo), std::string(kTwo, sizeof(kTwo) - 2)}) {
        const cMovieSubtitles subtitles = LoadFile(text, log);
        // An assertion that ends the test, since the lines below index the second entry.
        ASSERT_EQ(subtitles.GetEntries().size(), 2u);
        // 3.0 and 5.5 have exact binary forms, so comparing for equality is sound here.
        EXPECT_EQ(subtitles.GetEntries()[1].start, 3.0);
        EXPECT_EQ(subtitles.GetEntries()[1].end, 5.5);
        EXPECT_EQ(subtitles.GetEntries()[1].text, u"Two");
        EXPECT_TRUE(log.Entries().empty()) << log.All();
    }
}

TEST_F(MovieSubtitleDamage, EachFaultIsToldWithTheFile)
{
    // In each case the number of told parts is also the number of log entries that must name the
    // file. A subtitle is kept when its end lies after its start, whatever else is told of it:
    // with no start and end="2" it runs from 0 to 2 and stays, while an end of nan fails the
    // comparison and the subtitle goes. An item that the text's end cuts is dropped even if its
    // times can be read, as end="45 may have been longer.
    const DamageCase cases[] = {
        {"cut inside a subtitle, whose times may be cut too",
         "<subtitles>\n<item start=\"0.5\" end=\"2\" title=\"movies\\sd\\one\"/>\n<item start=\"3\" end=\"45",
         {0.5},
         {"XML cut short or missing an end tag (the text ends at line 3 inside <item>)",
          "are cut short: the text ends at line 3 inside <item> (opened at line 3); the subtitles before it (1) "
          "are shown"}},
        {"cut between subtitles",
         "<subtitles>\n<item start=\"0.5\" end=\"2\" title=\"movies\\sd\\one\"/>\n",
         {0.5},
         {"XML cut short or missing an end tag (the text ends at line 2 inside <subtitles>)",
          "are cut short: the text ends at line 2 inside <subtitles> (opened at line 1); the subtitles before it "
          "(1) are shown"}},
        {"not well-formed",
         "<subtitles>\n<item start=\"1\" end=\"2\" title=\"movies\\sd\\one\">\n</subtitles>\n",
         {},
         {"not well-formed XML (the reader stops at line 3", "hold no <item> element: movie 'sd' plays without"}},
        {"no element at all", "<!-- nothing yet -->\n", {}, {"hold no <item> element"}},
        {"the subtitles wrapped in one more element",
         "<subtitles><list><item start=\"1\" end=\"2\" title=\"movies\\sd\\one\"/></list></subtitles>\n",
         {},
         {"subtitle 1 (no title): the element is <list>, not <item>; no 'start' (read as 0); no 'end' (read as 0); "
          "it ends at 0 s, not after its start at 0 s; no 'title'; it is left out"}},
        {"misspelt element, its times read",
         "<subtitles><itme start=\"1\" end=\"2\" title=\"movies\\sd\\one\"/></subtitles>\n",
         {1.0},
         {"subtitle 1 (title \"movies\\sd\\one\"): the element is <itme>, not <item>; it shows as it is"}},
        {"misspelt attributes",
         "<subtitles><item begin=\"1\" finish=\"2\" title=\"movies\\sd\\one\"/>"
         "<item start=\"3\" end=\"4\" title=\"movies\\sd\\two\"/></subtitles>\n",
         {3.0},
         {"subtitle 1 (title \"movies\\sd\\one\"): no 'start' (read as 0); no 'end' (read as 0); it ends at 0 s, not "
          "after its start at 0 s; it is left out"}},
        {"a missing start reads as 0",
         "<subtitles><item end=\"2\" title=\"movies\\sd\\one\"/></subtitles>\n",
         {0.0},
         {"subtitle 1 (title \"movies\\sd\\one\"): no 'start' (read as 0); it shows as it is"}},
        {"times that are not all a number, read as far as they are",
         "<subtitles><item start=\"1,5\" end=\"2s\" title=\"movies\\sd\\one\"/>"
         "<item start=\"\" end=\"nan\" title=\"movies\\sd\\two\"/></subtitles>\n",
         {1.0},
         {"subtitle 1 (title \"movies\\sd\\one\"): 'start' is not a number of seconds: \"1,5\" (read as 1); 'end' is "
          "not a number of seconds: \"2s\" (read as 2); it shows as it is",
          "subtitle 2 (title \"movies\\sd\\two\"): 'start' is not a number of seconds: \"\" (read as 0); 'end' is not "
          "a number of seconds: \"nan\" (read as nan); it ends at nan s, not after its start at 0 s; it is left "
          "out"}},
        {"ends before it starts",
         "<subtitles><item start=\"4\" end=\"3\" title=\"movies\\sd\\one\"/></subtitles>\n",
         {},
         {"subtitle 1 (title \"movies\\sd\\one\"): it ends at 3 s, not after its start at 4 s; it is left out"}},
        {"text key the tables lack",
         "<subtitles><item start=\" 1 \" end=\"2\" title=\"movies\\sd\\three\"/>"
         "<item start=\"3\" end=\"4\"/></subtitles>\n",
         {1.0, 3.0},
         {"subtitle 1 (title \"movies\\sd\\three\"): the text tables lack 'movies\\sd\\three'; it shows as it is",
          "subtitle 2 (no title): no 'title'; it shows as it is"}},
    };
    // The path that LoadFile writes to, needed here to find the entries that name it.
    const std::string file = mFolder.File("sd_subtitle.xml");
    for (const DamageCase& c : cases) {
        // A new capture for each case, so entries of one case cannot count for the next.
        LogCapture log;
        const cMovieSubtitles subtitles = LoadFile(c.text, log);
        std::vector<double> kept;
        for (const cMovieSubtitles::Entry& entry : subtitles.GetEntries())
            kept.push_back(entry.start);
        EXPECT_EQ(kept, c.kept) << c.what;
        size_t naming = 0;
        // Each comparison adds 0 or 1, which gives the number of entries that name the file.
        for (const std::string& entry : log.Entries())
            naming += entry.find(file) != std::string::npos;
        // Catches an entry too many, which the search for the expected parts below would pass
        // over.
        EXPECT_EQ(naming, c.told.size()) << c.what << ": " << log.All();
        // A part must turn up exactly once, so a fault told twice fails as well as one not told.
        for (const std::string& part : c.told)
            EXPECT_EQ(log.Count(part), 1u) << c.what << ": " << part << "\n" << log.All();
    }
}

} // namespace
