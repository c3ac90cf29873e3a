#include "video/source/movie_damage.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>

#include "sound/source/dsound/data_window.h"
#include "sound/source/dsound/ogg_page_walk.h"

namespace {

struct cMovieStreamPages {
    long nextPage = 0;
    bool ended = false;
    bool picture = false;
    bool sound = false;
    int64_t lastGranule = -1;
    int holesBefore = 0; // the holes found up to the stream's last page
};

// Seconds of picture up to a Theora granule position: the key frame's
// number above the shift, the frames since it below.
double PictureSeconds(const th_info& info, int64_t granule)
{
    if (granule < 0 || info.fps_numerator == 0)
        return 0.0;
    const int shift = info.keyframe_granule_shift;
    const int64_t frames = (granule >> shift) + (granule & ((int64_t(1) << shift) - 1));
    return double(frames) * info.fps_denominator / info.fps_numerator;
}

// A page that starts a Vorbis header packet: an odd kind, then the name.
// Sound packets start with an even byte.
bool IsVorbisHeaderPage(const ogg_page& page)
{
    return !ogg_page_continued(&page) && page.body_len >= 7 && (page.body[0] & 1) &&
           std::memcmp(page.body + 1, "vorbis", 6) == 0;
}

} // namespace

std::string FindMovieDamage(cDataWindow window, const th_info* picture, bool sound)
{
    std::map<int, cMovieStreamPages> streams; // by serial number
    int holes = 0;
    int64_t firstHole = 0;
    bool inHole = false; // a damaged page is skipped, then missed by number: one hole
    const auto hole = [&](int64_t at) {
        if (!inHole && holes++ == 0)
            firstHole = at;
        inHole = true;
    };
    // From the start, wherever the headers' readers left the window.
    window.Seek(0, cDataWindow::kBegin);
    WalkOggPages(
        window,
        [&](const ogg_page& page, int64_t at) {
            const auto [found, first] = streams.try_emplace(ogg_page_serialno(&page));
            cMovieStreamPages& stream = found->second;
            if (first)
                stream.picture = page.body_len >= 7 && std::memcmp(page.body, "\x80theora", 7) == 0;
            // Any of its header packets tells a sound stream, so one whose
            // first header is damaged is still known for what it was.
            stream.sound = stream.sound || IsVorbisHeaderPage(page);
            if (!first && ogg_page_pageno(&page) != stream.nextPage && stream.holesBefore == holes) {
                // A page missed by number with no damage seen since the
                // stream's last one; after damage, it is that hole.
                hole(at);
            }
            inHole = false;
            stream.holesBefore = holes;
            stream.nextPage = ogg_page_pageno(&page) + 1;
            stream.ended = stream.ended || ogg_page_eos(&page);
            stream.lastGranule = std::max<int64_t>(stream.lastGranule, ogg_page_granulepos(&page));
        },
        [&](int64_t at) {
            if (!streams.empty())
                hole(at);
        });

    std::string damage;
    const auto add = [&damage](const std::string& what) { damage += (damage.empty() ? "" : "; ") + what; };
    if (holes == 1)
        add("a hole in the data at byte " + std::to_string(firstHole) + " (a page damaged or missing)");
    else if (holes > 1)
        add(std::to_string(holes) + " holes in the data, the first at byte " + std::to_string(firstHole) +
            " (pages damaged or missing)");
    bool cut = false;
    bool pictureCut = false;
    int64_t granule = -1;
    for (const auto& [serial, stream] : streams) {
        cut = cut || !stream.ended;
        pictureCut = pictureCut || (stream.picture && !stream.ended);
        if (stream.picture)
            granule = std::max(granule, stream.lastGranule);
    }
    if (cut) {
        std::string how = "cut short";
        const double seconds = picture ? PictureSeconds(*picture, granule) : 0.0;
        char shown[64];
        std::snprintf(shown, sizeof shown, ", its picture ends after %.1f seconds", seconds);
        if (picture && pictureCut)
            how += seconds > 0.0 ? shown : ", before its first picture: it shows none";
        else if (picture)
            how += " in its sound; its picture is whole";
        add("the stream ends before its last page, at byte " + std::to_string(window.GetSize()) + ": " + how);
    }
    if (!sound && std::any_of(streams.begin(), streams.end(), [](const auto& s) { return s.second.sound; }))
        add("its Vorbis sound does not decode: it plays silently");
    return damage;
}
