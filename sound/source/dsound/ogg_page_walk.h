#pragma once
// A walk over the Ogg pages of a data window, from its position to its end,
// for the readers that tell what a damaged or cut file lacks: each whole
// page with its offset, and each stretch of bytes that is no page.

#include <cstdint>

#include <ogg/ogg.h>

#include "sound/source/dsound/data_window.h"

// `onPage(const ogg_page&, int64_t at)` for each page; `onSkipped(int64_t at)`
// for each stretch skipped (a damaged page, bytes before the first one).
template <class OnPage, class OnSkipped>
void WalkOggPages(cDataWindow window, OnPage&& onPage, OnSkipped&& onSkipped)
{
    constexpr uint32_t kChunk = 65536;
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    int64_t at = window.GetPosition();
    for (;;) {
        ogg_page page;
        const long n = ogg_sync_pageseek(&sync, &page);
        if (n == 0) {
            char* buffer = ogg_sync_buffer(&sync, kChunk);
            const uint32_t got = buffer ? window.Read(buffer, kChunk) : 0;
            if (got == 0)
                break;
            ogg_sync_wrote(&sync, long(got));
            continue;
        }
        if (n < 0) {
            onSkipped(at);
            at -= n;
            continue;
        }
        onPage(static_cast<const ogg_page&>(page), at);
        at += n;
    }
    ogg_sync_clear(&sync);
}
