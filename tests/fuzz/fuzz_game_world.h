#pragma once
// The game as the program starts it headless on the sample content
// ("-location hall"), made once for the process, for the targets that load
// a fuzzed file and then play it. The input's files lie in a folder of
// their own, opened as a container for one input and closed after it;
// what the input built goes with it.
// The world works in the content folder: give such a target its corpus and
// artifact paths as absolute ones (tools/fuzz.sh does).
// A target includes this after fuzz_support.h.

#include "basic/source/text_manager.h"
#include "basic/source/win32/folders.h"
#include "basic/source/win32/startup_info.h"
#include "basic/source/win32/win32_data.h"
#include "game_scene/source/camera_object.h"
#include "game_scene/source/game_base.h"
#include "game_scene/source/game_scene.h"
#include "game_scene/source/scene_loader_base.h"
#include "graphics/source/directx/direct_graphics.h"
#include "graphics/source/directx/win32_input.h"
#include "platform/bundle/platform_bundle.h"
#include "platform/input/scripted_input_source.h"
#include "platform/shell/message_box.h"
#include "resource_man/source/resource_manager.h"
#include "script/source/script_server.h"
#include "sound/source/dsound/snd.h"
#include "sources/game.h"
#include "sources/game_cursor.h"
#include "sources/minigames/mini_game_start.h"
#include "sources/objects/game_object_types.h"
#include "video/source/movie_module.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace fuzz {

class cGameWorld {
public:
    // Never destroyed: the services it starts go at exit on their own.
    static cGameWorld& Get()
    {
        static cGameWorld* gWorld = new cGameWorld;
        return *gWorld;
    }

    cGame& GetGame() { return *mGame; }

    // Writes the files (name, bytes) into the input's folder and opens it.
    void Open(const std::vector<std::pair<std::string, std::string>>& files)
    {
        std::filesystem::remove_all(mFolder);
        std::filesystem::create_directories(mFolder);
        for (const auto& [name, bytes] : files)
            WriteScratch("input/" + name, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        cResourceManager::GetInstance()->AddContainer(mFolder);
    }

    // Deletes what the input left under the camera and the root, lets the
    // loaders end and closes the input's folder.
    void Close()
    {
        Settle();
        cGameScene* scene = cGameScene::GetInstance();
        for (cSceneObject* parent : {static_cast<cSceneObject*>(scene->GetCamera()), scene->GetRoot()}) {
            std::vector<cSceneObject*> children = parent->GetChildList().GetChildren();
            for (auto it = children.rbegin(); it != children.rend(); ++it)
                if (std::find(mKept.begin(), mKept.end(), *it) == mKept.end() && *it != scene->GetCamera())
                    delete *it;
        }
        scene->FlushQueue();
        cResourceManager::GetInstance()->RemoveContainer(mFolder);
    }

    // Frames of the game, then one drawn (unless not asked); the bytes
    // steer the pointer and its presses.
    void Play(int frames, const uint8_t* data, size_t size, bool draw = true)
    {
        for (int frame = 0; frame < frames; ++frame) {
            const uint8_t a = size ? data[(frame * 2) % size] : 0;
            const uint8_t b = size ? data[(frame * 2 + 1) % size] : 0;
            mInput->SetCursor(a * 4, b * 3);
            mInput->SetButton(0, (frame % 3) == 1);
            mGame->Update(1.0f / 60.0f);
        }
        // Drawn once: the headless device clears its whole back buffer by
        // hand, which costs more than the frames themselves.
        if (draw)
            mGame->Render();
        mInput->SetButton(0, false);
    }

    // Loader threads hand over and end.
    void Settle()
    {
        for (int i = 0; i < 2000 && cSceneLoaderBase::IsLoading(); ++i) {
            mGame->Update(0.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        mGame->Update(0.0f);
    }

private:
    cGameWorld() : mFolder(Scratch() + "input")
    {
        SetUserDataFolder(Scratch() + "user/");
        platform::SetMessageBoxesHeadless(true);
        // The game opens its lists from the working folder, as the program does.
        std::error_code error;
        std::filesystem::current_path(CF_CONTENT_DIR, error);
        if (error)
            std::abort();
        cWin32Data* app = cWin32Data::GetInstance();
        app->SetPlatform(platform::CreateHeadlessPlatform());
        cStartupInfo startup;
        startup.commandLine = "-location hall";
        if (!app->CreateMainWindow(startup, "CopManrFuzz", false))
            std::abort();
        std::unique_ptr<cConfig> settings = cGameBase::CreateSettings();
        if (!cDirectGraphics::GetInstance()->Initialize(cDisplayMode{}, {0, 0, 1024, 768}, 0, 0))
            std::abort();
        auto input = std::make_unique<platform::ScriptedInputSource>();
        mInput = input.get();
        cWin32Input::GetInstance()->Initialize(std::move(input));
        cTextManager::GetInstance();
        cGameScene::GetInstance();
        cScriptServer::GetInstance();
        cSnd::GetInstance();
        InitMovieModule();
        RegisterGameObjectTypes();
        mGame = std::make_unique<cGame>(std::move(settings));
        SetGameCursorName("menu");
        if (!mGame->Initialize(startup.commandLine))
            std::abort();
        // The hall and its interface, loaded and shown: they stay.
        for (int i = 0; i < 90; ++i) {
            Settle();
            mGame->Update(1.0f / 60.0f);
        }
        cGameScene* scene = cGameScene::GetInstance();
        for (cSceneObject* parent : {static_cast<cSceneObject*>(scene->GetCamera()), scene->GetRoot()})
            for (cSceneObject* child : parent->GetChildList().GetChildren())
                mKept.push_back(child);
    }

    std::unique_ptr<cGame> mGame;
    platform::ScriptedInputSource* mInput = nullptr;
    std::string mFolder;
    std::vector<cSceneObject*> mKept;
};

} // namespace fuzz
