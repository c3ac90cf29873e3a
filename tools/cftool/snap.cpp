// cftool snap: draws a scene description at the design size, 1024 by 768,
// with the fonts and texts of the content's game configuration, and saves
// the frame as a PNG picture: a look at a screen without starting the game.
// Points given after the time print the colour drawn there, for checks.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "basic/source/text_manager.h"
#include "basic/source/win32/app_interface.h"
#include "basic/source/win32/text_helpers.h"
#include "basic/source/win32/startup_info.h"
#include "basic/source/win32/win32_data.h"
#include "basic/source/xml/xml_document.h"
#include "basic/source/xml/xml_node.h"
#include "game_scene/source/game_scene.h"
#include "graphics/source/default/direct_graphics_text.h"
#include "graphics/source/directx/direct_graphics.h"
#include "graphics/source/directx/frame_capture.h"
#include "platform/d3dx/image_file.h"
#include "resource_man/source/resource_handle.h"
#include "resource_man/source/texts_resource.h"
#include "resource_man/source/xml_resource.h"
#include "tools/cftool/command.h"
#include "tools/cftool/scene_source.h"
#include "tools/cftool/show_scene.h"
#include "tools/cftool/tool_window.h"

namespace {

std::string AttributeText(const cXmlNode& node, const char* name)
{
    const cXmlNode* attribute = node.FindAttribute(name);
    return attribute ? attribute->text.str() : std::string();
}

// The fonts and text tables of the configuration "config", as the game
// takes them at start; the cursors and the title do not show here.
void ApplyFontsAndTexts()
{
    cResourceHandle<cXmlResource> config("config");
    if (!config || !config->GetDocument())
        return;
    for (const cXmlNode* element = config->GetDocument()->root.firstChild; element; element = element->next) {
        const std::string kind = element->name.GetString();
        for (const cXmlNode* child = element->firstChild; child; child = child->next) {
            const std::string name = AttributeText(*child, "name");
            if (kind == "fonts" && !name.empty())
                cDirectGraphicsText::GetInstance()->AddFont(std::atoi(AttributeText(*child, "id").c_str()),
                                                            cNameId(LowerCase(name)));
            if (kind == "texts")
                if (cResourceHandle<cTextsResource> texts(name.c_str()); texts)
                    cTextManager::GetInstance()->AddTexts(texts->GetItems());
        }
    }
}

class cSnapLoop : public cAppInterface {
public:
    cSnapLoop(std::string out, double seconds, std::vector<std::pair<int, int>> points)
        : mOut(std::move(out)), mLimit(seconds), mPoints(std::move(points))
    {}

    bool Update(float seconds) override
    {
        cftool::StepShowScene(seconds);
        mElapsed += seconds;
        return !mSaved;
    }
    void Idle(float) override {}
    void Render() override
    {
        cDirectGraphics* graphics = cDirectGraphics::GetInstance();
        if (!platform::Succeeded(graphics->BeginFrame()))
            return;
        graphics->Clear(0xff000000, false);
        cGameScene::GetInstance()->Render();
        if (mElapsed >= mLimit && !mSaved)
            Save();
        graphics->EndFrame();
    }
    bool Saved() const { return mSaved && mWritten; }

private:
    void Save()
    {
        mSaved = true;
        platform::DecodedImage image;
        if (!ReadBackFrame(image)) {
            std::fprintf(stderr, "cftool snap: the frame cannot be read back\n");
            return;
        }
        const platform::ImageLevel& level = image.levels[0];
        const uint32_t width = level.width, height = level.height;
        // Scene units have y up; the rows of the frame run top first.
        for (const auto& [x, y] : mPoints) {
            const int row = int(height) - 1 - y;
            if (x < 0 || y < 0 || x >= int(width) || row < 0) {
                std::printf("%d,%d outside\n", x, y);
                continue;
            }
            const uint8_t* p = &level.bytes[(size_t(row) * width + size_t(x)) * 4];
            std::printf("%d,%d #%02x%02x%02x\n", x, y, p[2], p[1], p[0]);
        }
        if (!SaveImagePng(image, mOut)) {
            std::fprintf(stderr, "cftool snap: writing %s failed\n", mOut.c_str());
            return;
        }
        mWritten = true;
        std::printf("%s: %u x %u\n", mOut.c_str(), width, height);
    }

    std::string mOut;
    double mLimit;
    std::vector<std::pair<int, int>> mPoints;
    double mElapsed = 0.0;
    bool mSaved = false;
    bool mWritten = false;
};

int RunSnap(int argc, char** argv)
{
    double seconds = 0.0;
    std::vector<std::pair<int, int>> points;
    bool usable = argc >= 3 && (argc == 3 || cftool::ParseNumber(argv[3], 0.0, 86400.0, seconds));
    for (int i = 4; usable && i < argc; ++i) {
        int x = 0, y = 0;
        char end = 0;
        usable = std::sscanf(argv[i], "%d,%d%c", &x, &y, &end) == 2;
        points.emplace_back(x, y);
    }
    if (!usable) {
        std::fprintf(stderr, "usage: cftool snap FOLDER_OR_PACK NAME OUT.png [SECONDS [X,Y ...]]\n");
        return 2;
    }
    cWin32Data* app = cWin32Data::GetInstance();
    if (!cftool::OpenToolWindow("snap"))
        return 1;
    app->SetMode(0, 0, cftool::kGameWidth, cftool::kGameHeight, false);
    // The content first, so that the texts lay out in their fonts when the
    // scene is built (opening it again leaves it as it is).
    std::string error;
    cSceneDescription description;
    if (cftool::LoadSceneDescription(argv[0], argv[1], description, error))
        ApplyFontsAndTexts();
    if (!cftool::StartShowScene(cftool::kGameWidth, cftool::kGameHeight, argv[0], argv[1], error)) {
        std::fprintf(stderr, "cftool snap: %s\n", error.c_str());
        return 1;
    }
    cSnapLoop loop(argv[2], seconds, std::move(points));
    app->Run(&loop);
    return loop.Saved() ? 0 : 1;
}

cftool::Registrar gSnap{{"snap", "FOLDER_OR_PACK NAME OUT.png [SECONDS [X,Y ...]]",
                         "draws scene description NAME at 1024 x 768, saves the frame and prints the colours at X,Y",
                         &RunSnap}};

} // namespace
