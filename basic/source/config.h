#pragma once
// The player's settings: the display mode to start with, the language, the
// cursor choice and the two sound volumes, kept in "config.xml" in the
// per-user product folder. Read when the object is built, written back from
// the live values when it is destroyed.

#include "basic/source/property_table.h"

#include <cstdint>
#include <functional>
#include <string>

// A display mode in the layout the graphics device exchanges with the
// settings: width, height, bits per pixel, full-screen and wide flags.
struct cConfigVideoMode {
    int32_t width = 1024;
    int32_t height = 768;
    int32_t bitsPerPixel = 32;
    uint8_t fullScreen = 0;
    uint8_t wide = 0;

    friend bool operator==(const cConfigVideoMode&, const cConfigVideoMode&) = default;
};

// Where the live values behind the settings are. The services that own them
// (graphics device, cursor service, sound service, scene) sit above this
// library, so the program passes these in; each one may be left empty, and
// then the settings object keeps that value itself, so what was read is
// what is saved.
struct cConfigHooks {
    // The graphics device's design mode (size and depth are saved from it)
    // and the mode in use (the full-screen and wide flags are saved from it).
    std::function<cConfigVideoMode()> designMode;
    std::function<cConfigVideoMode()> currentMode;
    // The cursor service's system-cursor flag.
    std::function<bool()> getSystemCursor;
    std::function<void(bool)> setSystemCursor;
    // The sound service's group volumes: the effects group and the music group.
    std::function<float()> getSoundVolume;
    std::function<void(float)> setSoundVolume;
    std::function<float()> getMusicVolume;
    std::function<void(float)> setMusicVolume;
    // The scene's low-quality switch.
    std::function<bool()> getLowQuality;
    std::function<void(bool)> setLowQuality;
};

class cConfig {
public:
    // Creates the folder "<user-data root><company>\<product>", registers
    // the settings and reads config.xml from there. A missing file leaves
    // every default; so does one that cannot be read, is empty or does not
    // parse, each logged with the file (the text of one that does not parse
    // is kept in config.xml.bad, since the next save writes over it). A
    // value that is not of its setting's form (a number, a whole number,
    // true or false) is logged with its key and the file, and that setting
    // keeps its default; a number out of range is logged and brought within
    // it.
    cConfig(const std::string& companyFolder, const std::string& productFolder, bool fullScreenDefault,
            cConfigHooks hooks = cConfigHooks());
    // Saves.
    virtual ~cConfig();

    cConfig(const cConfig&) = delete;
    cConfig& operator=(const cConfig&) = delete;

    // Writes config.xml from the live values, through a temporary file
    // renamed over the old one; false (and an error entry) when it fails,
    // the old file then staying as it was. A file made read-only is left
    // alone: false and an info entry.
    bool Save();

    // The mode asked for at start: what the file said over the defaults
    // 1024 x 768 x 32, full screen as the constructor says, not wide.
    const cConfigVideoMode& GetRequestedMode() const { return mRequestedMode; }
    // The settings by key; other code reads and writes them here.
    cPropertyTable& GetProperties() { return mProperties; }

    // "<user-data root><company>\<product>\" and the file in it.
    std::string GetFolder() const;
    std::string GetFilePath() const;

    // The settings' getters and setters, as the properties call them.
    // Every number is kept within its range, both as it is read and as it
    // is saved (a damaged file must not come back at the next start); a
    // volume that is NaN is the default.
    static constexpr int32_t kMinWidth = 640, kMinHeight = 480, kMaxSide = 16384;
    static constexpr int32_t kMinBitsPerPixel = 16, kMaxBitsPerPixel = 32;
    int32_t GetWidth() const;
    void SetWidth(const int32_t& width);
    int32_t GetHeight() const;
    void SetHeight(const int32_t& height);
    int32_t GetBitsPerPixel() const;
    void SetBitsPerPixel(const int32_t& bits);
    bool GetWindowed() const;
    void SetWindowed(const bool& windowed) { mRequestedMode.fullScreen = windowed ? 0 : 1; }
    bool GetWide() const;
    void SetWide(const bool& wide) { mRequestedMode.wide = wide ? 1 : 0; }
    std::string GetLanguage() const;
    void SetLanguage(const std::string& language);
    bool GetSystemCursor() const;
    void SetSystemCursor(const bool& on);
    float GetSoundVolume() const;
    void SetSoundVolume(const float& volume);
    float GetMusicVolume() const;
    void SetMusicVolume(const float& volume);
    // Not a setting in the file.
    bool GetLowQuality() const;
    void SetLowQuality(const bool& on);

private:
    void RegisterSettings();
    void Read();

    cConfigVideoMode mRequestedMode;
    cPropertyTable mProperties;
    std::string mProductFolder;
    std::string mCompanyFolder;
    cConfigHooks mHooks;

    // The live values while their service has not been hooked in. The
    // cursor service starts with the system cursor and the groups at full
    // volume.
    bool mSystemCursor = true;
    float mSoundVolume = 1.0f;
    float mMusicVolume = 1.0f;
    bool mLowQuality = false;
};
