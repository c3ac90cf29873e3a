#include "basic/source/config.h"

#include "basic/source/number_convert.h"
#include "basic/source/property_registration.h"
#include "basic/source/win32/crash_reporter.h"
#include "basic/source/win32/folders.h"
#include "basic/source/win32/log.h"
#include "basic/source/win32/memory_stream.h"
#include "basic/source/win32/stream_files.h"
#include "basic/source/win32/win32_data.h"
#include "basic/source/xml/xml_document.h"
#include "platform/os/file.h"

#include <utility>

namespace {

constexpr const char kFileName[] = "config.xml";

// The engine's XML writer puts attribute texts out as they are, and its
// reader ends a value at the first double quote: a quote or an ampersand in
// a setting (the language is free text) would make the whole file unreadable
// at the next start. The reader turns these two entities back.
std::string EscapeAttributeText(const std::string& text)
{
    if (text.find_first_of("\"&") == std::string::npos)
        return text;
    std::string out;
    out.reserve(text.size() + 8);
    for (const char c : text) {
        if (c == '"')
            out += "&quot;";
        else if (c == '&')
            out += "&amp;";
        else
            out += c;
    }
    return out;
}

// A live value from its service when one is hooked in, else the one kept here.
template <class T>
T LiveValue(const std::function<T()>& get, const T& kept)
{
    return get ? get() : kept;
}

// Kept here too, so that the value stands if the hook goes.
template <class T>
void SetLiveValue(const std::function<void(T)>& set, T& kept, const T& value)
{
    kept = value;
    if (set)
        set(value);
}

int32_t ClampSide(int32_t side, int32_t low, int32_t fallback)
{
    return ClampNumber(side, low, cConfig::kMaxSide, fallback);
}

int32_t ClampBits(int32_t bits, int32_t fallback)
{
    return ClampNumber(bits, cConfig::kMinBitsPerPixel, cConfig::kMaxBitsPerPixel, fallback);
}

float ClampVolume(float volume)
{
    return ClampNumber(volume, 0.0f, 1.0f, 1.0f);
}

} // namespace

cConfig::cConfig(const std::string& companyFolder, const std::string& productFolder, bool fullScreenDefault,
                 cConfigHooks hooks)
    : mProductFolder(productFolder), mCompanyFolder(companyFolder), mHooks(std::move(hooks))
{
    mRequestedMode.fullScreen = fullScreenDefault ? 1 : 0;
    CreateFolderTree(GetFolder());
    RegisterSettings();
    Read();

    // A log that could not be written beside the program moves next to the
    // settings, and so does the crash report with it.
    if (IsLogRedirected()) {
        MoveLogFolder(GetFolder());
        RefreshCrashReportFolder();
    }
}

cConfig::~cConfig()
{
    Save();
}

std::string cConfig::GetFolder() const
{
    return ProductFolder(GetUserDataFolder(), mCompanyFolder, mProductFolder);
}

std::string cConfig::GetFilePath() const
{
    return GetFolder() + kFileName;
}

void cConfig::RegisterSettings()
{
    cPropertyTable& t = mProperties;
    RegisterIntMethodProperty(t, "video.width", this, &cConfig::GetWidth, &cConfig::SetWidth);
    RegisterIntMethodProperty(t, "video.height", this, &cConfig::GetHeight, &cConfig::SetHeight);
    RegisterIntMethodProperty(t, "video.bpp", this, &cConfig::GetBitsPerPixel, &cConfig::SetBitsPerPixel);
    RegisterBoolMethodProperty(t, "video.window", this, &cConfig::GetWindowed, &cConfig::SetWindowed);
    RegisterBoolMethodProperty(t, "video.wide", this, &cConfig::GetWide, &cConfig::SetWide);
    RegisterTextMethodProperty(t, "lang", this, &cConfig::GetLanguage, &cConfig::SetLanguage);
    RegisterBoolMethodProperty(t, "system_cursor", this, &cConfig::GetSystemCursor, &cConfig::SetSystemCursor);
    RegisterFloatMethodProperty(t, "sound.volume", this, &cConfig::GetSoundVolume, &cConfig::SetSoundVolume);
    RegisterFloatMethodProperty(t, "music.volume", this, &cConfig::GetMusicVolume, &cConfig::SetMusicVolume);
}

