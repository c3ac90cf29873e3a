#pragma once
// Plays one movie for the display: its sound through a held channel of the
// effects group (the picture then follows that channel's decoder), or,
// for a movie without sound, the picture alone on its own cursor.

#include <map>
#include <memory>

#include "basic/source/name_table.h"
#include "sound/source/dsound/snd_source.h"
#include "video/source/movie_resource.h"
#include "video/source/video_frame.h"

class cSndChannel;

class cMoviePlayback {
public:
    cMoviePlayback() = default;
    ~cMoviePlayback();
    cMoviePlayback(const cMoviePlayback&) = delete;
    cMoviePlayback& operator=(const cMoviePlayback&) = delete;

    // The live movie of that name, and a frame of its size; neither when
    // there is no such movie.
    void SetMovie(cNameId name);
    void AssignMovie(cNameId name);
    // Clips are registered with duration 1 whatever is asked.
    void SetDuration(cNameId clip) { mClips[clip] = 1.0f; }
    float GetClipValue(cNameId clip) const;

    void Play(cNameId clip);
    void Stop();
    void Update(float seconds);
    // Syncs the clock and writes the frame due, packed Y, U, V for a shader
    // or RGB; false when nothing was drawn from.
    bool Render(bool packed);

    // The clip still plays: false without a movie or a decoder.
    bool IsPlaying();
    bool HasDecoder();
    float GetTime();

    cMovieResource* GetMovie() const { return mMovie.Get(); }
    cVideoFrame* GetFrame() const { return mFrame.get(); }
    cSndChannel* GetChannel() const { return mChannel; }
    cSndCursor& GetActiveCursor();
    cNameId GetCurrentClip() const { return mClip; }
    bool IsStarted() const { return mPlaying; }

private:
    cMovieSoundStream* GetStream() const;
    void ReleaseChannel();

    std::map<cNameId, float> mClips;
    std::unique_ptr<cVideoFrame> mFrame;
    cMovieResourceHandle mMovie;
    cSndChannel* mChannel = nullptr;
    cSndCursor mOwnCursor;
    cNameId mClip;
    bool mPlaying = false;
};
