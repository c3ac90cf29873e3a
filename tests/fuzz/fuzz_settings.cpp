// The settings file of the user folder, read at start and written back at
// the end: whatever it held, every setting comes out within its range, and
// what was written reads back as it was, so damage never outlives a run.
#include "tests/fuzz/fuzz_support.h"

#include "basic/source/config.h"
#include "basic/source/win32/folders.h"
#include "basic/source/win32/win32_data.h"

namespace {

struct Read {
    cConfigVideoMode mode;
    std::string language;
    bool systemCursor;
    float sound, music;

    bool operator==(const Read&) const = default;
};

Read ReadSettings()
{
    Read read;
    cConfig config("fuzz", "settings", true);
    read.mode = config.GetRequestedMode();
    read.language = cWin32Data::GetInstance()->GetLanguage();
    read.systemCursor = config.GetSystemCursor();
    read.sound = config.GetSoundVolume();
    read.music = config.GetMusicVolume();
    const cConfigVideoMode& m = read.mode;
    if (m.width < cConfig::kMinWidth || m.width > cConfig::kMaxSide || m.height < cConfig::kMinHeight ||
        m.height > cConfig::kMaxSide || m.bitsPerPixel < cConfig::kMinBitsPerPixel ||
        m.bitsPerPixel > cConfig::kMaxBitsPerPixel || !(read.sound >= 0.0f && read.sound <= 1.0f) ||
        !(read.music >= 0.0f && read.music <= 1.0f))
        std::abort();
    return read;
}

} // namespace

void FuzzOne(const uint8_t* data, size_t size)
{
    static const bool rooted = (SetUserDataFolder(fuzz::Scratch()), true);
    (void)rooted;
    std::filesystem::create_directories(fuzz::Scratch() + "fuzz/settings");
    fuzz::WriteScratch("fuzz/settings/config.xml", data, size);
    cWin32Data::GetInstance()->SetLanguage("");
    const Read first = ReadSettings();
    cWin32Data::GetInstance()->SetLanguage("");
    if (!(ReadSettings() == first))
        std::abort();
}
