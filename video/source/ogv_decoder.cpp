#include "video/source/ogv_decoder.h"

cOgvDecoder::cOgvDecoder(cDataWindow& window, cCriticalSection* lock, uint32_t chunkSize)
    : mVorbis(std::make_unique<cVorbisTrack>(window, lock, chunkSize)),
      mTheora(std::make_unique<cTheoraTrack>(window, lock, chunkSize))
{
    if (!mVorbis->IsActive())
        mVorbis.reset();
    if (!mTheora->IsActive()) {
        mPictureProblem = mTheora->GetProblem();
        mTheora.reset();
    }
}

cOgvDecoder::~cOgvDecoder() = default;

uint32_t cOgvDecoder::ReadAudio(void* buffer, uint32_t n, uint64_t playedBytes)
{
    return mVorbis ? mVorbis->Read(buffer, n, playedBytes) : 0;
}

void cOgvDecoder::Stop()
{
    if (mVorbis)
        mVorbis->SetPlaying(false);
    if (mTheora)
        mTheora->StopFrames();
}

void cOgvDecoder::SyncTime()
{
    mSynced = mClock;
    if (mTheora && mVorbis)
        mSynced = mVorbis->ScaleTime(mSynced);
}
