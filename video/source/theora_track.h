#pragma once
// The Theora stream of a movie: decodes frames against a clock and writes
// the one due into a frame, converted to RGB or packed as Y, U, V.

#include <string>

#include <theora/theoradec.h>

#include "video/source/ogg_demuxer.h"

struct cVideoFrame;

class cTheoraTrack : public cOggDemuxer {
public:
    cTheoraTrack(cDataWindow& window, cCriticalSection* lock, uint32_t chunkSize = kChunkSize);
    ~cTheoraTrack() override;

    // The coded frame size (0 without a stream).
    int GetWidth() const { return static_cast<int>(mInfo.frame_width); }
    int GetHeight() const { return static_cast<int>(mInfo.frame_height); }
    const th_info& GetInfo() const { return mInfo; }
    // Why a stream that was found is not played ("" when it is): a frame
    // larger than the game shows.
    const std::string& GetProblem() const { return mProblem; }
    bool HasMoreFrames() const { return mMoreFrames; }
    void StopFrames() { mMoreFrames = false; }
    int GetPostProcessingLevel() const { return mPpLevel; }
    int GetFrameCounter() const { return mFrameCounter; }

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

    th_info mInfo{};
    th_comment mComment{};
    th_setup_info* mSetup = nullptr;
    th_dec_ctx* mDecoder = nullptr;
    int mPpLevel = 0;
    int mPpMax = 0;
    int mPpChange = 0;
    int mFrameCounter = 0;
    int mLastWritten = 0;
    double mFrameTime = 0.0;
    bool mFramePending = false;
    bool mMoreFrames = true;
    std::string mProblem;
};
