/*
 * Drives one movie from SetMovie through Play, then Update and Render, to Stop. Time, picture and
 * playing state are read through GetActiveCursor, which is the sound channel's cursor while
 * mChannel is set and mOwnCursor otherwise, so setting or clearing mChannel also switches
 * decoders. A clip has to be registered with SetDuration before Play will start it.
 */
#include "video/source/movie_playback.h"

#include "sound/source/dsound/snd.h"
#include "sound/source/dsound/snd_channel.h"
#include "video/source/movie_sound_stream.h"
#include "video/source/ogv_decoder.h"

cMoviePlayback::~cMoviePlayback()
{
    ReleaseChannel();
}

cMovieSoundStream* cMoviePlayback::GetStream() const
{
    return mMovie ? mMovie->GetStream() : nullptr;
}

void cMoviePlayback::AssignMovie(cNameId name)
{
    mMovie.Assign(name);
}

void cMoviePlayback::SetMovie(cNameId name)
{
    AssignMovie(name);
    cMovieSoundStream* stream = GetStream();
    if (stream && stream->GetVideoWidth() > 0 && stream->GetVideoHeight() > 0) {
        mFrame = stream->CreateFrameTexture();
        return;
    }
    // A damaged or cut file: the game goes on past it; the movie named its
    // file in the log when it loaded.
    mFrame.reset();
}

float cMoviePlayback::GetClipValue(cNameId clip) const
{
    const auto found = mClips.find(clip);
    return found == mClips.end() ? 0.0f : found->second;
}

cSndCursor& cMoviePlayback::GetActiveCursor()
{
    return mChannel ? mChannel->GetCursor() : mOwnCursor;
}

void cMoviePlayback::ReleaseChannel()
{
    // The group removes a released channel at its next update.
    if (mChannel)
        mChannel->Release();
    mChannel = nullptr;
}

void cMoviePlayback::Play(cNameId clip)
{
    cMovieSoundStream* stream = GetStream();
    // An unregistered clip has the value 0 and is refused here, before the current playback is
    // touched.
    if (!stream || GetClipValue(clip) <= 0.0f)
        return;
    ReleaseChannel();
    mClip = clip;
    // With the channel already released, this Stop reaches mOwnCursor and ends a silent playback
    // left from an earlier Play.
    Stop();
    if (stream->HasSound()) {
        cSnd* snd = cSnd::GetInstance();
        cSndResourceHandle sound(mMovie->GetName());
        mChannel = snd->GetEffects().CreateChannel(sound);
        if (mChannel) {
            mChannel->SetHeld(true);
            mChannel->Play();
            // Only a cursor without sound to decode means a silent movie: a
            // short movie's whole sound may already be read at the start.
            cOgvDecoder* decoder = cMovieSoundStream::GetDecoder(mChannel->GetCursor());
            if (!decoder || !decoder->GetVorbis())
                ReleaseChannel();
        }
    }
    // Reached without sound, without a channel, or when the channel was dropped just above. Rewind
    // gives mOwnCursor a new decoder, so the picture starts from the beginning.
    if (!mChannel) {
        stream->Rewind(mOwnCursor);
        stream->MuteAudio(mOwnCursor); // nothing plays its sound
    }
    stream->ResetTime(GetActiveCursor());
    mPlaying = true;
}

void cMoviePlayback::Stop()
{
    cMovieSoundStream* stream = GetStream();
    if (stream && cMovieSoundStream::GetDecoder(GetActiveCursor())) {
        // The decoder is stopped before the release: afterwards GetActiveCursor would name
        // mOwnCursor, and the wrong decoder would be stopped.
        stream->Stop(GetActiveCursor());
        ReleaseChannel();
    }
    mPlaying = false;
}

void cMoviePlayback::Update(float seconds)
{
    // The natural end is noticed here: mPlaying stays true until an Update finds the stream
    // finished, while IsPlaying asks the decoder directly and can turn false earlier.
    cMovieSoundStream* stream = GetStream();
    if (!stream || !mPlaying)
        return;
    if (stream->IsPlaying(GetActiveCursor()))
        stream->AdvanceTime(GetActiveCursor(), seconds);
    else
        Stop();
}

bool cMoviePlayback::Render(bool packed)
{
    cMovieSoundStream* stream = GetStream();
    if (!stream || !mFrame)
        return false;
    cSndCursor& cursor = GetActiveCursor();
    cOgvDecoder* decoder = cMovieSoundStream::GetDecoder(cursor);
    if (!decoder)
        return false;
    // Both writers choose the frame by the synced time, so the clock is synced before either is
    // called. Their own result is not passed on.
    decoder->SyncTime();
    if (packed)
        stream->WriteFramePacked(cursor, *mFrame);
    else
        stream->WriteFrameRGB(cursor, *mFrame);
    return true;
}

bool cMoviePlayback::HasDecoder()
{
    return cMovieSoundStream::GetDecoder(GetActiveCursor()) != nullptr;
}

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
