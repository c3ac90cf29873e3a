#include "video/source/movie_playback.h"

#include "sound/source/dsound/snd.h"
#include "sound/source/dsound/snd_channel.h"
#include "video/source/movie_sound_stream.h"
#include "video/source/ogv_decoder.h"

cMoviePlayback::~cMoviePlayback() { ReleaseChannel(); }

cMovieSoundStream* cMoviePlayback::GetStream() const { return m_movie ? m_movie->GetStream() : nullptr; }

void cMoviePlayback::AssignMovie(cNameId name) { m_movie.Assign(name); }

void cMoviePlayback::SetMovie(cNameId name)
{
    AssignMovie(name);
    cMovieSoundStream* stream = GetStream();
    if (stream)
        m_frame = stream->CreateFrameTexture();
    else
        m_frame.reset();
}

float cMoviePlayback::GetClipValue(cNameId clip) const
{
    const auto found = m_clips.find(clip);
    return found == m_clips.end() ? 0.0f : found->second;
}

cSndCursor& cMoviePlayback::GetActiveCursor() { return m_channel ? m_channel->GetCursor() : m_ownCursor; }

void cMoviePlayback::ReleaseChannel()
{
    // The group removes a released channel at its next update.
    if (m_channel)
        m_channel->Release();
    m_channel = nullptr;
}

void cMoviePlayback::Play(cNameId clip)
{
    cMovieSoundStream* stream = GetStream();
    if (!stream || GetClipValue(clip) <= 0.0f)
        return;
    ReleaseChannel();
    m_clip = clip;
    Stop();
    if (stream->HasSound()) {
        cSnd* snd = cSnd::GetInstance();
        cSndResourceHandle sound(m_movie->GetName());
        m_channel = snd->GetEffects().CreateChannel(sound);
        if (m_channel) {
            m_channel->SetHeld(true);
            m_channel->Play();
            // Only a cursor without sound to decode means a silent movie: a
            // short movie's whole sound may already be read at the start.
            cOgvDecoder* decoder = cMovieSoundStream::GetDecoder(m_channel->GetCursor());
            if (!decoder || !decoder->GetVorbis())
                ReleaseChannel();
        }
    }
    if (!m_channel) {
        stream->Rewind(m_ownCursor);
        stream->MuteAudio(m_ownCursor);  // nothing plays its sound
    }
    stream->ResetTime(GetActiveCursor());
    m_playing = true;
}

void cMoviePlayback::Stop()
{
    cMovieSoundStream* stream = GetStream();
    if (stream && cMovieSoundStream::GetDecoder(GetActiveCursor())) {
        stream->Stop(GetActiveCursor());
        ReleaseChannel();
    }
    m_playing = false;
}

void cMoviePlayback::Update(float seconds)
{
    cMovieSoundStream* stream = GetStream();
    if (!stream || !m_playing)
        return;
    if (stream->IsPlaying(GetActiveCursor()))
        stream->AdvanceTime(GetActiveCursor(), seconds);
    else
        Stop();
}

bool cMoviePlayback::Render(bool packed)
{
    cMovieSoundStream* stream = GetStream();
    if (!stream || !m_frame)
        return false;
    cSndCursor& cursor = GetActiveCursor();
    cOgvDecoder* decoder = cMovieSoundStream::GetDecoder(cursor);
    if (!decoder)
        return false;
    decoder->SyncTime();
    if (packed)
        stream->WriteFramePacked(cursor, *m_frame);
    else
        stream->WriteFrameRGB(cursor, *m_frame);
    return true;
}

bool cMoviePlayback::HasDecoder() { return cMovieSoundStream::GetDecoder(GetActiveCursor()) != nullptr; }

bool cMoviePlayback::IsPlaying()
{
    cMovieSoundStream* stream = GetStream();
    return stream && HasDecoder() && stream->IsPlaying(GetActiveCursor());
}

float cMoviePlayback::GetTime()
{
    cMovieSoundStream* stream = GetStream();
    return stream ? stream->GetTime(GetActiveCursor()) : 0.0f;
}
