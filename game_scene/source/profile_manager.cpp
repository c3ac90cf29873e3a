#include "game_scene/source/profile_manager.h"

#include "basic/source/string_util.h"
#include "basic/source/win32/folders.h"
#include "basic/source/win32/log.h"
#include "basic/source/win32/memory_stream.h"
#include "basic/source/win32/stream_files.h"
#include "game_scene/source/game_scene.h"
#include "basic/source/byte_reader.h"
#include "basic/source/byte_writer.h"

#include <iterator>
#include <set>

namespace {

// Most lists fit without the stream growing.
constexpr uint32_t kDescriptionReserve = 102400;
constexpr uint32_t kNoVersion = 0xFFFFFFFFu;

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
    return GetUserDataFolder() + mCompanyFolder + "\\" + mProductFolder + "\\";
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
    if (!WriteStreamToFile(path.c_str(), nullptr, stream)) {
        CF_LOG_ERROR("cannot write the profile list '%s'\n", path.c_str());
        return false;
    }
    return true;
}

bool cProfileManager::ReadDescription(cDataStream& in, uint32_t& version, std::u16string& current)
{
    if (!ReadU32(in, version))
        return false;
    if (version != mVersion)
        return true;
    uint32_t count = 0;
    if (!ReadWideName(in, current) || !ReadU32(in, count))
        return false;
    mProfiles.clear();
    for (uint32_t i = 0; i < count; ++i) {
        std::u16string name;
        std::string slot;
        if (!ReadWideName(in, name) || !ReadNarrowName(in, slot))
            return false;
        if (!IsSlotFileName(slot)) {
            CF_LOG_ERROR("profile list: slot file name '%s' refused\n", slot.c_str());
            continue;
        }
        mProfiles.emplace(name, slot); // a name read twice keeps its first slot
    }
    if (mListener)
        mListener->ReadData(in);
    if (current.empty() && !mProfiles.empty())
        current = mProfiles.begin()->first;
    return true;
}

void cProfileManager::LoadDescription()
{
    mDescriptionCorrupted = false;
    uint32_t version = kNoVersion;
    std::u16string current;
    cMemoryStream stream;
    const std::string path = DescriptionPath();
    bool damaged = false;
    if (ReadFileToStream(path.c_str(), nullptr, stream) && stream.GetSize() > 0) {
        uint64_t stored = 0;
        unsigned char b[8] = {};
        const bool whole = stream.Read(b, 8) == 8;
        for (int i = 0; i < 8; ++i)
            stored |= uint64_t(b[i]) << (8 * i);
        const bool ours = whole && stored == MemoryStreamChecksum(stream);
        if (ours) {
            damaged = !ReadDescription(stream, version, current);
            if (damaged)
                CF_LOG_ERROR("profile list '%s' is cut short; the profiles read whole are kept\n", path.c_str());
        }
        mDescriptionCorrupted = !ours || damaged;
    }
    if (damaged) {
        // The list was written by us and is cut: every slot file may still
        // belong to a profile, so none is deleted.
        if (mProfiles.count(current) == 0)
            current = mProfiles.empty() ? std::u16string() : mProfiles.begin()->first;
        SelectProfile(current);
        mDescriptionCorrupted = true;
        return;
    }
    if (version == mVersion && version != kNoVersion) {
        SelectProfile(current);
        return;
    }
    // New, of another version or not ours: the slots it named are lost too.
    DeleteFiles(GetFolderPath() + "*.slot");
    mProfiles.clear();
    const bool corrupted = mDescriptionCorrupted;
    SaveDescription();
    mDescriptionCorrupted = corrupted;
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
