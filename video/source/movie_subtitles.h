#pragma once
// Timed subtitles of a movie, read from the XML resource named after it
// with "_subtitle" appended: one <item> element per subtitle with "start"
// and "end" (seconds) and "title" (a text key).

#include <limits>
#include <string>
#include <vector>

class cXmlNode;

class cMovieSubtitles {
public:
    struct Entry {
        double start = 0.0;
        double end = 0.0;
        std::u16string text;
    };
    struct Shown {
        const Entry* entry = nullptr; // null: nothing changes
        float alpha = 0.0f;
    };

    void Clear() { mEntries.clear(); }
    // Appends the subtitles of movie's resource; false when it is absent. A
    // damaged file is logged with its name, a line for each fault, and
    // what could be read is kept: a file cut short keeps the subtitles
    // before the cut.
    bool Load(const std::string& movie);
    // Appends one subtitle per child element in document order, of the
    // first `count` children; an element whose times do not read is left
    // out. Returns a line for each element at fault, for the caller to log.
    std::vector<std::string> AddFrom(const cXmlNode& list, int count = std::numeric_limits<int>::max());
    void Add(Entry entry) { mEntries.push_back(std::move(entry)); }

    // The first subtitle in list order with start <= t <= end, faded in and
    // out over half a second.
    Shown Find(double t) const;
    const std::vector<Entry>& GetEntries() const { return mEntries; }

private:
    std::vector<Entry> mEntries;
};
