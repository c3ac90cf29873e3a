#pragma once

#include "basic/source/singleton.h"
#include "game_scene/source/persistent_data.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

class cDataStream;

// Extra data a program keeps inside the profile list file, after the
// entries.
class cProfileListener {
public:
    virtual ~cProfileListener() = default;
    virtual void WriteData(cDataStream& out) = 0;
    virtual void ReadData(cDataStream& in) = 0;
};

// Removes UTF-16 units of value 32 or less from both ends.
std::u16string TrimControlCharacters(const std::u16string& text);

// The players' profiles: a list of names, each with its own slot file in
// the per-user profile folder, the current profile with its loaded save
// data, and the cheat mode. The list is kept in "profile_desc.info", guarded
// by a byte sum and a format version, and in a copy beside it that stands
// in for a damaged list. Main thread only.
class cProfileManager : public cSingleton<cProfileManager> {
public:
    // Makes the save data of a profile that becomes current.
    using DataFactory = std::function<cPersistentData*()>;
    // Names in UTF-16 code-unit order, each with its slot file name.
    using ProfileMap = std::map<std::u16string, std::string>;

    cProfileManager() = default;
    // Deletes the current data without saving it.
    ~cProfileManager() override;
    const char* GetName() const override { return "cProfileManager"; }

    // Remembers the folders, factory, listener and version, creates the
    // profile folder, loads the list and places the scene service right
    // before the manager in the service list. Called again, it first drops
    // the current data unsaved and starts over.
    void Initialize(const std::string& companyFolder, const std::string& productFolder, DataFactory factory,
                    cProfileListener* listener, uint32_t version);

    // The user-data root, the company and the product folder, each ending
    // in a backslash.
    std::string GetFolderPath() const;
    // Empty for an unknown name.
    std::string SlotFileOf(const std::u16string& name) const;

    // Written through a temporary file renamed into place; false (with an
    // error entry) when it cannot be written.
    bool SaveDescription();
    void LoadDescription();

    // Makes the profile current; returns the effective cheat flag.
    bool SelectProfile(const std::u16string& name);
    // Adds the trimmed name with a free slot file and makes it current;
    // false when the trimmed name is empty or taken.
    bool CreateProfile(const std::u16string& name);
    // Removes the profile and its slot file; the current one hands over to
    // its successor by name (or its predecessor). The caller saves the list.
    bool DeleteProfile(const std::u16string& name);
    // The name is taken as given. The caller saves the list.
    bool RenameProfile(const std::u16string& oldName, const std::u16string& newName);
    void SetCheatMode(bool on);

    cPersistentData* GetCurrentData() const { return mCurrentData.get(); }
    const ProfileMap& GetProfiles() const { return mProfiles; }
    bool IsCheatMode() const { return mCheatMode; }
    bool IsDescriptionCorrupted() const { return mDescriptionCorrupted; }
    void ClearDescriptionCorrupted() { mDescriptionCorrupted = false; }

    static constexpr const char* kDescriptionFile = "profile_desc.info";
    // The list's copy, written after it.
    static constexpr const char* kDescriptionCopyFile = "profile_desc.copy";

private:
    std::string DescriptionPath() const;
    // Reads version, current name, entries and listener data; false when a
    // count or length runs past the end. From an untrusted stream (its byte
    // sum failed) only entries whose slot file exists are kept.
    bool ReadDescription(cDataStream& in, bool trusted, uint32_t& version, std::u16string& current);
    // Reads a list file into the map: empty when it was whole, else why not.
    std::string ReadDescriptionFile(const std::string& path, uint32_t& version, std::u16string& current);
    bool SlotTaken(const std::string& slot) const;
    // Every slot file in the folder that no profile names becomes a profile
    // of its own under a generated name.
    void AdoptUnlistedSlots();
    bool RecomputeCheatMode();

    ProfileMap mProfiles;
    DataFactory mFactory;
    cProfileListener* mListener = nullptr;
    uint32_t mVersion = 0;
    std::unique_ptr<cPersistentData> mCurrentData;
    std::string mProductFolder;
    std::string mCompanyFolder;
    bool mCheatMode = false;
    bool mForcedCheat = false;
    bool mDescriptionCorrupted = false;
};
