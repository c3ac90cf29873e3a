#pragma once

#include "basic/source/critical_section.h"

#include <cstdint>
#include <string>

class cDataStream;

// Base of a profile's save data, kept in that profile's slot file in the
// profile folder. The engine does the file handling, the locking and the
// recovery from an unreadable file; a derived class supplies the content.
//
// Save() and Load() without arguments work on the slot file; the virtual
// forms with a stream carry the content. A derived class that replaces the
// stream forms brings the file forms back into scope with
// `using cPersistentData::Save; using cPersistentData::Load;`.
class cPersistentData {
public:
    cPersistentData() = default;
    cPersistentData(const cPersistentData&) = delete;
    cPersistentData& operator=(const cPersistentData&) = delete;

    // Called by the profile manager after it loaded the object, and after
    // it saved the object it is about to delete.
    virtual void OnLoaded() = 0;
    virtual void OnSaved() = 0;
    virtual void Save(cDataStream& out) = 0;
    // True when the content was accepted. May call SetResetRequested(true)
    // to have the profile put back to a new profile's state.
    virtual bool Load(cDataStream& in) = 0;
    virtual bool IsCheatEnabled() { return false; }
    // Bytes to reserve for the save stream; the stream grows past it.
    virtual uint32_t GetSizeHint() = 0;
    virtual ~cPersistentData() = default;
    virtual void ResetToDefaults() = 0;

    // The profile folder followed by the slot file of this object's profile;
    // for a profile the manager does not know, the folder itself (so reading
    // and writing fail).
    std::string GetFilePath() const;

    // Writes the slot file through a temporary file renamed into place;
    // false (with an error entry) when it cannot be written, the old file
    // then stays as it was. A slot file the last Load found but could not
    // open is never written over: false, with that reason.
    bool Save();
    // Reads the slot file. A file whose content throws or asks for a reset
    // is copied to "<slot file>.bad" (over an older copy), reset to defaults
    // and rewritten, and the reset flag tells so; when the copy cannot be
    // made the file is not written over, as with one that cannot be opened. A
    // missing file reads nothing and resets nothing; so does one that is
    // there and cannot be opened, which is logged. The result is the loaded
    // flag.
    bool Load();
    void SaveAndNotify();
    void LoadAndNotify();

    // Why the last file Save failed, as the system says; empty after one
    // that wrote.
    const std::string& GetSaveError() const { return mSaveError; }
    // True while the slot file found at the last Load is not to be written
    // over or deleted: it could not be read, or, damaged, not copied aside.
    bool IsFileKept() const { return !mReadError.empty(); }
    bool IsResetRequested() const { return mReset; }
    void SetResetRequested(bool reset) { mReset = reset; }
    bool IsLoaded() const { return mLoaded; }
    const std::u16string& GetProfileName() const { return mProfileName; }
    void SetProfileName(const std::u16string& name) { mProfileName = name; }

private:
    // Runs under InvokeGuarded: the strict stream throws on a short read.
    void ReadStep();

    // Guards only the file access; content is written and read outside it.
    cCriticalSection mLock;
    bool mReset = false;
    bool mLoaded = false;
    std::u16string mProfileName;
    std::string mSaveError;
    // Why the slot file found at the last Load could not be opened; empty
    // when it was read or was not there.
    std::string mReadError;
};
