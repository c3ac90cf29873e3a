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
    bool IsActive() const { return mHeaders > 0 && mEnabled; }
    bool AtEnd() const { return mAtEnd; }
    int GetHeaderCount() const { return mHeaders; }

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
    void Disable() { mEnabled = false; }

    ogg_stream_state mStream{};
    ogg_packet mPacket{};

private:
    cDataWindow& mWindow;
    cCriticalSection* mLock;
    int64_t mPosition = 0;
    uint32_t mChunkSize;
    bool mAtEnd = false;
    int mHeaders = 0;
    bool mEnabled = true;
    ogg_sync_state mSync{};
    ogg_page mPage{};
};
