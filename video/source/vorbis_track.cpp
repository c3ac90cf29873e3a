#include "video/source/vorbis_track.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "basic/source/win32/log.h"
#include "sound/source/dsound/snd.h"
#include "sound/source/dsound/vorbis_setup_check.h"

namespace {

bool SoundDeviceReady()
{
    cSnd* snd = cSnd::GetInstancePointer();
    return snd && snd->GetDevice() && snd->GetDevice()->IsReady();
}

} // namespace

cVorbisTrack::cVorbisTrack(cDataWindow& window, cCriticalSection* lock, uint32_t chunkSize)
    : cOggDemuxer(window, lock, chunkSize), m_playing(SoundDeviceReady())
{
    vorbis_info_init(&m_info);
    vorbis_comment_init(&m_comment);
    if (!ReadHeaders() || !InitSynthesis())
        Disable();
}

cVorbisTrack::~cVorbisTrack()
{
    if (m_synthesis) {
        vorbis_block_clear(&m_block);
        vorbis_dsp_clear(&m_dsp);
    }
    vorbis_comment_clear(&m_comment);
    vorbis_info_clear(&m_info);
}

bool cVorbisTrack::IdentifyStream(ogg_packet& packet)
{
    if (GetHeaderCount() > 0)
        return false;
    return vorbis_synthesis_headerin(&m_info, &m_comment, &packet) == 0;
}

int cVorbisTrack::HeaderPacket()
{
    const int got = ogg_stream_packetout(&m_stream, &m_packet);
    if (got <= 0)
        return got;
    // The setup header: one libvorbis takes but would die decoding after.
    if (GetHeaderCount() == 2 && IsUndecodableVorbisSetup(m_packet.packet, size_t(m_packet.bytes))) {
        CF_LOG_ERROR("Movie sound with a residue book of no dimensions, not played\n");
        return -1;
    }
    return vorbis_synthesis_headerin(&m_info, &m_comment, &m_packet) == 0 ? 1 : -1;
}

bool cVorbisTrack::InitSynthesis()
{
    if (!IsActive())
        return true;  // no stream: the owner drops the track
    if (vorbis_synthesis_init(&m_dsp, &m_info) != 0)
        return false;
    vorbis_block_init(&m_dsp, &m_block);
    m_synthesis = true;
    return m_converter.Build(m_info.channels, static_cast<int>(m_info.rate));
}

int16_t cVorbisTrack::ToSample(float s)
{
    const double scaled = std::trunc(static_cast<double>(s) * 32767.0);
    return static_cast<int16_t>(std::clamp(scaled, -32768.0, 32767.0));
}

int64_t cVorbisTrack::DecodeStep(uint8_t* buffer, uint32_t capacity)
{
    if (m_pendingStart < m_pending.size()) {
        const size_t count = std::min<size_t>(capacity, m_pending.size() - m_pendingStart);
        std::memcpy(buffer, m_pending.data() + m_pendingStart, count);
        m_pendingStart += count;
        if (m_pendingStart == m_pending.size()) {
            m_pending.clear();
            m_pendingStart = 0;
        }
        return static_cast<int64_t>(count);
    }
    if (!m_synthesis)
        return -1;
    float** pcm = nullptr;
    const int samples = vorbis_synthesis_pcmout(&m_dsp, &pcm);
    if (samples <= 0) {
        if (ogg_stream_packetout(&m_stream, &m_packet) <= 0)
            return -1;
        if (vorbis_synthesis(&m_block, &m_packet) != 0)
            return 0;  // a broken packet is skipped
        vorbis_synthesis_blockin(&m_dsp, &m_block);
        return 0;
    }
    const int channels = m_info.channels;
    const uint32_t inBytes = static_cast<uint32_t>(samples) * channels * 2;
    const uint64_t needed = m_converter.RequiredBytes(inBytes);
    const bool direct = needed <= capacity;
    uint8_t* out = buffer;
    if (!direct) {
        m_scratch.resize(needed);
        out = m_scratch.data();
    }
    auto* samplesOut = reinterpret_cast<int16_t*>(out);
    for (int i = 0; i < samples; ++i)
        for (int c = 0; c < channels; ++c)
            samplesOut[static_cast<size_t>(i) * channels + c] = ToSample(pcm[c][i]);
    vorbis_synthesis_read(&m_dsp, samples);
    const int64_t converted = m_converter.Convert(out, inBytes, needed);
    if (converted < 0)
        return 0;
    if (m_dsp.granulepos > 0 && m_info.rate > 0) {
        std::lock_guard<std::mutex> guard(m_timeLock);
        m_timeMap.push_back({m_converted + static_cast<uint64_t>(converted),
                             static_cast<double>(m_dsp.granulepos) / m_info.rate});
    }
    m_converted += static_cast<uint64_t>(converted);
    if (direct)
        return converted;
    // Only the converted bytes are kept: the rest of the scratch is unused.
    m_pending.assign(out, out + converted);
    m_pendingStart = 0;
    return 0;
}

uint32_t cVorbisTrack::Read(void* buffer, uint32_t n, uint64_t playedBytes)
{
    {
        std::lock_guard<std::mutex> guard(m_timeLock);
        m_played = playedBytes;
    }
    auto* out = static_cast<uint8_t*>(buffer);
    uint32_t delivered = 0;
    while (delivered < n) {
        const int64_t step = DecodeStep(out + delivered, n - delivered);
        if (step > 0) {
            delivered += static_cast<uint32_t>(step);
        } else if (step < 0 && !FeedPages()) {
            m_finished = true;
            m_playing = false;
            break;
        }
    }
    return delivered;
}

double cVorbisTrack::ScaleTime(double t)
{
    std::lock_guard<std::mutex> guard(m_timeLock);
    while (t >= 0.0001 && !m_timeMap.empty()) {
        const TimeMark& mark = m_timeMap.front();
        if (m_played < mark.bytes)
            break;
        m_ratio = mark.seconds / t;
        m_timeMap.pop_front();
    }
    return m_ratio * t;
}
