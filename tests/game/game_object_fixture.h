#pragma once
// The scene, a recording device without a GPU, scripted input and a
// hand-driven application clock, for the game's own scene objects.

#include "basic/source/win32/performance_counter.h"
#include "basic/source/win32/win32_data.h"
#include "basic/source/xml/xml_document.h"
#include "game_scene/source/scene_description.h"
#include "graphics/source/directx/image_texture_resource.h"
#include "graphics/source/directx/quad_vertex.h"
#include "graphics/source/directx/win32_input.h"
#include "platform/d3dx/image_file.h"
#include "platform/gpu/headless_gpu.h"
#include "platform/input/scripted_input_source.h"
#include "sources/objects/game_object_types.h"
#include "tests/game_scene/model_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

// The application clock, moved by the test in milliseconds.
class cManualCounter final : public cPerformanceCounter {
public:
    int64_t Frequency() const override { return 1000; }
    int64_t Read() override { return ms; }
    int64_t ms = 0;
};

class GameObjectTest : public SceneModelTest {
protected:
    void SetUp() override
    {
        cDirectGraphics::SetGpuSystemFactory([this]() {
            auto system = std::make_unique<platform::HeadlessGpuSystem>();
            mSystem = system.get();
            return system;
        });
        SceneModelTest::SetUp();
        auto source = std::make_unique<platform::ScriptedInputSource>();
        mInput = source.get();
        ASSERT_TRUE(cWin32Input::GetInstance()->Initialize(std::move(source)));
        cWin32Data::GetInstance()->SetCounter(&mClock);
        RegisterGameObjectTypes();
    }
    void TearDown() override
    {
        SceneModelTest::TearDown();
        cDirectGraphics::SetGpuSystemFactory(nullptr);
        cWin32Data::GetInstance()->SetCounter(nullptr);
        // The next test starts with no button held.
        mInput->SetButton(0, false);
        cWin32Input::GetInstance()->Update(0.0f);
        cWin32Input::GetInstance()->Update(0.0f);
    }

    platform::GpuCallLog& Log() { return mSystem->log(); }

    // The objects of a description text ("<resource>...</resource>") made
    // below a fresh plain object under the root.
    cSceneObject* Build(const std::string& objects)
    {
        cMemoryStream stream;
        const std::string text = "<resource>" + objects + "</resource>";
        stream.Write(text.data(), uint32_t(text.size()));
        stream.Seek(0, cDataStream::kSeekBegin);
        cXmlDocument document(stream);
        cSceneDescription description;
        ReadSceneDescriptionXml(document.root, description);
        auto* top = new cSceneObject(cNameId("game_object_test_top"), mRoot);
        top->ApplyDescription(description);
        return top;
    }

    // One object's render in a frame of its own.
    static void Draw(cSceneObject* object)
    {
        cDirectGraphics::GetInstance()->BeginFrame();
        object->Render();
        cDirectGraphics::GetInstance()->EndFrame();
    }

    // The primary button held (or not) in this frame.
    void Mouse(bool held)
    {
        mInput->SetButton(0, held);
        cWin32Input::GetInstance()->Update(0.0f);
    }
    // The scene's mouse ray straight down the z axis through (x, y).
    void PointAt(float x, float y) { mScene->SetMouseRay(cRay{{x, y, -1000.0f}, {0.0f, 0.0f, 2000.0f}}); }

    // A texture of one white pixel, named.
    void AddTexture(const char* name)
    {
        platform::DecodedImage image;
        image.format = platform::Format::kA8R8G8B8;
        platform::ImageLevel level;
        level.width = 1;
        level.height = 1;
        level.pitch = 4;
        level.bytes = {0xff, 0xff, 0xff, 0xff};
        image.levels.push_back(level);
        std::vector<uint8_t> png;
        ASSERT_TRUE(platform::EncodeImageFile(image, platform::ImageFileFormat::kPng, &png));
        mResources.push_back(std::make_unique<cImageTextureResource>(
            cNameId(name), std::make_unique<cBytesDataAccessor>(std::string(png.begin(), png.end())),
            GetTextureTypeKey()));
    }

    // The four vertices at the start of a draw's vertex stream.
    static std::vector<cColorVertex> DrawnVertices(const platform::DrawRecord& draw)
    {
        std::vector<cColorVertex> out(4);
        std::shared_ptr<platform::GpuVertexBuffer> stream = draw.stream.lock();
        if (!stream || stream->bytes().size() < sizeof(cColorVertex) * 4)
            return {};
        std::memcpy(out.data(), stream->bytes().data(), sizeof(cColorVertex) * 4);
        return out;
    }

    platform::HeadlessGpuSystem* mSystem = nullptr;
    platform::ScriptedInputSource* mInput = nullptr;
    cManualCounter mClock;
};
