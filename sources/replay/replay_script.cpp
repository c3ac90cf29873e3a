/*
 * Reads a replay file whole into a list of steps and stops at the first line it cannot accept. The
 * loader checks the size and fetches the bytes, the script parser splits them into lines, and a
 * line parser made anew for each line checks the frame, then the step word, then what that step
 * takes. The frame of the last accepted line is handed to the next parser, which is how relative
 * frames are resolved and the order of lines is enforced. One table of words serves both reading a
 * step and naming it for the log.
 */
#include "sources/replay/replay_script.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "basic/source/win32/text_helpers.h"
#include "sources/replay/replay_keyboard.h"

namespace {

// Larger replay files are refused, not read.
constexpr std::streamoff kMaxFileBytes = 16 * 1024 * 1024;
// A frame number beyond this is a typing error, not a plan.
constexpr int kMaxFrame = 60 * 60 * 60 * 24;

struct Named {
    const char* word;
    cReplayStep::Kind kind;
};

// Searched by word when parsing and by kind when naming, so a kind without a row cannot be written
// in a file and is named "?".
constexpr Named kKinds[] = {
    {"move", cReplayStep::kMove},
    {"down", cReplayStep::kDown},
    {"up", cReplayStep::kUp},
    {"click", cReplayStep::kClick},
    {"rdown", cReplayStep::kRightDown},
    {"rup", cReplayStep::kRightUp},
    {"key", cReplayStep::kKey},
    {"text", cReplayStep::kText},
    {"shot", cReplayStep::kShot},
    {"quit", cReplayStep::kQuit},
    {"click-object", cReplayStep::kClickObject},
    {"seed", cReplayStep::kSeed},
};

// The carriage return counts as blank because getline leaves it at the end of a line that ends in
// CR LF.
bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

// The words of a line up to a word that starts with "#".
std::vector<std::string> Words(const std::string& line)
{
    std::vector<std::string> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i]))
            ++i;
        // The end is tested first, so line[i] is not read past the text. "10 key A # note" gives
        // three words, while the "#" in "a#b" stays part of its word.
        if (i == line.size() || line[i] == '#')
            break;
        const size_t start = i;
        while (i < line.size() && !IsBlank(line[i]))
            ++i;
        words.push_back(line.substr(start, i - start));
    }
    return words;
}

// The line after its first `count` words and the one blank that follows.
std::string RestAfterWords(const std::string& line, int count)
{
    size_t i = 0;
    for (int n = 0; n < count; ++n) {
        while (i < line.size() && IsBlank(line[i]))
            ++i;
        while (i < line.size() && !IsBlank(line[i]))
            ++i;
    }
    // Only one blank is skipped, so further blanks belong to the text: "10 text  hi" with two
    // blanks after the step gives " hi".
    if (i < line.size() && IsBlank(line[i]))
        ++i;
    std::string rest = line.substr(i);
    // Otherwise the carriage return of a CR LF line would count as a character to type.
    if (!rest.empty() && rest.back() == '\r')
        rest.pop_back();
    return rest;
}

// The whole word as a number of the value's type.
template <class Number>
bool ToNumber(const std::string& word, Number& value)
{
    // from_chars takes no leading blank or plus and reports a value too large for the type; the
    // test against the end refuses leftovers as in "12x". A minus is accepted for signed types
    // only.
    const char* end = word.data() + word.size();
    auto [at, ec] = std::from_chars(word.data(), end, value);
    return ec == std::errc() && at == end;
}

// Parses one line and keeps a reference to it, so the line has to outlive the parser. The step is
// complete only after Parse has returned true.
class cLineParser {
public:
    cLineParser(const std::string& line, int lineNumber, int previousFrame)
        : mLine(line), mWords(Words(line)), mPrevious(previousFrame)
    {
        mStep.line = lineNumber;
    }

    // False with the reason in `error`.
    bool Parse(std::string& error)
    {
        // The later checks read the first two words without testing the count again.
        if (mWords.size() < 2)
            return Fail(error, "a frame and a step are needed");
        if (!ParseFrame(error) || !ParseKind(error))
            return false;
        if (IsPointStep(mStep.kind))
            return ParsePoint(error);
        switch (mStep.kind) {
        case cReplayStep::kKey:
            mStep.text = JoinedArguments();
            mStep.keyCode = ReplayKeyCode(mStep.text);
            if (mStep.text.empty())
                return Fail(error, "key needs a key name");
            return mStep.keyCode ? true : Fail(error, "no key is named '" + mStep.text + "'");
        case cReplayStep::kText: return ParseText(error);
        case cReplayStep::kShot:
            if (mWords.size() != 3)
                return Fail(error, "shot needs one file name");
            mStep.text = mWords[2];
            // The length test asks for at least one character before the ending, so "a.png" passes
            // and ".png" does not, and it keeps the substr start from wrapping below zero.
            if (mStep.text.size() < 5 || LowerCase(mStep.text.substr(mStep.text.size() - 4)) != ".png")
                return Fail(error, "a shot is a .png file");
            return true;
        case cReplayStep::kQuit: return mWords.size() == 2 ? true : Fail(error, "quit takes nothing more");
        case cReplayStep::kClickObject:
            if (mWords.size() != 3)
                return Fail(error, "click-object needs one object name");
            mStep.text = mWords[2];
            return true;
        case cReplayStep::kSeed: return ParseSeed(error);
        default: break;
        }
        return Fail(error, "unknown step");
    }

