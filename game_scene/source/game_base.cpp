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
#include "platform/os/path.h"
#include "resource_man/source/resource_manager.h"
#include "resource_man/source/resources_container.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace {

constexpr const char kPackMode[] = "-pack";
constexpr const char kPackReport[] = "pack mode"; // how its lines on stderr begin
constexpr const char kPackedFolder[] = "packed";
constexpr const char kParticlesFolder[] = "particles";

// File modes of cFileStream: create always, read and write, others read.
constexpr int kCreateAlways = 0;
constexpr int kReadWrite = 2 | 4;
constexpr int kShareRead = 2;

cGameBase* gCurrentGameBase = nullptr;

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
    gCurrentGameBase = this;
}

cGameBase::~cGameBase()
{
    if (gCurrentGameBase == this)
        gCurrentGameBase = nullptr;
}

cGameBase* cGameBase::GetCurrent()
{
    return gCurrentGameBase;
}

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
    CreateFolder(kPackedFolder);
    // Every list the game opens, so that a game started in "packed" has
    // every text, picture and sound of the loose one.
    for (const char* list : {"game_pack", "audio_pack", "lang_pack", "splash", "add_textures"})
        WritePackedList(list);
    // The particle library reads its templates from a folder of its own.
    CopyParticleFolder(kParticlesFolder, std::string(kPackedFolder) + "\\" + kParticlesFolder);
    std::vector<std::string> folders;
    EnumerateFolder(&folders, nullptr, "*", false);
    for (const std::string& folder : folders)
        if (folder != kPackedFolder && folder != kParticlesFolder && !IsPackedListFolder(folder))
            std::fprintf(stderr, "%s: left out %s: no resource list of that name\n", kPackReport, folder.c_str());
}

bool cGameBase::IsPackedListFolder(const std::string& folder)
{
    for (const char* list : {"game_pack", "audio_pack", "lang_pack", "splash", "add_textures"})
        if (folder.rfind(list, 0) == 0)
            return true;
    return false;
}

void cGameBase::WritePackedList(const std::string& listName)
{
    std::vector<std::string> folders;
    cPathInfoList files; // pack files of the same names are not packed again
    EnumerateFolder(&folders, &files, listName + "*", false);

    for (const std::string& folder : folders) {
        // Read afresh even when the game has the list open: described
        // resources (the text tables) give their content up once the game
        // has taken it, and the game still holds references into its lists.
        const cResourcesContainer container(folder);
        const std::string path = std::string(kPackedFolder) + "\\" + folder;
        bool halfWritten = false;
        {
            // Created always: an older, longer pack leaves nothing behind.
            cFileStream out(path.c_str(), kCreateAlways, kReadWrite, kShareRead);
            if (!out.IsOpen())
                CF_LOG_ERROR("cannot create the pack %s\n", path.c_str());
            else if ((halfWritten = !container.WritePack(out)))
                CF_LOG_ERROR("cannot write the pack %s\n", path.c_str());
            else
                std::fprintf(stderr, "%s: wrote %s: %zu resource(s), %llu bytes\n", kPackReport,
                             platform::TranslatePath(path).c_str(), container.GetResources().size(),
                             static_cast<unsigned long long>(out.Size()));
        }
        // A broken pack would open as a broken container at the next start.
        if (halfWritten || !platform::FileExists(path)) {
            RemoveFile(path);
            std::fprintf(stderr, "%s: writing %s failed\n", kPackReport, platform::TranslatePath(path).c_str());
        }
        for (const std::string& leftOut : container.GetLeftOut())
            std::fprintf(stderr, "%s: left out %s\n", kPackReport, leftOut.c_str());
    }
}

void cGameBase::CopyParticleFolder(const std::string& from, const std::string& to)
{
    if (!platform::FolderExists(from))
        return;
    CreateFolder(to);
    int copied = 0;
    for (const platform::FolderEntry& entry : platform::ListFolder(from + "\\*")) {
        const std::string source = from + "\\" + entry.name;
        if (entry.isFolder)
            CopyParticleFolder(source, to + "\\" + entry.name);
        else if (entry.name.size() > 4 && LowerCase(entry.name.substr(entry.name.size() - 4)) == ".bin")
            copied += platform::CopyFileTo(source, to + "\\" + entry.name) ? 1 : 0;
        else
            std::fprintf(stderr, "%s: left out %s: not a particle file\n", kPackReport,
                         platform::TranslatePath(source).c_str());
    }
    std::fprintf(stderr, "%s: copied %s: %d particle files\n", kPackReport, platform::TranslatePath(to).c_str(),
                 copied);
}

void cGameBase::RequestQuit(bool confirm)
{
    if (confirm)
        AskToQuit();
    else
        cWin32Data::GetInstance()->Stop();
}
