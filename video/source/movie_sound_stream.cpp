/*
 * Serves one Ogg movie to several readers at once. The constructor opens a decoder for a moment to
 * learn what the file holds; after that each cursor gets its own decoder in Rewind, and the
 * decoders share the window's data and mLock. The other cursor methods look that decoder up and do
 * nothing, or return zero or false, when there is none, so Rewind has to come first.
 */
#include "video/source/movie_sound_stream.h"

#include <algorithm>

#include "basic/source/win32/win32_data.h"
#include "sound/source/dsound/direct_sound8.h"
#include "video/source/movie_damage.h"
#include "video/source/ogv_decoder.h"

cMovieSoundStream::cMovieSoundStream(const cDataWindow& window, uint32_t chunkSize)
    : mWindow(window), mChunkSize(chunkSize)
{
    {
        // The probe lives only in this block, as playback builds its own decoders. FindMovieDamage
        // has to run inside it, because the Theora header it is given belongs to the probe's
        // track.
        cOgvDecoder probe(mWindow, &mLock, mChunkSize);
        mHasSound = probe.GetVorbis() != nullptr;
        cTheoraTrack* theora = probe.GetTheora();
        mPictureProblem = probe.GetPictureProblem();
        if (theora) {
            mWidth = theora->GetWidth();
            mHeight = theora->GetHeight();
        }
        // A movie without a picture is told of by its player.
        if (theora || mHasSound)
            mDamage = FindMovieDamage(mWindow, theora ? &theora->GetInfo() : nullptr, mHasSound);
    }
    // The format is fixed whatever the file holds: 2 channels of 16 bits make a 4-byte block, and
    // 44100 blocks a second make 176400 bytes.
    platform::PcmFormat& f = mFormat.header;
    f.tag = platform::kPcmTag;
    f.channels = 2;
    f.sampleRate = 44100;
    f.byteRate = 176400;
    f.blockAlign = 4;
    f.bitsPerSample = 16;
    f.extraSize = 18;
}

cMovieSoundStream::~cMovieSoundStream() = default;

cOgvDecoder* cMovieSoundStream::GetDecoder(cSndCursor& cursor)
{
    // Null for an empty cursor and also for one holding another kind of decoder.
    return dynamic_cast<cOgvDecoder*>(cursor.decoder.get());
}

uint32_t cMovieSoundStream::GetLength()
{
    // The device sizes a channel's ring by this: a small file's byte count
    // would give a ring shorter than one refill period and the sound would
    // skip, so a full ring is the least asked for.
    const uint32_t ring = mFormat.header.byteRate * cDirectSound8::kRingSeconds;
    // A compressed size is compared with a PCM size here, so the result serves for sizing buffers
    // and does not tell how long the decoded sound is.
    return std::max<uint32_t>(static_cast<uint32_t>(mWindow.GetSize()), ring);
}

void cMovieSoundStream::Rewind(cSndCursor& cursor)
{
    cSndSource::Rewind(cursor);
    // Dropped first so that the old and the new decoder do not exist together; the assignment
    // alone would build the new one before freeing the old.
    cursor.decoder.reset();
    cursor.decoder = std::make_unique<cOgvDecoder>(mWindow, &mLock, mChunkSize);
}

uint32_t cMovieSoundStream::Read(cSndCursor& cursor, void* buffer, uint32_t n)
{
    cOgvDecoder* decoder = GetDecoder(cursor);
    if (!decoder)
        return 0;
    cVorbisTrack* vorbis = decoder->GetVorbis();
    // Asking for 0 bytes only refreshes the end flag and decodes nothing.
    if (n == 0) {
        cursor.end = !vorbis || vorbis->IsFinished();
        return 0;
    }
    const uint32_t got = decoder->ReadAudio(buffer, n, cursor.playedBytes);
    // Tested after the read, so the call that takes the last sound can also report the end.
    cursor.end = !vorbis || vorbis->IsFinished();
    return got;
}

bool cMovieSoundStream::IsPlaying(cSndCursor& cursor)
{
    cOgvDecoder* decoder = GetDecoder(cursor);
    if (!decoder)
        return false;
    // Either track keeps the movie going: a picture longer than its sound plays on to its last
    // frame, and the reverse.
    return (decoder->GetVorbis() && decoder->GetVorbis()->IsPlaying()) ||
           (decoder->GetTheora() && decoder->GetTheora()->HasMoreFrames());
}

float cMovieSoundStream::GetTime(cSndCursor& cursor)
{
    cOgvDecoder* decoder = GetDecoder(cursor);
    return decoder ? static_cast<float>(decoder->GetSyncedTime()) : 0.0f;
}

bool cMovieSoundStream::WriteFrameRGB(cSndCursor& cursor, cVideoFrame& frame)
{
    cOgvDecoder* decoder = GetDecoder(cursor);
    if (!decoder || !decoder->GetTheora())
        return false;
    return decoder->GetTheora()->WriteFrameRGB(decoder->GetSyncedTime(), frame);
}

bool cMovieSoundStream::WriteFramePacked(cSndCursor& cursor, cVideoFrame& frame)
{
    cOgvDecoder* decoder = GetDecoder(cursor);
    if (!decoder || !decoder->GetTheora())
        return false;
    return decoder->GetTheora()->WriteFramePacked(decoder->GetSyncedTime(), frame);
}

void cMovieSoundStream::ResetTime(cSndCursor& cursor)
{
    if (cOgvDecoder* decoder = GetDecoder(cursor))
        decoder->ResetTime();
}

void cMovieSoundStream::Stop(cSndCursor& cursor)
{
    if (cOgvDecoder* decoder = GetDecoder(cursor))
        decoder->Stop();
}

void cMovieSoundStream::MuteAudio(cSndCursor& cursor)
{
    // Only the sound track is switched off; the Theora track is left alone and goes on supplying
    // frames.
    cOgvDecoder* decoder = GetDecoder(cursor);
    if (decoder && decoder->GetVorbis())
        decoder->GetVorbis()->SetPlaying(false);
}

void cMovieSoundStream::AdvanceTime(cSndCursor& cursor, float seconds)
{
    cOgvDecoder* decoder = GetDecoder(cursor);
    if (!decoder)
        return;
    // The step of the latest frame, uncapped; the argument only serves
    // where there is no application service.
    cWin32Data* app = cWin32Data::GetInstancePointer();
    decoder->AdvanceTime(app ? app->GetFrameStep() : seconds);
}

std::unique_ptr<cVideoFrame> cMovieSoundStream::CreateFrameTexture()
{
    // Without a Theora track both sizes are 0, so callers check them before asking for a frame, as
    // cMoviePlayback::SetMovie does.
    return std::make_unique<cVideoFrame>(mWidth, mHeight);
}
