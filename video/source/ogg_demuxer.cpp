#include "video/source/ogg_demuxer.h"

#include "basic/source/critical_section.h"
#include "sound/source/dsound/data_window.h"

cOggDemuxer::cOggDemuxer(cDataWindow& window, cCriticalSection* lock, uint32_t chunkSize)
    : mWindow(window), mLock(lock), mChunkSize(chunkSize ? chunkSize : kChunkSize)
{
    ogg_sync_init(&mSync);
}

cOggDemuxer::~cOggDemuxer()
{
    if (mHeaders > 0)
        ogg_stream_clear(&mStream);
    ogg_sync_clear(&mSync);
}

bool cOggDemuxer::ReadChunk()
{
    if (mAtEnd)
        return false;
    cScopedLock guard(mLock);
    mWindow.Seek(mPosition, cDataWindow::kBegin);
    char* buffer = ogg_sync_buffer(&mSync, mChunkSize);
    const uint32_t got = buffer ? mWindow.Read(buffer, mChunkSize) : 0;
    ogg_sync_wrote(&mSync, got);
    mPosition = mWindow.GetPosition();
    if (got == 0)
        mAtEnd = true;
    return !mAtEnd;
}

bool cOggDemuxer::FeedPages()
{
    bool fed = false;
    while (ogg_sync_pageout(&mSync, &mPage) > 0) {
        ogg_stream_pagein(&mStream, &mPage);
        fed = true;
    }
    if (fed)
        return true;
    if (!ReadChunk())
        return false;
    while (ogg_sync_pageout(&mSync, &mPage) > 0)
        ogg_stream_pagein(&mStream, &mPage);
    return true;
}

bool cOggDemuxer::ReadHeaders()
{
    bool scanning = true;
    while (scanning && ReadChunk()) {
        while (ogg_sync_pageout(&mSync, &mPage) > 0) {
            if (!ogg_page_bos(&mPage)) {
                if (mHeaders == 0)
                    return false;
                ogg_stream_pagein(&mStream, &mPage);
                scanning = false;
                break;
            }
            ogg_stream_state candidate;
            ogg_stream_init(&candidate, ogg_page_serialno(&mPage));
            ogg_stream_pagein(&candidate, &mPage);
            if (ogg_stream_packetout(&candidate, &mPacket) == 1 && IdentifyStream(mPacket)) {
                if (mHeaders > 0)
                    ogg_stream_clear(&mStream);
                mStream = candidate;
                mHeaders = 1;
            } else {
                ogg_stream_clear(&candidate);
            }
        }
    }
    while (IsActive() && mHeaders < 3) {
        const int taken = HeaderPacket();
        if (taken < 0)
            return false;
        if (taken > 0) {
            ++mHeaders;
            continue;
        }
        if (!FeedPages())
            return false;
    }
    return true;
}
