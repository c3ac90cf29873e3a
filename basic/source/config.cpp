#include "basic/source/config.h"

#include "basic/source/number_convert.h"
#include "basic/source/property_registration.h"
#include "basic/source/win32/crash_reporter.h"
#include "basic/source/win32/folders.h"
#include "basic/source/win32/log.h"
#include "basic/source/win32/memory_stream.h"
#include "basic/source/win32/stream_files.h"
#include "basic/source/win32/text_helpers.h"
#include "basic/source/win32/win32_data.h"
#include "basic/source/xml/xml_document.h"
#include "platform/os/file.h"
#include "platform/os/path.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string_view>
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

constexpr float kMinVolume = 0.0f, kMaxVolume = 1.0f;

float ClampVolume(float volume)
{
    return ClampNumber(volume, kMinVolume, kMaxVolume, kMaxVolume);
}

// What a setting's text in the file must be. The game writes "%i", "%f" and
// "true"/"false"; the property conversions read anything else as 0 or false,
// so a hand-edited "abc" would silence the game. Such a text is refused
// before it reaches the setting, which keeps its default.
enum class eSettingForm { kWhole, kNumber, kFlag, kText };

struct cSettingRule {
    const char* key;
    eSettingForm form;
    double low = 0.0, high = 0.0; // the numbers' range
};

constexpr cSettingRule kSettingRules[] = {
    {"video.width", eSettingForm::kWhole, cConfig::kMinWidth, cConfig::kMaxSide},
    {"video.height", eSettingForm::kWhole, cConfig::kMinHeight, cConfig::kMaxSide},
    {"video.bpp", eSettingForm::kWhole, cConfig::kMinBitsPerPixel, cConfig::kMaxBitsPerPixel},
    {"video.window", eSettingForm::kFlag},
    {"video.wide", eSettingForm::kFlag},
    {"lang", eSettingForm::kText},
    {"system_cursor", eSettingForm::kFlag},
    {"sound.volume", eSettingForm::kNumber, kMinVolume, kMaxVolume},
    {"music.volume", eSettingForm::kNumber, kMinVolume, kMaxVolume},
};

const cSettingRule* FindSettingRule(std::string_view key)
{
    for (const cSettingRule& rule : kSettingRules)
        if (key == rule.key)
            return &rule;
    return nullptr;
}

// The whole text as a number (a whole one for kWhole); NaN is none.
std::optional<double> ParseSettingNumber(const std::string& text, eSettingForm form)
{
    if (text.empty())
        return std::nullopt;
    if (form == eSettingForm::kWhole) {
        const size_t first = text[0] == '+' || text[0] == '-' ? 1 : 0;
        if (first == text.size() || text.find_first_not_of("0123456789", first) != std::string::npos)
            return std::nullopt;
    }
    char* end = nullptr;
    const int savedErrno = errno;
    const double value = std::strtod(text.c_str(), &end);
    errno = savedErrno;
    if (end != text.c_str() + text.size() || value != value)
        return std::nullopt;
    return value;
}

// The text to hand the setting, or none when the file's text is not of the
// setting's form; a number out of range is brought within it. Both are
// logged with the file, since the player edited it by hand.
std::optional<std::string> CheckSettingText(const cSettingRule& rule, const std::string& text, const std::string& path)
{
    if (rule.form == eSettingForm::kText)
        return text;
    const std::string trimmed(TrimmedText(text));
    const char* expected = "true or false";
    if (rule.form == eSettingForm::kFlag) {
        if (trimmed == "1" || platform::EqualNoCase(trimmed, "true"))
            return std::string("true");
        if (trimmed == "0" || platform::EqualNoCase(trimmed, "false"))
            return std::string("false");
    } else {
        expected = rule.form == eSettingForm::kWhole ? "a whole number" : "a number";
        if (const std::optional<double> value = ParseSettingNumber(trimmed, rule.form)) {
            const double kept = std::clamp(*value, rule.low, rule.high);
            if (kept == *value)
                return trimmed;
            std::string keptText;
            FormatToBuffer(keptText, rule.form == eSettingForm::kWhole ? "%.0f" : "%f", kept);
            CF_LOG_INFO("the settings file %s gives %s the value \"%s\", outside %g to %g: %s is used\n", path.c_str(),
                        rule.key, text.c_str(), rule.low, rule.high, keptText.c_str());
            return keptText;
        }
    }
    CF_LOG_ERROR("the settings file %s gives %s the value \"%s\", which is not %s: the setting keeps its default\n",
                 path.c_str(), rule.key, text.c_str(), expected);
    return std::nullopt;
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
    const std::string path = GetFilePath();
    cMemoryStream stream;
    if (!ReadFileToStream(path.c_str(), nullptr, stream)) {
        // No file is the first start; anything else the player should hear of.
        const int code = platform::LastErrorCode();
        if (code != ENOENT) {
            char reason[128];
            CF_LOG_ERROR("the settings file %s cannot be read: %s; every setting keeps its default\n", path.c_str(),
                         platform::ErrorText(code, reason, sizeof reason));
        }
        return;
    }
    const std::string_view bytes(static_cast<const char*>(stream.GetData()), stream.GetSize());
    if (TrimmedText(bytes).empty()) {
        CF_LOG_INFO("the settings file %s is empty: every setting keeps its default\n", path.c_str());
        return;
    }
    // Any root name is taken; the reader logs why a file does not parse.
    cXmlDocument document;
    if (!document.Load(stream)) {
        // The next save writes the defaults over it: what the player wrote
        // is kept beside it, to be mended by hand.
        const std::string kept = KeepDamagedCopy(path, bytes.data(), bytes.size());
        CF_LOG_ERROR("the settings file %s is not well-formed XML: every setting keeps its default%s%s\n", path.c_str(),
                     kept.empty() ? "" : "; its text is kept in ", kept.c_str());
        return;
    }
    for (const cXmlNode* element = document.root.firstChild; element; element = element->next) {
        // A name that is no setting is ignored, and dropped at the next save.
        const cSettingRule* rule = FindSettingRule(element->name.GetString());
        if (!rule)
            continue;
        const std::string text = GetXmlAttributeText(element, "value", std::string());
        if (const std::optional<std::string> checked = CheckSettingText(*rule, text, path))
            mProperties.Find(element->name).SetFromString(*checked);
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
        char reason[128];
        CF_LOG_ERROR("cannot write the settings file %s: %s\n", path.c_str(),
                     platform::ErrorText(platform::LastErrorCode(), reason, sizeof reason));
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
