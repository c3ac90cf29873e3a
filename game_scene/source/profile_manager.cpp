#include "game_scene/source/profile_manager.h"

#include "basic/source/string_util.h"
#include "basic/source/win32/folders.h"
#include "basic/source/win32/log.h"
#include "basic/source/win32/memory_stream.h"
#include "basic/source/win32/stream_files.h"
#include "game_scene/source/game_scene.h"
#include "platform/os/file.h"
#include "basic/source/text_manager.h"
#include "basic/source/byte_reader.h"
#include "basic/source/byte_writer.h"

#include <cstdlib>
#include <iterator>
#include <set>

namespace {

// Most lists fit without the stream growing.
constexpr uint32_t kDescriptionReserve = 102400;
constexpr uint32_t kNoVersion = 0xFFFFFFFFu;
// Twice what the game's new-player box takes (15): a longer name in a
// damaged list is none a player typed, and it would run across the menus.
constexpr size_t kLongestTypedName = 32;

void WriteWideName(cDataStream& out, const std::u16string& name)
{
    WriteU32(out, uint32_t(name.size()));
    for (char16_t unit : name) {
        const unsigned char b[2] = {uint8_t(unit), uint8_t(unit >> 8)};
        out.Write(b, 2);
    }
}

bool ReadWideName(cDataStream& in, std::u16string& name)
{
    uint32_t n = 0;
    if (!ReadU32(in, n) || uint64_t(n) * 2 > BytesLeft(in))
        return false;
    name.resize(n);
    for (char16_t& unit : name) {
        unsigned char b[2];
        in.Read(b, 2);
        unit = char16_t(GetU16(b));
    }
    return true;
}

bool ReadNarrowName(cDataStream& in, std::string& name)
{
    uint32_t n = 0;
    if (!ReadU32(in, n) || n > BytesLeft(in))
        return false;
    name.resize(n);
    return n == 0 || in.Read(name.data(), n) == n;
}

// Slot file names come from a file and end up in paths that are deleted:
// only "slot" + digits + ".slot" is accepted.
bool IsSlotFileName(const std::string& name)
{
    const std::string head = "slot", tail = ".slot";
    if (name.size() <= head.size() + tail.size() || name.compare(0, head.size(), head) != 0 ||
        name.compare(name.size() - tail.size(), tail.size(), tail) != 0)
        return false;
    for (size_t i = head.size(); i < name.size() - tail.size(); ++i)
        if (name[i] < '0' || name[i] > '9')
            return false;
    return true;
}

} // namespace

std::u16string TrimControlCharacters(const std::u16string& text)
{
    size_t begin = 0, end = text.size();
    while (begin < end && text[begin] <= 32)
        ++begin;
    while (end > begin && text[end - 1] <= 32)
        --end;
    return text.substr(begin, end - begin);
}

cProfileManager::~cProfileManager() = default;

void cProfileManager::Initialize(const std::string& companyFolder, const std::string& productFolder,
                                 DataFactory factory, cProfileListener* listener, uint32_t version)
{
    mCurrentData.reset();
    mProfiles.clear();
    mCompanyFolder = companyFolder;
    mProductFolder = productFolder;
    mFactory = std::move(factory);
    mListener = listener;
    mVersion = version;
    CreateFolderTree(GetFolderPath());
    LoadDescription();
    // The scene goes right after the manager at exit: the save data may
    // still reach scene objects while it is destroyed.
    MoveServiceBefore(this, cGameScene::GetInstance());
}

std::string cProfileManager::GetFolderPath() const
{
    return ProductFolder(GetUserDataFolder(), mCompanyFolder, mProductFolder);
}

std::string cProfileManager::DescriptionPath() const
{
    return GetFolderPath() + kDescriptionFile;
}

std::string cProfileManager::SlotFileOf(const std::u16string& name) const
{
    auto it = mProfiles.find(name);
    return it == mProfiles.end() ? std::string() : it->second;
}

bool cProfileManager::SaveDescription()
{
    mDescriptionCorrupted = false;
    cMemoryStream stream(kDescriptionReserve);
    stream.Seek(0, cDataStream::kSeekBegin);
    const unsigned char checkPlace[8] = {};
    stream.Write(checkPlace, 8);
    WriteU32(stream, mVersion);
    WriteWideName(stream, mCurrentData ? mCurrentData->GetProfileName() : std::u16string());
    WriteU32(stream, uint32_t(mProfiles.size()));
    for (const auto& [name, slot] : mProfiles) {
        WriteWideName(stream, name);
        WriteU32(stream, uint32_t(slot.size()));
        stream.Write(slot.data(), uint32_t(slot.size()));
    }
    if (mListener)
        mListener->WriteData(stream);
    stream.Resize(stream.Tell());

    stream.Seek(8, cDataStream::kSeekBegin);
    const uint64_t check = MemoryStreamChecksum(stream);
    unsigned char b[8];
    for (int i = 0; i < 8; ++i)
        b[i] = uint8_t(check >> (8 * i));
    stream.Seek(0, cDataStream::kSeekBegin);
    stream.Write(b, 8);

    const std::string path = DescriptionPath();
    const bool written = WriteStreamToFile(path.c_str(), nullptr, stream);
    if (!written) {
        char text[128];
        CF_LOG_ERROR("cannot write the profile list '%s': %s; the last one is kept\n", path.c_str(),
                     platform::ErrorText(platform::LastErrorCode(), text, sizeof text));
    }
    // The same bytes once more: a list damaged from outside gets its
    // players' names back from this copy, and so does one that cannot be
    // written, which the next start reads from here.
    const std::string copy = GetFolderPath() + kDescriptionCopyFile;
    if (!WriteStreamToFile(copy.c_str(), nullptr, stream)) {
        char text[128];
        CF_LOG_ERROR("cannot write the profile list's copy '%s': %s\n", copy.c_str(),
                     platform::ErrorText(platform::LastErrorCode(), text, sizeof text));
    }
    return written;
}

