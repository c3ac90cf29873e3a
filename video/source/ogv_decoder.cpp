#include "video/source/ogv_decoder.h"


cOgvDecoder::cOgvDecoder(cDataWindow& window, cCriticalSection* lock, uint32_t chunkSize)
    : m_vorbis(std::make_unique<cVorbisTrack>(window, lock, chunkSize)),
      m_theora(std::make_unique<cTheoraTrack>(window, lock, chunkSize))
{
    if (!m_vorbis->IsActive())
        m_vorbis.reset();
    if (!m_theora->IsActive())
        m_theora.reset();
}

cOgvDecoder::~cOgvDecoder() = default;

uint32_t cOgvDecoder::ReadAudio(void* buffer, uint32_t n, uint64_t playedBytes)
{
    return m_vorbis ? m_vorbis->Read(buffer, n, playedBytes) : 0;
}

void cOgvDecoder::Stop()
{
    if (m_vorbis)
        m_vorbis->SetPlaying(false);
    if (m_theora)
        m_theora->StopFrames();
}

void cOgvDecoder::SyncTime()
{
    m_synced = m_clock;
    if (m_theora && m_vorbis)
        m_synced = m_vorbis->ScaleTime(m_synced);
}
