#pragma once
// Reads one logical stream of an Ogg file through a data window that
// several demuxers may share: each keeps its own read position and seeks
// the window to it under the shared lock before every chunk.

#include <cstdint>

#include <ogg/ogg.h>

class cCriticalSection;
class cDataWindow;

class cOggDemuxer {
public:
    static constexpr uint32_t kChunkSize = 8192;

    // The window is borrowed; the lock may be null (no other readers).
    cOggDemuxer(cDataWindow& window, cCriticalSection* lock, uint32_t chunkSize = kChunkSize);
    virtual ~cOggDemuxer();
    cOggDemuxer(const cOggDemuxer&) = delete;
    cOggDemuxer& operator=(const cOggDemuxer&) = delete;

    // A stream was found and the track was not disabled.
    bool IsActive() const { return m_headers > 0 && m_enabled; }
    bool AtEnd() const { return m_atEnd; }
    int GetHeaderCount() const { return m_headers; }

protected:
    // Whether the first packet of a beginning stream is this track's kind.
    virtual bool IdentifyStream(ogg_packet& packet) = 0;
    // 1 took a header, 0 needs more pages, negative is broken.
    virtual int HeaderPacket() = 0;

    // The next chunk into the sync layer; false once the data has ended.
    bool ReadChunk();
    // Finds this track's stream and its three headers; false when they are
    // broken or cut short. True without a stream at all (inactive).
    bool ReadHeaders();
    // More pages into the track's stream: those already synced first, else
    // the next chunk's; false when no data is left.
    bool FeedPages();
    void Disable() { m_enabled = false; }

    ogg_stream_state m_stream{};
    ogg_packet m_packet{};

private:
    cDataWindow& m_window;
    cCriticalSection* m_lock;
    int64_t m_position = 0;
    uint32_t m_chunkSize;
    bool m_atEnd = false;
    int m_headers = 0;
    bool m_enabled = true;
    ogg_sync_state m_sync{};
    ogg_page m_page{};
};