void cConfig::Read()
{
    cMemoryStream stream;
    if (!ReadFileToStream(GetFilePath().c_str(), nullptr, stream))
        return;
    // Any root name is taken; a parse error is logged by the reader and
    // leaves the root empty.
    cXmlDocument document(stream);
    for (const cXmlNode* element = document.root.firstChild; element; element = element->next) {
        const std::string text = GetXmlAttributeText(element, "value", std::string());
        // A name that is no setting is written into a reference of its own,
        // which is dropped here: the value is not kept.
        mProperties.Find(element->name).SetFromString(text);
    }
}

bool cConfig::Save()
{
    cXmlDocument document("config");
    for (const auto& [name, property] : mProperties) {
        const std::string text = property.ToString();
        if (text.empty())
            continue;
        cXmlNode* element = document.root.AddChild(name);
        element->AddAttribute("value")->text = EscapeAttributeText(text);
    }
    cMemoryStream stream;
    document.Save(stream);

    // The folder may have gone while the program ran.
    CreateFolderTree(GetFolder());
    const std::string path = GetFilePath();
    if (platform::IsFileReadOnly(path)) {
        // The player's choice: the file keeps what they wrote into it.
        CF_LOG_INFO("the settings file %s is read-only and is left as it is\n", path.c_str());
        return false;
    }
    if (!WriteStreamToFile(path.c_str(), nullptr, stream)) {
        CF_LOG_ERROR("cannot write the settings file %s\n", path.c_str());
        return false;
    }
    return true;
}

int32_t cConfig::GetWidth() const
{
    return ClampSide(LiveValue(mHooks.designMode, mRequestedMode).width, kMinWidth, cConfigVideoMode().width);
}

void cConfig::SetWidth(const int32_t& width)
{
    mRequestedMode.width = ClampSide(width, kMinWidth, cConfigVideoMode().width);
}

int32_t cConfig::GetHeight() const
{
    return ClampSide(LiveValue(mHooks.designMode, mRequestedMode).height, kMinHeight, cConfigVideoMode().height);
}

void cConfig::SetHeight(const int32_t& height)
{
    mRequestedMode.height = ClampSide(height, kMinHeight, cConfigVideoMode().height);
}

int32_t cConfig::GetBitsPerPixel() const
{
    return ClampBits(LiveValue(mHooks.designMode, mRequestedMode).bitsPerPixel, cConfigVideoMode().bitsPerPixel);
}

void cConfig::SetBitsPerPixel(const int32_t& bits)
{
    mRequestedMode.bitsPerPixel = ClampBits(bits, cConfigVideoMode().bitsPerPixel);
}

bool cConfig::GetWindowed() const
{
    return LiveValue(mHooks.currentMode, mRequestedMode).fullScreen == 0;
}

bool cConfig::GetWide() const
{
    return LiveValue(mHooks.currentMode, mRequestedMode).wide != 0;
}

std::string cConfig::GetLanguage() const
{
    return cWin32Data::GetInstance()->GetLanguage();
}

void cConfig::SetLanguage(const std::string& language)
{
    cWin32Data::GetInstance()->SetLanguage(language);
}

bool cConfig::GetSystemCursor() const
{
    return LiveValue(mHooks.getSystemCursor, mSystemCursor);
}

void cConfig::SetSystemCursor(const bool& on)
{
    SetLiveValue(mHooks.setSystemCursor, mSystemCursor, on);
}

float cConfig::GetSoundVolume() const
{
    return ClampVolume(LiveValue(mHooks.getSoundVolume, mSoundVolume));
}

void cConfig::SetSoundVolume(const float& volume)
{
    SetLiveValue(mHooks.setSoundVolume, mSoundVolume, ClampVolume(volume));
}

float cConfig::GetMusicVolume() const
{
    return ClampVolume(LiveValue(mHooks.getMusicVolume, mMusicVolume));
}

void cConfig::SetMusicVolume(const float& volume)
{
    SetLiveValue(mHooks.setMusicVolume, mMusicVolume, ClampVolume(volume));
}

bool cConfig::GetLowQuality() const
{
    return LiveValue(mHooks.getLowQuality, mLowQuality);
}

void cConfig::SetLowQuality(const bool& on)
{
    SetLiveValue(mHooks.setLowQuality, mLowQuality, on);
}
