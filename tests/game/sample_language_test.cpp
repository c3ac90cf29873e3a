// What a player of each language reads of the sample content: the
// dialogue lines of the language's pack and its way of addressing the
// player.
#include "basic/source/win32/text_helpers.h"
#include "game_scene/source/game_base.h"
#include "game_scene/source/resource_kinds.h"
#include "resource_man/source/resource_handle.h"
#include "resource_man/source/resource_manager.h"
#include "resource_man/source/texts_resource.h"
#include "sources/dialogue/dialogue_manager.h"
#include "tests/game/game_lists_scope.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

std::string ContentPath(const std::string& list)
{
    return std::string(CF_CONTENT_DIR) + "/" + list;
}

// Opens the content's lists alone: those the game opened in the working
// folder are set aside meanwhile.
class SampleLists {
public:
    explicit SampleLists(const std::vector<std::string>& lists) : mAside(lists)
    {
        RegisterResourceKinds(); // as the game does, so no file of a list is dropped
        for (const std::string& list : lists)
            EXPECT_TRUE(cResourceManager::Acquire()->AddContainer(ContentPath(list))) << list;
    }

private:
    location_test::GameListsScope mAside; // closes the content's lists too
};

// The dialogues as the game reads them with that language pack: the game
// pack and the language pack in the order the game opens them.
cDialogueManager::Dialogues DialoguesWith(const std::string& langPack)
{
    std::vector<std::string> lists;
    for (const std::string& list : cGameBase::ResourceListNames())
        if (list == "game_pack" || list.rfind("lang_pack", 0) == 0)
            lists.push_back(list == "game_pack" ? list : langPack);
    SampleLists open(lists);
    return cDialogueManager().GetDialogues();
}

cDialogueManager::Dialogues GamePackDialogues()
{
    SampleLists open({"game_pack"});
    return cDialogueManager().GetDialogues();
}

std::vector<cTextItem> TextsOf(const std::string& langPack)
{
    SampleLists open({langPack});
    cResourceHandle<cTextsResource> texts("texts");
    return texts ? texts->GetItems() : std::vector<cTextItem>();
}

struct cWord {
    std::string text; // lower case
    bool opensSentence = false;
};

// The words of a text; letters beyond ASCII stay in the word, the capital
// umlauts lower-cased too.
std::vector<cWord> WordsOf(const std::string& text)
{
    std::vector<cWord> words;
    std::string word;
    bool sentenceStart = true;
    auto end = [&] {
        if (word.empty())
            return;
        for (const auto& [capital, small] : {std::pair{"Ä", "ä"}, {"Ö", "ö"}, {"Ü", "ü"}})
            for (size_t at; (at = word.find(capital)) != std::string::npos;)
                word.replace(at, std::strlen(capital), small);
        words.push_back({word, sentenceStart});
        word.clear();
        sentenceStart = false;
    };
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80 || std::isalpha(byte)) {
            word += char(std::tolower(byte));
            continue;
        }
        end();
        if (std::strchr(".:!?", c))
            sentenceStart = true;
    }
    end();
    return words;
}

// The German texts say "Sie". A "du" word, or a sentence that opens with
// an imperative of "du" (the first person of the diary has those verbs
// only later in its sentences), is the text that breaks it.
void ExpectFormalAddress(const std::string& text, const std::string& where)
{
    static const std::set<std::string> informal = {"du",     "dich",   "dir",    "dein",  "deine",
                                                   "deinem", "deinen", "deiner", "deines"};
    static const std::set<std::string> imperatives = {
        "betrachte", "bewege", "braue",  "bring", "bringe", "dreh",   "drehe", "finde", "fische",
        "führe",     "geh",    "gib",    "halte", "hol",    "klicke", "komm",  "lass",  "mach",
        "male",      "nimm",   "sammle", "schau", "setze",  "sieh",   "steig", "suche", "treibe",
        "verbinde",  "wähle",  "wirf",   "zieh",  "ziehe",  "zünde",  "öffne"};
    for (const cWord& word : WordsOf(text)) {
        EXPECT_EQ(informal.count(word.text), 0u) << where << ": \"" << text << "\" says \"" << word.text << "\"";
        EXPECT_FALSE(word.opensSentence && imperatives.count(word.text))
            << where << ": \"" << text << "\" says \"" << word.text << "\"";
    }
}

// One row a dialogue: its location, name and speakers, and with the texts
// each line's text.
std::string Written(const cDialogueManager::Dialogues& dialogues, bool withTexts)
{
    std::string rows;
    for (const auto& [location, named] : dialogues)
        for (const auto& [name, lines] : named) {
            rows += location + "/" + name + ":";
            for (const cDialogueManager::cLine& line : lines)
                rows += " " + line.speaker + (withTexts ? " \"" + line.text + "\"" : "");
            rows += "\n";
        }
    return rows;
}

} // namespace

TEST(SampleLanguage, GermanPlayersHearEveryDialogueInGermanAndEnglishOnesTheGamePacksLines)
{
    const cDialogueManager::Dialogues english = GamePackDialogues();
    ASSERT_FALSE(english.empty());
    EXPECT_EQ(Written(DialoguesWith("lang_pack"), true), Written(english, true))
        << "the English pack keeps the game pack's lines";

    // Line for line by the same speakers, so a story that plays a dialogue
    // and the windows it opens are the same in both languages.
    const cDialogueManager::Dialogues german = DialoguesWith("lang_pack.de");
    ASSERT_EQ(Written(german, false), Written(english, false));
    for (const auto& [location, dialogues] : english)
        for (const auto& [name, lines] : dialogues)
            for (size_t i = 0; i < lines.size(); ++i) {
                const std::string where = location + " " + name + " line " + std::to_string(i + 1);
                const std::string& text = german.at(location).at(name)[i].text;
                EXPECT_FALSE(text.empty()) << where;
                EXPECT_NE(text, lines[i].text) << where << " is not translated";
                ExpectFormalAddress(text, where);
            }
}

TEST(SampleLanguage, GermanTextsAddressThePlayerAsSie)
{
    const std::vector<cTextItem> texts = TextsOf("lang_pack.de");
    ASSERT_FALSE(texts.empty());
    for (const cTextItem& item : texts)
        ExpectFormalAddress(WideToUtf8(item.text),
                            item.chapter.GetString() + "\\" + item.section.GetString() + "\\" + item.item.GetString());
}
