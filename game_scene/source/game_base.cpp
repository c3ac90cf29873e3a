#include "game_scene/source/game_base.h"

#include "basic/source/config.h"
#include "basic/source/win32/file_stream.h"
#include "basic/source/win32/folders.h"
#include "basic/source/win32/log.h"
#include "basic/source/win32/system_helpers.h"
#include "basic/source/win32/text_helpers.h"
#include "basic/source/win32/win32_data.h"
#include "game_scene/source/game_scene.h"
#include "game_scene/source/message_box.h"
#include "game_scene/source/resource_kinds.h"
#include "game_scene/source/screen_helpers.h"
#include "graphics/source/directx/direct_graphics.h"
#include "platform/gpu/gpu_device.h"
#include "resource_man/source/resource_manager.h"

#include <algorithm>
#include <utility>

namespace {

constexpr const char kPackMode[] = "-pack";
constexpr const char kPackedFolder[] = "packed";

// File modes of cFileStream: create always, read and write, others read.
constexpr int kCreateAlways = 0;
constexpr int kReadWrite = 2 | 4;
constexpr int kShareRead = 2;

std::unique_ptr<cConfig> SettingsOrNew(std::unique_ptr<cConfig> settings)
{
    return settings ? std::move(settings) : cGameBase::CreateSettings();
}

} // namespace

cGameBase::cGameBase() : cGameBase(nullptr) {}

cGameBase::cGameBase(std::unique_ptr<cConfig> settings)
    // The language setting decides which text pack opens, so the settings
    // come first.
    : mSettings(SettingsOrNew(std::move(settings)))
{
    // A file of a kind registered after its list opened would be dropped.
    RegisterResourceKinds();
    OpenResourceLists();
    ApplyGameConfig();
}

cGameBase::~cGameBase() = default;

bool cGameBase::IsDeviceReady()
{
    platform::GpuDevice* device = cDirectGraphics::GetDevice();
    return device && device->TestCooperativeLevel() == platform::GpuResult::kOk;
}

bool cGameBase::Start(const std::vector<std::string>&)
{
    return true;
}

std::vector<std::string> cGameBase::ResourceListNames()
{
    return {"game_pack", LangPackName(), "audio_pack", "splash", "add_textures"};
}

void cGameBase::OpenResourceLists()
{
    cResourceManager* resources = cResourceManager::GetInstance();
    // A list open already stays as it is; one that names nothing opens empty.
    for (const std::string& list : ResourceListNames())
        resources->AddContainer(list);
}

std::string cGameBase::LocalizedName(const std::string& name)
{
    std::string language = cWin32Data::GetInstance()->GetLanguage();
    if (language.empty())
        language = GetSystemLanguage();
    const std::string candidate = name + "." + language;
    return AnyFileMatches(candidate) ? candidate : name;
}

bool cGameBase::Initialize()
{
    return Initialize(cWin32Data::GetInstance()->GetCommandLine());
}

bool cGameBase::Initialize(const std::string& commandLine)
{
    std::vector<std::string> words;
    SplitCommandLine(words, commandLine);
    if (std::find(words.begin(), words.end(), kPackMode) != words.end()) {
        WritePacks();
        return false;
    }
    CreateMessageBoxes();
    return Start(words);
}

void cGameBase::WritePacks()
{
    cGameScene::GetInstance()->ClearCamera();
    // The lists the game opened stay open: the game and the services still
    // hold references into them until they end.
    CreateFolder(kPackedFolder);
    for (const char* list : {"game_pack", "audio_pack", "lang_pack"})
        WritePackedList(list);
}

void cGameBase::WritePackedList(const std::string& listName)
{
    std::vector<std::string> folders;
    cPathInfoList files; // pack files of the same names are not packed again
    EnumerateFolder(&folders, &files, listName + "*", false);

    cResourceManager* resources = cResourceManager::GetInstance();
    for (const std::string& folder : folders) {
        const bool opened = !resources->FindContainer(folder) && resources->AddContainer(folder);
        const std::string path = std::string(kPackedFolder) + "\\" + folder;
        bool halfWritten = false;
        {
            // Created always: an older, longer pack leaves nothing behind.
            cFileStream out(path.c_str(), kCreateAlways, kReadWrite, kShareRead);
            if (!out.IsOpen())
                CF_LOG_ERROR("cannot create the pack %s\n", path.c_str());
            else if ((halfWritten = !resources->SavePack(folder, out)))
                CF_LOG_ERROR("cannot write the pack %s\n", path.c_str());
        }
        // A broken pack would open as a broken container at the next start.
        if (halfWritten)
            RemoveFile(path);
        if (opened)
            resources->RemoveContainer(folder);
    }
}

void cGameBase::RequestQuit(bool confirm)
{
    if (confirm)
        AskToQuit();
    else
        cWin32Data::GetInstance()->Stop();
}