std::string cProfileManager::ReadDescriptionFile(const std::string& path, uint32_t& version, std::u16string& current)
{
    cMemoryStream stream;
    if (!ReadFileToStream(path.c_str(), nullptr, stream)) {
        char text[128];
        return std::string("cannot be read (") + platform::ErrorText(platform::LastErrorCode(), text, sizeof text) +
               ")";
    }
    if (stream.GetSize() < 8)
        return "is shorter than its check value";
    uint64_t stored = 0;
    unsigned char b[8] = {};
    stream.Read(b, 8);
    for (int i = 0; i < 8; ++i)
        stored |= uint64_t(b[i]) << (8 * i);
    const bool trusted = stored == MemoryStreamChecksum(stream);
    if (!ReadDescription(stream, trusted, version, current))
        return trusted ? "is cut short" : "fails its check value";
    return trusted ? std::string() : "fails its check value";
}

bool cProfileManager::ReadDescription(cDataStream& in, bool trusted, uint32_t& version, std::u16string& current)
{
    if (!ReadU32(in, version))
        return false;
    if (version != mVersion)
        return true;
    uint32_t count = 0;
    if (!ReadWideName(in, current) || !ReadU32(in, count))
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        std::u16string name;
        std::string slot;
        if (!ReadWideName(in, name) || !ReadNarrowName(in, slot))
            return false;
        if (!IsSlotFileName(slot)) {
            CF_LOG_ERROR("profile list: slot file name '%s' refused\n", slot.c_str());
            continue;
        }
        // From a list that failed its sum only what still names a slot file
        // on disk, under a name a player could have typed, is believed.
        if (!trusted && (TrimControlCharacters(name) != name || name.empty() || name.size() > kLongestTypedName ||
                         !AnyFileMatches(GetFolderPath() + slot) || SlotTaken(slot)))
            continue;
        mProfiles.emplace(name, slot); // a name read twice keeps its first slot
    }
    if (mListener && trusted)
        mListener->ReadData(in);
    return true;
}

bool cProfileManager::SlotTaken(const std::string& slot) const
{
    for (const auto& entry : mProfiles)
        if (entry.second == slot)
            return true;
    return false;
}

void cProfileManager::AdoptUnlistedSlots()
{
    cPathInfoList found;
    EnumerateFolder(nullptr, &found, GetFolderPath() + "slot*.slot", false);
    std::u16string base = cTextManager::GetInstance()->GetText(cTextKey("default_player"));
    if (TrimControlCharacters(base).empty())
        base = u"Player";
    for (const cPathInfo& file : found) {
        const std::string slot = file.FileName();
        if (!IsSlotFileName(slot) || SlotTaken(slot))
            continue;
        // "Player 1" for slot0, and so on; the player may rename it.
        const std::string number = slot.substr(4, slot.size() - 9);
        std::u16string name;
        for (int32_t n = 0; name.empty() || mProfiles.count(name) != 0; ++n) {
            std::string tail = " " + IntToString(int32_t(std::strtol(number.c_str(), nullptr, 10)) + 1);
            if (n > 0)
                tail += "-" + IntToString(n);
            name = base + std::u16string(tail.begin(), tail.end());
        }
        CF_LOG_ERROR("profile list: slot file '%s' taken back as a player of its own\n", slot.c_str());
        mProfiles.emplace(name, slot);
    }
}

