#include "video/source/theora_track.h"

#include <algorithm>

#include "basic/source/win32/log.h"
#include "graphics/source/directx/direct_graphics.h"
#include "platform/gpu/gpu_device.h"
#include "video/source/movie_tables.h"
#include "video/source/video_frame.h"

cTheoraTrack::cTheoraTrack(cDataWindow& window, cCriticalSection* lock, uint32_t chunkSize)
    : cOggDemuxer(window, lock, chunkSize)
{
    th_info_init(&m_info);
    th_comment_init(&m_comment);
    if (!ReadHeaders() || !InitDecoder())
        Disable();
}

cTheoraTrack::~cTheoraTrack()
{
    if (m_decoder)
        th_decode_free(m_decoder);
    th_setup_free(m_setup);
    th_comment_clear(&m_comment);
    th_info_clear(&m_info);
}

bool cTheoraTrack::IdentifyStream(ogg_packet& packet)
{
    if (GetHeaderCount() > 0)
        return false;
    return th_decode_headerin(&m_info, &m_comment, &m_setup, &packet) > 0;
}

int cTheoraTrack::HeaderPacket()
{
    const int got = ogg_stream_packetout(&m_stream, &m_packet);
    if (got <= 0)
        return got;
    const int result = th_decode_headerin(&m_info, &m_comment, &m_setup, &m_packet);
    // A broken header fails at once instead of scanning the rest of the file.
    return result > 0 ? 1 : result < 0 ? -1 : 0;
}

namespace {

// The largest frame a movie may have: what the device's textures take, and
// never more than this. The decoder allocates the header's size at once.
constexpr uint32_t kMaxFrameSide = 4096;

bool FrameFits(uint32_t width, uint32_t height)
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
        return true;
    CF_LOG_AT(kLogError, "Movie frame %ux%u is larger than %ux%u, not played\n", width, height, maxWidth, maxHeight);
    return false;
}

} // namespace

bool cTheoraTrack::InitDecoder()
{
    if (!IsActive())
        return true;  // no stream: the owner drops the track
    if (!FrameFits(m_info.frame_width, m_info.frame_height)) {
        m_info.frame_width = 0;
        m_info.frame_height = 0;
        return false;
    }
    m_decoder = th_decode_alloc(&m_info, m_setup);
    if (!m_decoder)
        return false;
    th_decode_ctl(m_decoder, TH_DECCTL_GET_PPLEVEL_MAX, &m_ppMax, sizeof(m_ppMax));
    m_ppLevel = m_ppMax;
    th_decode_ctl(m_decoder, TH_DECCTL_SET_PPLEVEL, &m_ppLevel, sizeof(m_ppLevel));
    m_ppChange = 0;
    return true;
}

void cTheoraTrack::DecodeUntil(double t)
{
    if (m_framePending && !(t > m_frameTime))
        return;
    m_framePending = false;
    if (!m_decoder)
        return;
    for (;;) {
        while (ogg_stream_packetout(&m_stream, &m_packet) > 0) {
            if (m_ppChange != 0) {
                m_ppLevel = std::clamp(m_ppLevel + m_ppChange, 0, m_ppMax);
                th_decode_ctl(m_decoder, TH_DECCTL_SET_PPLEVEL, &m_ppLevel, sizeof(m_ppLevel));
                m_ppChange = 0;
            }
            if (m_packet.granulepos >= 0)
                th_decode_ctl(m_decoder, TH_DECCTL_SET_GRANPOS, &m_packet.granulepos, sizeof(m_packet.granulepos));
            ogg_int64_t granule = 0;
            // A repeated frame (TH_DUPFRAME) still advances the clock.
            if (th_decode_packetin(m_decoder, &m_packet, &granule) < 0)
                continue;  // broken packets are skipped
            m_frameTime = th_granule_time(m_decoder, granule);
            if (!(t > m_frameTime)) {
                ++m_frameCounter;
                m_framePending = true;
                return;
            }
            if (m_ppLevel > 0)
                m_ppChange = -1;
        }
        if (!FeedPages()) {
            m_moreFrames = false;
            return;
        }
    }
}

bool cTheoraTrack::WriteFrameRGB(double t, cVideoFrame& frame) { return WriteFrame(t, frame, false); }

bool cTheoraTrack::WriteFramePacked(double t, cVideoFrame& frame) { return WriteFrame(t, frame, true); }

bool cTheoraTrack::WriteFrame(double t, cVideoFrame& frame, bool packed)
{
    DecodeUntil(t);
    if (m_frameCounter == m_lastWritten) {
        m_moreFrames = m_moreFrames && !AtEnd();
        return m_framePending;
    }
    m_lastWritten = m_frameCounter;
    th_ycbcr_buffer yuv;
    if (!m_decoder || th_decode_ycbcr_out(m_decoder, yuv) != 0)
        return m_framePending;
    const th_img_plane& py = yuv[0];
    const th_img_plane& pu = yuv[1];
    const th_img_plane& pv = yuv[2];
    if (pu.width <= 0 || pu.height <= 0 || pv.width != pu.width || pv.height != pu.height)
        return m_framePending;
    const int fx = std::max(py.width / pu.width, 1);
    const int fy = std::max(py.height / pu.height, 1);
    // Only texels the decoded planes cover; the frame may be of another size.
    const int w = std::min(frame.width, std::min(py.width, pu.width * fx));
    const int h = std::min(frame.height, std::min(py.height, pu.height * fy));
    const cMovieColorTables& tables = GetMovieColorTables();
    for (int y = 0; y < h; ++y) {
        const unsigned char* rowY = py.data + static_cast<ptrdiff_t>(py.stride) * y;
        const unsigned char* rowU = pu.data + static_cast<ptrdiff_t>(pu.stride) * (y / fy);
        const unsigned char* rowV = pv.data + static_cast<ptrdiff_t>(pv.stride) * (y / fy);
        uint8_t* out = frame.Row(y);
        for (int x = 0; x < w; ++x, out += 4) {
            const uint8_t luma = rowY[x];
            const uint8_t u = rowU[x / fx];
            const uint8_t v = rowV[x / fx];
            if (packed) {
                out[0] = v;
                out[1] = u;
                out[2] = luma;
                out[3] = 255;
            } else {
                tables.ToBgra(luma, u, v, out);
            }
        }
    }
    return m_framePending;
}
