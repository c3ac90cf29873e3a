#pragma once
// The Theora stream of a movie: decodes frames against a clock and writes
// the one due into a frame, converted to RGB or packed as Y, U, V.

#include <theora/theoradec.h>

#include "video/source/ogg_demuxer.h"

struct cVideoFrame;

class cTheoraTrack : public cOggDemuxer {
public:
    cTheoraTrack(cDataWindow& window, cCriticalSection* lock, uint32_t chunkSize = kChunkSize);
    ~cTheoraTrack() override;

    // The coded frame size (0 without a stream).
    int GetWidth() const { return static_cast<int>(m_info.frame_width); }
    int GetHeight() const { return static_cast<int>(m_info.frame_height); }
    bool HasMoreFrames() const { return m_moreFrames; }
    void StopFrames() { m_moreFrames = false; }
    int GetPostProcessingLevel() const { return m_ppLevel; }
    int GetFrameCounter() const { return m_frameCounter; }

    // Decodes until the first frame not yet due at t (late frames are
    // decoded, not kept). Then writes it when it was not written before;
    // true while a frame is pending.
    bool WriteFrameRGB(double t, cVideoFrame& frame);
    // As WriteFrameRGB with texels A = 255, R = Y, G = U, B = V.
    bool WriteFramePacked(double t, cVideoFrame& frame);

protected:
    bool IdentifyStream(ogg_packet& packet) override;
    int HeaderPacket() override;

private:
    bool InitDecoder();
    void DecodeUntil(double t);
    bool WriteFrame(double t, cVideoFrame& frame, bool packed);

    th_info m_info{};
    th_comment m_comment{};
    th_setup_info* m_setup = nullptr;
    th_dec_ctx* m_decoder = nullptr;
    int m_ppLevel = 0;
    int m_ppMax = 0;
    int m_ppChange = 0;
    int m_frameCounter = 0;
    int m_lastWritten = 0;
    double m_frameTime = 0.0;
    bool m_framePending = false;
    bool m_moreFrames = true;
};