void cProfileManager::LoadDescription()
{
    mDescriptionCorrupted = false;
    mProfiles.clear();
    uint32_t version = kNoVersion;
    std::u16string current;
    const std::string path = DescriptionPath();
    const std::string copy = GetFolderPath() + kDescriptionCopyFile;
    const bool listed = AnyFileMatches(path);
    if (!listed && !AnyFileMatches(copy)) {
        // First start. Slot files without a list are left where they are;
        // a new profile never takes one of their names.
        SaveDescription();
        return;
    }
    // A list gone while its copy stays was deleted from outside.
    const std::string damage = listed ? ReadDescriptionFile(path, version, current) : "is missing";
    bool restored = false;
    if (!damage.empty()) {
        // The copy written with the list, when whole and of this version,
        // holds every player with their name: nothing is lost.
        ProfileMap salvaged = std::move(mProfiles);
        mProfiles.clear();
        uint32_t copyVersion = kNoVersion;
        std::u16string copyCurrent;
        if (AnyFileMatches(copy) && ReadDescriptionFile(copy, copyVersion, copyCurrent).empty() &&
            copyVersion == mVersion) {
            CF_LOG_ERROR("profile list '%s' %s; the players are taken from its copy\n", path.c_str(), damage.c_str());
            current = copyCurrent;
            restored = true;
        } else {
            mProfiles = std::move(salvaged);
        }
    }
    if (damage.empty() && version != mVersion) {
        // Another version's list: its slot files are its own and stay.
        CF_LOG_ERROR("profile list '%s' is of version %u, not %u; starting with no players\n", path.c_str(),
                     unsigned(version), unsigned(mVersion));
        mProfiles.clear();
        SaveDescription();
        return;
    }
    if (!damage.empty()) {
        // A list that cannot be read never costs a save: the slot files
        // found become the players again. The names it held are written
        // over next, so its bytes are kept beside it for mending by hand.
        if (!restored) {
            const std::string kept = listed ? KeepDamagedCopy(path, nullptr) : std::string();
            const std::string where = kept.empty() ? std::string() : ", and the list is kept as '" + kept + "'";
            CF_LOG_ERROR("profile list '%s' %s; the players are rebuilt from the slot files%s\n", path.c_str(),
                         damage.c_str(), where.c_str());
        }
        AdoptUnlistedSlots();
    }
    if ((damage.empty() ? current.empty() : mProfiles.count(current) == 0) && !mProfiles.empty())
        current = mProfiles.begin()->first;
    SelectProfile(current);
    if (!damage.empty()) {
        // The selection wrote the rebuilt list; with no one to select it is
        // written here.
        if (!mCurrentData)
            SaveDescription();
        // Taken whole from the copy, there is nothing to tell the player.
        mDescriptionCorrupted = !restored;
    }
}

bool cProfileManager::RecomputeCheatMode()
{
    mCheatMode = mForcedCheat || (mCurrentData && mCurrentData->IsCheatEnabled());
    return mCheatMode;
}

bool cProfileManager::SelectProfile(const std::u16string& name)
{
    if (mCurrentData && mCurrentData->GetProfileName() == name)
        return RecomputeCheatMode();
    if (mProfiles.count(name) != 0) {
        const std::u16string wanted = name; // the reference may live in the data deleted below
        if (mCurrentData) {
            mCurrentData->SaveAndNotify();
            mCurrentData.reset();
        }
        if (mFactory) {
            mCurrentData.reset(mFactory());
            if (mCurrentData) {
                mCurrentData->SetProfileName(wanted);
                mCurrentData->LoadAndNotify();
            }
        }
        SaveDescription();
    }
    return RecomputeCheatMode();
}

bool cProfileManager::CreateProfile(const std::u16string& name)
{
    const std::u16string trimmed = TrimControlCharacters(name);
    if (trimmed.empty() || mProfiles.count(trimmed) != 0)
        return false;
    std::set<std::string> used;
    for (const auto& entry : mProfiles)
        used.insert(entry.second);
    std::string slot;
    for (int32_t n = 0;; ++n) {
        slot = "slot" + IntToString(n) + ".slot";
        // A slot file nobody lists may be a damaged list's: never reused.
        if (used.count(slot) == 0 && !AnyFileMatches(GetFolderPath() + slot))
            break;
    }
    mProfiles.emplace(trimmed, slot);
    SelectProfile(trimmed);
    return true;
}

bool cProfileManager::DeleteProfile(const std::u16string& name)
{
    auto it = mProfiles.find(name);
    if (it == mProfiles.end())
        return false;
    const std::string slot = it->second;
    if (mCurrentData && mCurrentData->GetProfileName() == name) {
        mCurrentData.reset();
        std::u16string successor;
        bool hasSuccessor = true;
        if (std::next(it) != mProfiles.end())
            successor = std::next(it)->first;
        else if (it != mProfiles.begin())
            successor = std::prev(it)->first;
        else
            hasSuccessor = false;
        // Gone from the list first, so the list the selection writes no
        // longer names it.
        mProfiles.erase(it);
        if (hasSuccessor)
            SelectProfile(successor);
        else
            RecomputeCheatMode();
    } else {
        mProfiles.erase(it);
    }
    RemoveFile(GetFolderPath() + slot);
    return true;
}

bool cProfileManager::RenameProfile(const std::u16string& oldName, const std::u16string& newName)
{
    if (mProfiles.count(newName) != 0 || mProfiles.count(oldName) == 0)
        return false;
    const std::u16string from = oldName, to = newName; // either may alias what changes below
    auto node = mProfiles.extract(from);
    node.key() = to;
    mProfiles.insert(std::move(node));
    if (mCurrentData && mCurrentData->GetProfileName() == from)
        mCurrentData->SetProfileName(to);
    return true;
}

void cProfileManager::SetCheatMode(bool on)
{
    mForcedCheat = on;
    RecomputeCheatMode();
}
