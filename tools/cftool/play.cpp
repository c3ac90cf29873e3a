// cftool play SOUND [--seconds N] [--music]: plays a WAV or Ogg Vorbis file
// through the sound service, in the effects group (once) or the music
// group (looping), for N seconds (default: the sound's length).

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "resource_man/source/data_accessor.h"
#include "sound/source/dsound/snd.h"
#include "sound/source/dsound/snd_resource.h"
#include "tools/cftool/command.h"

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: cftool play SOUND [--seconds N] [--music]\n");
    return 2;
}

// The loop takes argv[0] as the first argument, so the command word itself must already be gone.
// The result is 0 after playing, 1 when the sound cannot be used or no channel starts, and 2 for a
// wrong command line.
int RunPlay(int argc, char** argv)
{
    const char* path = nullptr;
    // Negative means "not given"; the option accepts nothing below 0, so the two cannot be
    // confused.
    double seconds = -1;
    bool music = false;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--music") == 0) {
            music = true;
        } else if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
            char* end = nullptr;
            seconds = std::strtod(argv[++i], &end);
            // Text left after the number is refused, as in "2.5x". The range test is negated so
            // that NaN, which fails both comparisons, is refused as well.
            if (*end != '\0' || !(seconds >= 0 && seconds <= 86400))
                return Usage();
        } else if (!path && argv[i][0] != '-') {
            path = argv[i];
        } else {
            // A second path, an unknown option and a "--seconds" with no word after it all end
            // here.
            return Usage();
        }
    }
    if (!path)
        return Usage();

    // The file as a sound resource, as a container would make it.
    const std::string name = "cftool_play";
    auto resource = std::make_unique<cSndResource>(cNameId(name), std::make_unique<cFileDataAccessor>(path));
    cSnd* snd = cSnd::GetInstance();
    int result = 0;
    {
        // The handle finds the sound by the name given to the resource above. It lives in this
        // block so that it is gone before resource.reset().
        cSndResourceHandle handle(name.c_str());
        cSndSource* source = handle ? handle->GetSource() : nullptr;
        if (!source) {
            std::fprintf(stderr, "cftool play: %s is not a playable WAV or Ogg Vorbis sound\n", path);
            result = 1;
        } else {
            if (seconds < 0)
                seconds = source->GetDuration();
            const platform::PcmFormat& f = source->GetFormat().header;
            std::printf("playing %s (%u Hz, %u channel(s), %.3f s) in the %s group for %.3f s\n", path, f.sampleRate,
                        f.channels, source->GetDuration(), music ? "music" : "effects", seconds);
            cSndGroup& group = music ? snd->GetMusic() : snd->GetEffects();
            group.Play(handle, music);
            // An empty channel list right after Play means nothing started; result = 1 then skips
            // the loop, while RemoveAll still runs.
            if (group.GetChannels().empty()) {
                std::fprintf(stderr, "cftool play: no sound output\n");
                result = 1;
            }
            // The frame loop's part: per-frame updates while it plays.
            using Clock = std::chrono::steady_clock;
            const auto start = Clock::now();
            const auto end = start + std::chrono::duration<double>(seconds);
            auto last = start;
            while (result == 0 && Clock::now() < end) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                const auto now = Clock::now();
                // The step is the measured time since the last pass, because a 10 ms sleep may
                // last longer.
                snd->Update(std::chrono::duration<float>(now - last).count());
                last = now;
            }
            // Music is started looping, so it has to be stopped here when the time is up.
            group.RemoveAll();
        }
    }
    resource.reset();
    return result;
}

cftool::Registrar gPlay{{"play", "SOUND [--seconds N] [--music]", "plays a sound through the sound service", &RunPlay}};

} // namespace
