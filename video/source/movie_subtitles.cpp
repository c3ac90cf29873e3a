/*
 * Turns a movie's XML subtitle list into timed entries and finds the one to show at a given time.
 * Load opens the resource and passes its child elements to AddFrom, which appends the usable ones
 * to mEntries and returns the faults as text for Load to log. Find then searches the entries in
 * the order they were added and works out the fade. Load adds to what mEntries already holds and
 * does not clear it.
 */
#include "video/source/movie_subtitles.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "basic/source/name_path.h"
#include "basic/source/text_manager.h"
#include "basic/source/win32/log.h"
#include "basic/source/xml/xml_document.h"
#include "basic/source/xml/xml_node.h"
#include "resource_man/source/resource_handle.h"
#include "resource_man/source/xml_resource.h"

namespace {

constexpr const char* kItem = "item";

// Seconds as an author writes them: 3, 2.5.
std::string Written(double seconds)
{
    // The longest shortest-form double takes 24 characters, as in -1.7976931348623157e+308, so 32
    // are enough and the empty result is only a fallback.
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof(text), seconds);
    return error == std::errc() ? std::string(text, end) : std::string();
}

// The attribute read as the standard library's atof reads it, a missing
// one as 0, as subtitle files have always been read; `problem` says so
// when that is not all of its text.
double Seconds(const cXmlNode& node, const char* name, std::string& problem)
{
    // Cleared on entry so that a caller can reuse one string for several attributes without seeing
    // an old problem again.
    problem.clear();
    const cXmlNode* attribute = node.FindAttribute(name);
    if (!attribute) {
        problem = std::string("no '") + name + "' (read as 0)";
        return 0.0;
    }
    const std::string text = attribute->text.str();
    // This value is returned in either case; the stricter parse below only decides whether to
    // report. For "2.5s" atof gives 2.5, from_chars stops at the "s", and the problem says it was
    // read as 2.5.
    const double read = std::atof(text.c_str());
    const size_t first = text.find_first_not_of(" \t\r\n");
    const size_t last = text.find_last_not_of(" \t\r\n");
    // Blank text has no first character to parse and goes straight to the report, read as 0.
    if (first != std::string::npos) {
        const char* const end = text.data() + last + 1;
        double whole = 0.0;
        const auto [stop, error] = std::from_chars(text.data() + first, end, whole);
        // The finite test is needed because from_chars accepts "inf" and "nan" as numbers.
        if (error == std::errc() && stop == end && std::isfinite(whole))
            return read;
    }
    problem =
        std::string("'") + name + "' is not a number of seconds: \"" + text + "\" (read as " + Written(read) + ")";
    return read;
}

float Fade(double seconds)
{
    // Full strength is reached after half a second: 0.25 s gives 0.5, and 0.5 s or more gives 1.
    return static_cast<float>(std::clamp(seconds * 2.0, 0.0, 1.0));
}

std::string Joined(const std::vector<std::string>& parts)
{
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : "; ") + part;
    return text;
}

} // namespace

bool cMovieSubtitles::Load(const std::string& movie)
{
    // A movie named "intro" takes its subtitles from the resource "intro_subtitle".
    cResourceHandle<cXmlResource> resource(cNameId(movie + "_subtitle"));
    if (!resource || !resource->GetDocument())
        return false;
    const std::string file = resource->GetFileOrName();
    const cXmlDocument& document = *resource->GetDocument();
    const cXmlNode& list = document.root;
    // The element the text is cut inside, when it is one subtitle, is not
    // read: its times may be cut too.
    const std::optional<cXmlUnclosed>& cut = document.GetUnclosed();
    // With five children and the text cut inside the fifth, four are read. A cut at depth 1 lies
    // between subtitles, so all of them count.
    const int whole = list.CountChildren() - (cut && cut->depth > 1 ? 1 : 0);
    const size_t before = mEntries.size();
    for (const std::string& problem : AddFrom(list, whole))
        CF_LOG_ERROR("Subtitles %s: %s\n", file.c_str(), problem.c_str());
    // Counts what this call added, without entries from earlier loads or subtitles left out for
    // their times.
    const size_t read = mEntries.size() - before;
    if (cut)
        CF_LOG_ERROR("Subtitles %s are cut short: the text ends at line %u inside <%s> (opened at line %u); the "
                     "subtitles before it (%zu) are shown\n",
                     file.c_str(), cut->endLine, cut->name.GetString().c_str(), cut->line, read);
    else if (!list.firstChild)
        CF_LOG_ERROR("Subtitles %s hold no <%s> element: movie '%s' plays without subtitles\n", file.c_str(), kItem,
                     movie.c_str());
    return true;
}

std::vector<std::string> cMovieSubtitles::AddFrom(const cXmlNode& list, int count)
{
    cTextManager* texts = cTextManager::GetInstance();
    std::vector<std::string> faults;
    int number = 0;
    for (const cXmlNode* child = list.firstChild; child && number < count; child = child->next) {
        // Faulty elements are counted too, so the number in a message is the element's place in
        // the list.
        ++number;
        std::vector<std::string> problems;
        // A wrong element name is reported but does not exclude the subtitle; only its times can
        // do that.
        if (child->name.GetString() != kItem)
            problems.push_back("the element is <" + child->name.GetString() + ">, not <" + kItem + ">");
        std::string problem;
        const double start = Seconds(*child, "start", problem);
        if (!problem.empty())
            problems.push_back(problem);
        const double end = Seconds(*child, "end", problem);
        if (!problem.empty())
            problems.push_back(problem);
        // One that does not end after its start could never be seen.
        const bool timed = start < end;
        // Equal times fail as well: start 3 and end 3 is left out. A missing start reads as 0, so
        // with end 4 the subtitle is kept and shows from 0 to 4.
        if (!timed)
            problems.push_back("it ends at " + Written(end) + " s, not after its start at " + Written(start) + " s");
        const cXmlNode* title = child->FindAttribute("title");
        const cTextKey key(title ? title->text.str() : std::string());
        if (!title)
            problems.push_back("no 'title'");
        else if (!texts->HasText(key))
            problems.push_back("the text tables lack '" + title->text.str() + "'");
        if (!problems.empty())
            faults.push_back("subtitle " + std::to_string(number) + " " +
                             (title ? "(title \"" + title->text.str() + "\")" : std::string("(no title)")) + ": " +
                             Joined(problems) + (timed ? "; it shows as it is" : "; it is left out"));
        // Skipped only now, after the fault has been recorded with its reason.
        if (!timed)
            continue;
        mEntries.push_back({start, end, texts->GetText(key)});
    }
    return faults;
}

cMovieSubtitles::Shown cMovieSubtitles::Find(double t) const
{
    // The first match wins where subtitles overlap. Both ends are inclusive, so with 1 to 3
    // followed by 3 to 5, time 3 still finds the first one, with alpha 0.
    for (const Entry& entry : mEntries) {
        if (entry.start <= t && t <= entry.end) {
            float alpha = 1.0f;
            // For 10 to 14, time 10.25 gives 0.5, 12 gives 1 and 13.75 gives 0.5. The fade-in is
            // tested first, so in a subtitle shorter than a second it takes precedence where the
            // two overlap: for 10 to 10.6, time 10.4 gives 0.8, though only 0.2 s remain.
            if (t - entry.start <= 0.5)
                alpha = Fade(t - entry.start);
            else if (entry.end - t <= 0.5)
                alpha = Fade(entry.end - t);
            return {&entry, alpha};
        }
    }
    // Nothing is due at this time, so the result carries no entry.
    return {};
}