    const cReplayStep& GetStep() const { return mStep; }

private:
    bool ParseSeed(std::string& error)
    {
        const char* seedNeeds = "seed needs one number from 0 to 4294967295";
        if (mWords.size() != 3)
            return Fail(error, seedNeeds);
        if (!ToNumber(mWords[2], mStep.seed))
            return Fail(error, seedNeeds);
        // Kept as text too, since the log shows a step by its text.
        mStep.text = mWords[2];
        return true;
    }

    bool Fail(std::string& error, const std::string& why) const
    {
        error = "line " + std::to_string(mStep.line) + ": " + why;
        return false;
    }

    bool ParseFrame(std::string& error)
    {
        const std::string& word = mWords[0];
        // Words yields no empty word, so the first character exists.
        const bool relative = word[0] == '+';
        int value = 0;
        // The sign test also catches "+-5", whose part after the plus parses as -5.
        if (!ToNumber(relative ? word.substr(1) : word, value) || value < 0)
            return Fail(error, "'" + word + "' is no frame number (FRAME or +N)");
        // Compared by subtraction, so a huge N cannot overflow the sum. After a line at frame 100,
        // "+20" gives 120.
        if (relative && value > kMaxFrame - mPrevious)
            return Fail(error, "frame too large");
        mStep.frame = relative ? mPrevious + value : value;
        if (mStep.frame > kMaxFrame)
            return Fail(error, "frame too large");
        // An equal frame is accepted, so several steps can share one.
        if (mStep.frame < mPrevious)
            return Fail(error, "frame " + std::to_string(mStep.frame) + " comes before the previous line's frame " +
                                   std::to_string(mPrevious));
        return true;
    }

    bool ParseKind(std::string& error)
    {
        for (const Named& named : kKinds) {
            if (mWords[1] == named.word) {
                mStep.kind = named.kind;
                return true;
            }
        }
        return Fail(error, "unknown step '" + mWords[1] + "'");
    }

    bool ParsePoint(std::string& error)
    {
        if (mWords.size() != 4 || !ToNumber(mWords[2], mStep.x) || !ToNumber(mWords[3], mStep.y))
            return Fail(error, std::string(mWords[1]) + " needs X and Y");
        // The upper limits are exclusive: 1023 and 767 are the last valid coordinates.
        if (mStep.x < 0 || mStep.x >= kReplayWidth || mStep.y < 0 || mStep.y >= kReplayHeight)
            return Fail(error, "the point lies outside the 1024 x 768 game space");
        return true;
    }

    bool ParseText(std::string& error)
    {
        // Taken from the raw line, because the split words have lost the blanks and everything
        // from a "#" word on.
        mStep.text = RestAfterWords(mLine, 2);
        if (mStep.text.empty())
            return Fail(error, "text needs something to type");
        // Checked for the whole text now, so the player finds a key for each character when it
        // types.
        for (char16_t c : Utf8ToWide(mStep.text))
            if (!ReplayKeystrokeFor(c).keyCode)
                return Fail(error, "no key types '" + WideToUtf8(std::u16string(1, c)) + "'");
        return true;
    }

    // The words after the step, joined by single blanks ("Left Shift").
    std::string JoinedArguments() const
    {
        std::string joined;
        // Runs of blanks shrink to one, so "Left   Shift" still matches the key name "Left Shift".
        for (size_t i = 2; i < mWords.size(); ++i)
            joined += (i > 2 ? " " : "") + mWords[i];
        return joined;
    }

    const std::string& mLine;
    std::vector<std::string> mWords;
    int mPrevious;
    cReplayStep mStep;
};

} // namespace

bool ParseReplayScript(const std::string& text, std::vector<cReplayStep>& steps, std::string& error)
{
    steps.clear();
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    int previous = 0;
    while (std::getline(lines, line)) {
        // Counted before blank lines and comments are skipped, so messages give the line's place
        // in the file.
        ++number;
        if (Words(line).empty())
            continue; // blank or a comment
        cLineParser parser(line, number, previous);
        if (!parser.Parse(error))
            return false;
        steps.push_back(parser.GetStep());
        // Skipped lines leave this alone, so "+N" counts from the last real step, or from frame 0
        // on the first one.
        previous = steps.back().frame;
    }
    return true;
}

bool LoadReplayScript(const std::string& path, std::vector<cReplayStep>& steps, std::string& error)
{
    // Binary mode keeps the measured size equal to the bytes read; translated line ends could make
    // the read come up short and fail.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot open the replay file '" + path + "'";
        return false;
    }
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    // A failed tellg gives -1, which is caught here before the size is used to allocate the text.
    if (size < 0 || size > kMaxFileBytes) {
        error = "the replay file '" + path + "' is too large or cannot be read";
        return false;
    }
    file.seekg(0, std::ios::beg);
    std::string text(size_t(size), '\0');
    if (!file.read(text.data(), size)) {
        error = "cannot read the replay file '" + path + "'";
        return false;
    }
    if (!ParseReplayScript(text, steps, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

// The line parser uses this to choose the X and Y check, and the player to choose what a step's
// log text shows, so a new pointer step has to be added here.
bool IsPointStep(cReplayStep::Kind kind)
{
    return kind == cReplayStep::kMove || kind == cReplayStep::kDown || kind == cReplayStep::kUp ||
           kind == cReplayStep::kClick || kind == cReplayStep::kRightDown || kind == cReplayStep::kRightUp;
}

const char* ReplayStepName(cReplayStep::Kind kind)
{
    for (const Named& named : kKinds)
        if (named.kind == kind)
            return named.word;
    return "?";
}
