#pragma once

#include "basic/source/functor.h"
#include "game_scene/source/camera_object.h"
#include "game_scene/source/controller.h"
#include "game_scene/source/game_scene.h"
#include "game_scene/source/scene_object.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// The whole of a file.
inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A handler made from any callable, invoked as void(cSceneObject*).
class cTestHandler final : public cTypedFunctor<void(cSceneObject*)> {
public:
    explicit cTestHandler(std::function<void(cSceneObject*)> f) : mF(std::move(f)) {}
    uintptr_t GetTarget() const override { return reinterpret_cast<uintptr_t>(this); }
    uintptr_t GetFunction() const override { return 0; }
    void Call(cSceneObject* object) override { mF(object); }

private:
    std::function<void(cSceneObject*)> mF;
};

inline cFunctorRef MakeHandler(std::function<void(cSceneObject*)> f)
{
    return cFunctorRef(new cTestHandler(std::move(f)));
}

// A scene object that writes what happens to it into a shared journal.
class cProbeObject : public cSceneObject {
public:
    cProbeObject(const char* name, cSceneObject* parent, std::vector<std::string>* journal)
        : cSceneObject(cNameId(name), parent), mJournal(journal)
    {}
    void Update(float dt) override
    {
        Note("update");
        if (onUpdate)
            onUpdate();
        cSceneObject::Update(dt);
    }
    void BeforeInput() override { Note("before"); }
    bool ProcessInput() override
    {
        Note("input");
        return handles;
    }
    void OnLoad() override { Note("load"); }

    bool handles = false;
    std::function<void()> onUpdate;

private:
    void Note(const char* what)
    {
        if (mJournal)
            mJournal->push_back(GetName().GetString() + ":" + what);
    }
    std::vector<std::string>* mJournal;
};

// Tests run on the one scene service; each leaves the root as it found it
// (the main camera object stays).
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mScene = cGameScene::GetInstance();
        // An earlier test may have drawn at another size: the camera fits the
        // device as it is now.
        mScene->SetupCamera();
        mRoot = mScene->GetRoot();
        mBaseline = mRoot->GetChildList().GetChildren();
        if (mScene->GetCamera())
            mCameraBaseline = mScene->GetCamera()->GetChildList().GetChildren();
    }
    void TearDown() override
    {
        mScene->FlushQueue();
        while (cSceneObject* owner = mScene->GetInputOwner())
            mScene->SetInputCapture(owner, false);
        DeleteAdded(mRoot, mBaseline);
        if (cSceneObject* camera = mScene->GetCamera())
            DeleteAdded(camera, mCameraBaseline);
        mScene->SetMouseRay(cRay());
    }
    static void DeleteAdded(cSceneObject* parent, const std::vector<cSceneObject*>& before)
    {
        std::vector<cSceneObject*> extra;
        for (cSceneObject* child : parent->GetChildList().GetChildren())
            if (std::find(before.begin(), before.end(), child) == before.end())
                extra.push_back(child);
        for (auto it = extra.rbegin(); it != extra.rend(); ++it)
            delete *it;
    }

    cGameScene* mScene = nullptr;
    cSceneObject* mRoot = nullptr;
    std::vector<cSceneObject*> mBaseline;
    std::vector<cSceneObject*> mCameraBaseline;
    std::vector<std::string> mJournal;
};

// A controller that only keeps what it is told: the clip and flags it was
// given, the clips played in order, and how often it was played and updated.
class cRecordingController final : public cController {
public:
    explicit cRecordingController(const char* clipName = nullptr) : clip(clipName ? cNameId(clipName) : cNameId()) {}
    cNameId GetClip() const override { return clip; }
    bool TestFlags(uint32_t mask) const override { return (state & mask) == mask; }
    float GetTime() const override { return 0; }
    float GetClipDuration(cNameId) const override { return duration; }
    float GetDuration() const override { return duration; }
    void SetDuration(cNameId, float seconds) override { duration = seconds; }
    void SetLoop(cNameId, bool) override {}
    void SetTime(float) override {}
    void SetPosition(float) override {}
    void SetReverse(bool) override {}
    void Play(cNameId name) override
    {
        clip = name;
        state |= kPlaying;
        ++plays;
        played.push_back(name.GetString());
    }
    void Resume() override {}
    void Stop() override { state &= ~kPlaying; }
    void Update(float) override { ++updates; }

    cNameId clip;
    uint32_t state = 0;
    float duration = 0;
    int plays = 0;
    int updates = 0;
    std::vector<std::string> played;
};
