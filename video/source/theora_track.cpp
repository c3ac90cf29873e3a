#include "video/source/theora_track.h"

#include <algorithm>

#include "graphics/source/directx/direct_graphics.h"
#include "platform/gpu/gpu_device.h"
#include "video/source/movie_tables.h"
#include "video/source/video_frame.h"

cTheoraTrack::cTheoraTrack(cDataWindow& window, cCriticalSection* lock, uint32_t chunkSize)
    : cOggDemuxer(window, lock, chunkSize)
{
    th_info_init(&mInfo);
    th_comment_init(&mComment);
    if (!ReadHeaders() || !InitDecoder())
        Disable();
}

cTheoraTrack::~cTheoraTrack()
{
    if (mDecoder)
        th_decode_free(mDecoder);
    th_setup_free(mSetup);
    th_comment_clear(&mComment);
    th_info_clear(&mInfo);
}

bool cTheoraTrack::IdentifyStream(ogg_packet& packet)
{
    if (GetHeaderCount() > 0)
        return false;
    return th_decode_headerin(&mInfo, &mComment, &mSetup, &packet) > 0;
}

int cTheoraTrack::HeaderPacket()
{
    const int got = ogg_stream_packetout(&mStream, &mPacket);
    if (got <= 0)
        return got;
    const int result = th_decode_headerin(&mInfo, &mComment, &mSetup, &mPacket);
    // A broken header fails at once instead of scanning the rest of the file.
    return result > 0 ? 1 : result < 0 ? -1 : 0;
}

namespace {

// The largest frame a movie may have: what the device's textures take, and
// never more than this. The decoder allocates the header's size at once.
constexpr uint32_t kMaxFrameSide = 4096;

// "" when the frame fits, else what the movie's owner tells the author
// once: every reader of the movie makes its own track.
std::string FrameProblem(uint32_t width, uint32_t height)
{
    uint32_t maxWidth = kMaxFrameSide;
    uint32_t maxHeight = kMaxFrameSide;
    if (platform::GpuDevice* device = cDirectGraphics::GetDevice()) {
        const platform::DeviceCaps caps = device->GetCaps();
        if (caps.maxTextureWidth > 0)
            maxWidth = std::min(maxWidth, caps.maxTextureWidth);
        if (caps.maxTextureHeight > 0)
            maxHeight = std::min(maxHeight, caps.maxTextureHeight);
    }
    if (width <= maxWidth && height <= maxHeight)
        return std::string();
    return "its frame of " + std::to_string(width) + " x " + std::to_string(height) + " pixels is larger than " +
           std::to_string(maxWidth) + " x " + std::to_string(maxHeight) + ", the largest the game shows";
}

} // namespace

bool cTheoraTrack::InitDecoder()
{
    if (!IsActive())
        return true; // no stream: the owner drops the track
    mProblem = FrameProblem(mInfo.frame_width, mInfo.frame_height);
    if (!mProblem.empty()) {
        mInfo.frame_width = 0;
        mInfo.frame_height = 0;
        return false;
    }
    mDecoder = th_decode_alloc(&mInfo, mSetup);
    if (!mDecoder)
        return false;
    th_decode_ctl(mDecoder, TH_DECCTL_GET_PPLEVEL_MAX, &mPpMax, sizeof(mPpMax));
    mPpLevel = mPpMax;
    th_decode_ctl(mDecoder, TH_DECCTL_SET_PPLEVEL, &mPpLevel, sizeof(mPpLevel));
    mPpChange = 0;
    return true;
}

void cTheoraTrack::DecodeUntil(double t)
{
    if (mFramePending && !(t > mFrameTime))
        return;
    mFramePending = false;
    if (!mDecoder)
        return;
    for (;;) {
        while (ogg_stream_packetout(&mStream, &mPacket) > 0) {
            if (mPpChange != 0) {
                mPpLevel = std::clamp(mPpLevel + mPpChange, 0, mPpMax);
                th_decode_ctl(mDecoder, TH_DECCTL_SET_PPLEVEL, &mPpLevel, sizeof(mPpLevel));
                mPpChange = 0;
            }
            if (mPacket.granulepos >= 0)
                th_decode_ctl(mDecoder, TH_DECCTL_SET_GRANPOS, &mPacket.granulepos, sizeof(mPacket.granulepos));
            ogg_int64_t granule = 0;
            // A repeated frame (TH_DUPFRAME) still advances the clock.
            if (th_decode_packetin(mDecoder, &mPacket, &granule) < 0)
                continue; // broken packets are skipped
            mFrameTime = th_granule_time(mDecoder, granule);
            if (!(t > mFrameTime)) {
                ++mFrameCounter;
                mFramePending = true;
                return;
            }
            if (mPpLevel > 0)
                mPpChange = -1;
        }
        if (!FeedPages()) {
            mMoreFrames = false;
            return;
        }
    }
}

bool cTheoraTrack::WriteFrameRGB(double t, cVideoFrame& frame)
{
    return WriteFrame(t, frame, false);
}

bool cTheoraTrack::WriteFramePacked(double t, cVideoFrame& frame)
{
    return WriteFrame(t, frame, true);
}

bool cTheoraTrack::WriteFrame(double t, cVideoFrame& frame, bool packed)
{
    DecodeUntil(t);
    if (mFrameCounter == mLastWritten) {
        mMoreFrames = mMoreFrames && !AtEnd();
        return mFramePending;
    }
    mLastWritten = mFrameCounter;
    th_ycbcr_buffer yuv;
    if (!mDecoder || th_decode_ycbcr_out(mDecoder, yuv) != 0)
        return mFramePending;
    const th_img_plane& py = yuv[0];
    const th_img_plane& pu = yuv[1];
    const th_img_plane& pv = yuv[2];
    if (pu.width <= 0 || pu.height <= 0 || pv.width != pu.width || pv.height != pu.height)
        return mFramePending;
    const int fx = std::max(py.width / pu.width, 1);
    const int fy = std::max(py.height / pu.height, 1);
    // Only texels the decoded planes cover; the frame may be of another size.
    const int w = std::min(frame.width, std::min(py.width, pu.width * fx));
    const int h = std::min(frame.height, std::min(py.height, pu.height * fy));
    for (int y = 0; y < h; ++y) {
        const unsigned char* rowY = py.data + static_cast<ptrdiff_t>(py.stride) * y;
        const unsigned char* rowU = pu.data + static_cast<ptrdiff_t>(pu.stride) * (y / fy);
        const unsigned char* rowV = pv.data + static_cast<ptrdiff_t>(pv.stride) * (y / fy);
        uint8_t* out = frame.Row(y);
        if (!packed) {
            ConvertRowToBgra(rowY, rowU, rowV, w, fx, out);
            continue;
        }
        for (int x = 0; x < w; ++x, out += 4) {
            out[0] = rowV[x / fx];
            out[1] = rowU[x / fx];
            out[2] = rowY[x];
            out[3] = 255;
        }
    }
    return mFramePending;
}
