#pragma once

#include "game_scene/source/scene_object.h"
#include "video/source/movie_subtitles.h"

#include <string>

class cMovieDisplay;

// The interned type key "movie_player".
const cNameId& GetMoviePlayerTypeKey();

// A scene object that shows a movie with its sound, timed subtitles in its
// text child "subtitle" and a child "skip" that ends the movie when clicked
// once it has been shown for 3 seconds. Game code sets the "video" property
// and plays a clip on the player; the clip plays until the movie ends.
class cMoviePlayer : public cSceneObject {
public:
    cMoviePlayer(cNameId name, cSceneObject* parent);
    ~cMoviePlayer() override = default;

    // Finds the subtitle text child and binds the skip child's on_click.
    void OnLoad() override;
    cNameId GetType() const override { return GetMoviePlayerTypeKey(); }
    void Update(float dt) override;

    // Clears the subtitles and hides the skip; then, for a name, the movie
    // of that name and its subtitles (again for the same name).
    void SetVideo(const std::string& name);
    // The skip timer restarts and the skip's "show" clip stands at its start.
    void OnStartPlay(cSceneObject* = nullptr);
    // Stops every clip of the player, the movie's among them, once the
    // skip is shown.
    void SkipClicked(cSceneObject* = nullptr);

    cMovieDisplay* GetDisplay() const { return mDisplay; }
    cSceneObject* GetSubtitleText() const { return mSubtitle; }
    const cMovieSubtitles& GetSubtitles() const { return mSubtitles; }
    bool IsSkipShown() const { return mSkipShown; }
    float GetSubtitleAlpha() const { return mAlpha; }

private:
    cMovieDisplay* mDisplay = nullptr; // the render component
    cSceneObject* mSubtitle = nullptr; // a child
    float mSkipTimer = 0.0f;
    bool mSkipShown = false;
    cMovieSubtitles mSubtitles;
    float mAlpha = 0.0f;
};
