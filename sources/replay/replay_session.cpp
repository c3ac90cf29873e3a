#include "sources/replay/replay_session.h"

#include "basic/source/random.h"
#include "basic/source/replay_log.h"
#include "basic/source/win32/log.h"
#include "basic/source/win32/win32_data.h"
#include "platform/audio/sdl_audio_queue.h"
#include "platform/input/scripted_input_source.h"
#include "platform/shell/message_box.h"
#include "sound/source/dsound/clocked_output.h"
#include "sound/source/dsound/direct_sound8.h"
#include "sources/replay/replay_event_filter.h"
#include "sources/replay/replay_player.h"

cReplaySession::cReplaySession(const cReplayOptions& options)
    : mOptions(options), mInput(std::make_unique<platform::ScriptedInputSource>()), mInputView(mInput.get())
{}

cReplaySession::~cReplaySession()
{
    Finish();
}

bool cReplaySession::Prepare(const cStartupInfo& startup, const char* windowClass, std::string& error)
{
    if (!mOptions.seedValid) {
        error = "-seed needs a number from 0 to 4294967295";
        return false;
    }
    if (mOptions.file.empty()) {
        error = "-replay needs a file";
        return false;
    }
    if (!LoadReplayScript(mOptions.file, mSteps, error))
        return false;

    cWin32Data* app = cWin32Data::GetInstance();
    if (mOptions.headless) {
        if (!app->CreateMainWindow(startup, windowClass, true)) {
            error = "another copy of the game is running";
            return false;
        }
    } else {
        if (!app->CreateMainWindow(startup, windowClass, true)) {
            error = "no window can be made (another copy runs, or there is no display: -headless needs none)";
            return false;
        }
        app->FilterEvents([](std::unique_ptr<platform::EventSource> events) {
            return std::make_unique<cReplayEventFilter>(std::move(events));
        });
    }

    // Sound plays on the replay's clock, in a window too: a movie or a sound
    // then ends at the same frame however fast the frames run, and what
    // waits for it (a location's ambient pauses draw random numbers) happens
    // at the frames of a headless run. A window's replay is heard: what is
    // mixed is queued to the sound card.
    const bool heard = !mOptions.headless;
    SetSoundOutputFactory([clock = mClock, heard] {
        auto output = std::make_unique<cClockedOutput>([clock] { return clock->GetSeconds(); });
        if (heard) {
            std::string why;
            std::shared_ptr<platform::SdlAudioQueue> queue =
                platform::SdlAudioQueue::Open(output->OutputRate(), output->OutputChannels(), &why);
            if (queue)
                output->SetSink([queue](const std::vector<int16_t>& samples) { queue->Push(samples); });
            else
                CF_LOG_INFO("replay plays silently: %s\n", why.c_str());
        }
        return output;
    });

    // Nobody answers a box in a replay: each one goes to the log and counts
    // as closed with its default.
    platform::SetMessageBoxesHeadless(true);
    GameSrand(mOptions.seed);
    app->SetCounter(mClock.get());
    mPlayer = std::make_unique<cReplayPlayer>(mSteps, *mInputView, *mClock, !mOptions.headless);
    mStarted = true;
    ReplayLog::Start();
    ReplayLog::Event(ReplayLog::Kind::kStep, "start " + mOptions.file + " seed " + std::to_string(mOptions.seed) +
                                                 (mOptions.headless ? " headless" : ""));
    return true;
}

std::unique_ptr<platform::InputSource> cReplaySession::TakeInput()
{
    return std::move(mInput);
}

cAppInterface* cReplaySession::Wrap(cAppInterface& game)
{
    mPlayer->SetApp(&game);
    return mPlayer.get();
}

int cReplaySession::Finish()
{
    if (!mStarted)
        return 1;
    mStarted = false;
    platform::SetMessageBoxesHeadless(false);
    ReplayLog::Stop();
    cWin32Data::GetInstance()->SetCounter(nullptr);
    // A sound device made later plays on the platform's output again.
    SetSoundOutputFactory({});
    return mPlayer->GetExitCode();
}
