#include "game_scene/source/persistent_data.h"

#include "basic/source/functor.h"
#include "basic/source/replay_log.h"
#include "basic/source/win32/folders.h"
#include "basic/source/win32/log.h"
#include "basic/source/win32/memory_stream.h"
#include "basic/source/win32/stream_files.h"
#include "game_scene/source/profile_manager.h"
#include "platform/os/file.h"

std::string cPersistentData::GetFilePath() const
{
    cProfileManager* manager = cProfileManager::GetInstance();
    return manager->GetFolderPath() + manager->SlotFileOf(mProfileName);
}

bool cPersistentData::Save()
{
    mReset = false;
    const std::string path = GetFilePath();
    if (!mReadError.empty()) {
        // A save that is there but could not be read (its rights, a folder
        // in its place) is the player's own: a new game is not written over it.
        mSaveError = "the save file cannot be read: " + mReadError;
        CF_LOG_ERROR("the save file '%s' is not written over: it could not be read (%s)\n", path.c_str(),
                     mReadError.c_str());
        return false;
    }
    cMemoryStream stream(GetSizeHint());
    stream.Seek(0, cDataStream::kSeekBegin);
    Save(stream);
    stream.Resize(stream.Tell());
    if (!WriteStreamToFile(path.c_str(), &mLock, stream)) {
        char text[128];
        mSaveError = platform::ErrorText(platform::LastErrorCode(), text, sizeof text);
        CF_LOG_ERROR("cannot write the save file '%s': %s; the last save is kept\n", path.c_str(), mSaveError.c_str());
        return false;
    }
    mSaveError.clear();
    ReplayLog::Event(ReplayLog::Kind::kSave, cProfileManager::GetInstance()->SlotFileOf(mProfileName));
    return true;
}

void cPersistentData::ReadStep()
{
    cStrictMemoryStream stream;
    const std::string path = GetFilePath();
    if (ReadFileToStream(path.c_str(), &mLock, stream)) {
        mLoaded = Load(stream);
        return;
    }
    char text[128];
    const std::string reason = platform::ErrorText(platform::LastErrorCode(), text, sizeof text);
    // A missing file is a profile never saved; one that is there and cannot
    // be opened is kept from being written over.
    if (AnyFileMatches(path))
        mReadError = reason;
}

bool cPersistentData::Load()
{
    mReset = false;
    mLoaded = false;
    mReadError.clear();
    const bool clean = InvokeGuarded(MakeMethodFunctor<void(int)>(this, &cPersistentData::ReadStep));
    if (!mReadError.empty())
        CF_LOG_ERROR("the save file '%s' cannot be read: %s; it is kept as it is, and this game is not saved over it\n",
                     GetFilePath().c_str(), mReadError.c_str());
    if (!clean || mReset) {
        const std::string path = GetFilePath();
        const char* what = clean ? "holds what this game cannot go on from" : "is cut short or damaged";
        ResetToDefaults();
        // The bytes may be hours of play: they go aside before the new game
        // is written over them, and when they cannot, nothing is written.
        const std::string kept = KeepDamagedCopy(path, &mLock);
        if (kept.empty()) {
            char text[128];
            mReadError = std::string("no copy of it could be kept: ") +
                         platform::ErrorText(platform::LastErrorCode(), text, sizeof text);
            CF_LOG_ERROR("the save file '%s' %s; a new game is played, and not saved over it (%s)\n", path.c_str(),
                         what, mReadError.c_str());
        } else {
            CF_LOG_ERROR("the save file '%s' %s; it is kept as '%s' and reset to a new game\n", path.c_str(), what,
                         kept.c_str());
            Save();
        }
        mReset = true;
    }
    return mLoaded;
}

void cPersistentData::SaveAndNotify()
{
    Save();
    OnSaved();
}

void cPersistentData::LoadAndNotify()
{
    Load();
    OnLoaded();
}
