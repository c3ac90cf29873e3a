#include "video/source/ogg_demuxer.h"

#include "basic/source/critical_section.h"
#include "sound/source/dsound/data_window.h"

cOggDemuxer::cOggDemuxer(cDataWindow& window, cCriticalSection* lock, uint32_t chunkSize)
    : m_window(window), m_lock(lock), m_chunkSize(chunkSize ? chunkSize : kChunkSize)
{
    ogg_sync_init(&m_sync);
}

cOggDemuxer::~cOggDemuxer()
{
    if (m_headers > 0)
        ogg_stream_clear(&m_stream);
    ogg_sync_clear(&m_sync);
}

bool cOggDemuxer::ReadChunk()
{
    if (m_atEnd)
        return false;
    cScopedLock guard(m_lock);
    m_window.Seek(m_position, cDataWindow::kBegin);
    char* buffer = ogg_sync_buffer(&m_sync, m_chunkSize);
    const uint32_t got = buffer ? m_window.Read(buffer, m_chunkSize) : 0;
    ogg_sync_wrote(&m_sync, got);
    m_position = m_window.GetPosition();
    if (got == 0)
        m_atEnd = true;
    return !m_atEnd;
}

bool cOggDemuxer::FeedPages()
{
    bool fed = false;
    while (ogg_sync_pageout(&m_sync, &m_page) > 0) {
        ogg_stream_pagein(&m_stream, &m_page);
        fed = true;
    }
    if (fed)
        return true;
    if (!ReadChunk())
        return false;
    while (ogg_sync_pageout(&m_sync, &m_page) > 0)
        ogg_stream_pagein(&m_stream, &m_page);
    return true;
}

bool cOggDemuxer::ReadHeaders()
{
    bool scanning = true;
    while (scanning && ReadChunk()) {
        while (ogg_sync_pageout(&m_sync, &m_page) > 0) {
            if (!ogg_page_bos(&m_page)) {
                if (m_headers == 0)
                    return false;
                ogg_stream_pagein(&m_stream, &m_page);
                scanning = false;
                break;
            }
            ogg_stream_state candidate;
            ogg_stream_init(&candidate, ogg_page_serialno(&m_page));
            ogg_stream_pagein(&candidate, &m_page);
            if (ogg_stream_packetout(&candidate, &m_packet) == 1 && IdentifyStream(m_packet)) {
                if (m_headers > 0)
                    ogg_stream_clear(&m_stream);
                m_stream = candidate;
                m_headers = 1;
            } else {
                ogg_stream_clear(&candidate);
            }
        }
    }
    while (IsActive() && m_headers < 3) {
        const int taken = HeaderPacket();
        if (taken < 0)
            return false;
        if (taken > 0) {
            ++m_headers;
            continue;
        }
        if (!FeedPages())
            return false;
    }
    return true;
}
