/*
 * Keeps the process's emitter groups in one table of slots and implements the free functions that
 * create, load, copy, find, step and delete them. A handle is a slot number cast to a pointer: it
 * points to no object, and GroupOf turns it back into the record. Loading a file makes a named,
 * hidden group; duplicates go into slots of their own, and unnamed groups are swept once their
 * cycle is over. The table, the id counter and the error text are shared without locking, so calls
 * must not overlap.
 */
#include "flume/source/library.h"

#include "flume/source/clock.h"
#include "flume/source/group_file.h"
#include "flume/source/ids.h"
#include "flume/source/os_files.h"

#include <cstdio>
#include <cstring>

namespace flume {
namespace {

uint32_t gNextId = 10;
char gLastError[256] = "";

constexpr size_t kGroupNameLength = 253;

// The format must hold exactly one %s, for the path; text beyond 255 characters is cut.
void SetLastError(const char* format, const char* path)
{
    std::snprintf(gLastError, sizeof gLastError, format, path);
}

// Returns 0 for no match, which cannot be mistaken for a result because the search starts at slot
// 1. Of several groups with one name, the lowest slot wins.
size_t FindGroupSlot(const char* name)
{
    auto& slots = Slots();
    for (size_t i = 1; i < slots.size(); ++i)
        if (slots[i] && SameName(slots[i]->name.c_str(), name))
            return i;
    return 0;
}

size_t SlotOf(const IEmitterGroup* handle)
{
    return reinterpret_cast<uintptr_t>(handle);
}

// A particle may carry its own sub-emitter instance, whose particles may carry further ones, so
// the search recurses through all levels.
void ForgetIn(EmitterRecord& e, const std::function<bool(const IEmitter*)>& dying)
{
    if (e.subEmitter && dying(e.subEmitter))
        e.subEmitter = nullptr;
    for (ParticleRecord& p : e.particles)
        if (p.subEmitterInstance)
            ForgetIn(*p.subEmitterInstance, dying);
}

// The template name of a path: without its last four characters (".bin"),
// then without everything up to its last separator.
std::string DerivedName(const char* path)
{
    std::string name = path;
    if (name.size() < 4)
        return std::string();
    name.resize(name.size() - 4);
    // The ending is cut before the folder: "fx\smoke.bin" becomes "fx\smoke", then "smoke". A path
    // such as "fx\.bin" leaves an empty name, which Flume_AddEmitterGroup refuses.
    const size_t sep = name.find_last_of("\\/");
    if (sep != std::string::npos)
        name = name.substr(sep + 1);
    return name;
}

bool IsBinFile(const std::string& name)
{
    const size_t dot = name.rfind('.');
    return dot != std::string::npos && SameName(name.c_str() + dot + 1, "bin");
}

} // namespace

uint32_t NextId()
{
    return gNextId++;
}
void ResetIds(uint32_t first)
{
    gNextId = first;
}

std::vector<GroupPtr>& Slots()
{
    static std::vector<GroupPtr> gSlots;
    return gSlots;
}

GroupRecord* GroupOf(const IEmitterGroup* handle)
{
    const size_t slot = SlotOf(handle);
    auto& slots = Slots();
    return slot < slots.size() ? slots[slot].get() : nullptr;
}

IEmitterGroup* HandleOfSlot(size_t slot)
{
    return reinterpret_cast<IEmitterGroup*>(static_cast<uintptr_t>(slot));
}

IEmitterGroup* PlaceGroup(GroupPtr group)
{
    auto& slots = Slots();
    if (slots.empty())
        slots.emplace_back(); // never hand out slot 0, even before Flume_Init
    for (size_t i = 1; i < slots.size(); ++i) {
        if (!slots[i]) {
            slots[i] = std::move(group);
            return HandleOfSlot(i);
        }
    }
    slots.push_back(std::move(group));
    return HandleOfSlot(slots.size() - 1);
}

void ForgetEmitters(const std::function<bool(const IEmitter*)>& dying)
{
    for (GroupPtr& g : Slots())
        if (g)
            for (EmitterPtr& e : g->emitters)
                ForgetIn(*e, dying);
}

void FreeGroupAt(size_t slot)
{
    auto& slots = Slots();
    if (slot == 0 || slot >= slots.size() || !slots[slot])
        return;
    // The slot is emptied first, so code that walks the table while the contents are released no
    // longer meets this group. The record itself is destroyed on return.
    GroupPtr group = std::move(slots[slot]);
    ReleaseGroupContents(*group);
}

std::string CutName(const char* text, size_t maxLength)
{
    if (!text)
        return std::string();
    return std::string(text, strnlen(text, maxLength));
}

} // namespace flume

using namespace flume;

bool Flume_Init()
{
    // Makes a repeated Flume_Init start from an empty table instead of appending another empty
    // slot to the old one.
    Flume_Release();
    ResetIds(10);
    Slots().emplace_back();
    std::fputs("inited\n", stdout);
    return true;
}

void Flume_Release()
{
    auto& slots = Slots();
    for (size_t i = 1; i < slots.size(); ++i)
        slots[i].reset();
    slots.clear();
}

void Flume_Update()
{
    auto& slots = Slots();
    for (size_t i = 1; i < slots.size(); ++i)
        if (slots[i] && slots[i]->visible)
            StepGroup(*slots[i]);
}

void Flume_DelFinishedEmitterGroups()
{
    auto& slots = Slots();
    for (size_t i = 1; i < slots.size(); ++i) {
        GroupRecord* g = slots[i].get();
        if (!g || !g->name.empty())
            continue;
        // Compared as a difference, so the clock's wrap does not matter.
        const bool cycleOver = static_cast<int32_t>(g->lastTime - g->startTime) > g->timeLineLen;
        // A visible group stays while it loops or still has particles; a hidden one goes once its
        // cycle is over, looping or not.
        const bool keep = g->visible && (g->loop || g->totalParticleCount != 0);
        // Freeing empties the slot without shrinking the table, so the loop index stays right.
        if (cycleOver && !keep)
            FreeGroupAt(i);
    }
}

IEmitterGroup* Flume_CreateEmitterGroup(const char* name)
{
    return PlaceGroup(NewGroup(CutName(name, kGroupNameLength).c_str()));
}

IEmitterGroup* Flume_DuplicateEmitterGroup(const char* name)
{
    if (!name)
        return nullptr;
    const size_t slot = FindGroupSlot(name);
    return slot ? PlaceGroup(CopyGroup(*Slots()[slot])) : nullptr;
}

IEmitterGroup* Flume_DuplicateEmitterGroup(IEmitterGroup* group)
{
    GroupRecord* g = GroupOf(group);
    return g ? PlaceGroup(CopyGroup(*g)) : nullptr;
}

bool Flume_DeleteEmitterGroup(const char* name)
{
    if (!name)
        return false;
    const size_t slot = FindGroupSlot(name);
    if (!slot)
        return false;
    FreeGroupAt(slot);
    return true;
}

bool Flume_DeleteEmitterGroup(IEmitterGroup* group)
{
    if (!GroupOf(group))
        return false;
    FreeGroupAt(SlotOf(group));
    return true;
}

IEmitterGroup* Flume_GetFirstEmitterGroup()
{
    auto& slots = Slots();
    for (size_t i = 1; i < slots.size(); ++i)
        if (slots[i])
            return HandleOfSlot(i);
    return nullptr;
}

IEmitterGroup* Flume_GetNextEmitterGroup(IEmitterGroup* group)
{
    auto& slots = Slots();
    // Needs just the slot number, so a caller may delete the current group and still continue from
    // its handle.
    for (size_t i = SlotOf(group) + 1; i < slots.size(); ++i)
        if (slots[i])
            return HandleOfSlot(i);
    return nullptr;
}

IEmitterGroup* Flume_GetEmitterGroup(const char* name)
{
    if (!name || !*name)
        return nullptr;
    const size_t slot = FindGroupSlot(name);
    return slot ? HandleOfSlot(slot) : nullptr;
}

bool Flume_TestInterface(IEmitterGroup* group)
{
    return GroupOf(group) != nullptr;
}

// Gives the text of the latest recorded failure; a later success does not clear it.
const char* Flume_GetLastError()
{
    return gLastError;
}

IEmitterGroup* Flume_AddEmitterGroup(const char* path, const char* name, bool replace)
{
    if (!path)
        return nullptr;
    // Cut as it will be stored, so that the lookup finds the stored name.
    const std::string groupName = CutName(name ? name : DerivedName(path).c_str(), kGroupNameLength);
    if (groupName.empty()) {
        // An empty name would match, and so replace, the first running copy.
        SetLastError("error load file %s: empty name", path);
        return nullptr;
    }
    if (Flume_GetEmitterGroup(groupName.c_str()) && !replace)
        return nullptr;
    // The old group goes before the file is read, so when a replacing load fails, neither the old
    // nor the new group remains.
    Flume_DeleteEmitterGroup(groupName.c_str());
    IEmitterGroup* handle = Flume_CreateEmitterGroup(groupName.c_str());
    GroupRecord* group = GroupOf(handle);
    group->filePath = CutName(path, kGroupNameLength);

    uint32_t storedSize = 0;
    const LoadStatus status = LoadGroupFile(*group, path, &storedSize);
    // A stored size of 0 counts as a failure even when the load reports Ok, which is why the
    // switch below has a case for Ok.
    if (status == LoadStatus::Ok && storedSize != 0) {
        group->visible = false;
        return handle;
    }
    switch (status) {
    case LoadStatus::NotFound: SetLastError("error load file %s: file not found", path); break;
    case LoadStatus::BadVersion: SetLastError("error load file %s: bad version", path); break;
    case LoadStatus::BadData: SetLastError("error load file %s: bad data", path); break;
    case LoadStatus::Ok: SetLastError("error load file %s: bad size", path); break;
    }
    FreeGroupAt(SlotOf(handle));
    return nullptr;
}

namespace {

bool AddFolder(const std::string& folder, bool replace)
{
    std::vector<FolderEntry> entries;
    // A folder that cannot be listed counts as having nothing to add, not as a failure.
    if (!ListFolder(folder, &entries))
        return true;
    for (const FolderEntry& e : entries) {
        const std::string path = folder + "\\" + e.name;
        if (e.isFolder) {
            if (!AddFolder(path, replace))
                return false;
        } else if (IsBinFile(e.name)) {
            // Names come from the file alone, so "a\smoke.bin" and "b\smoke.bin" collide: with
            // replace the later one wins, without it the walk stops there. Groups added before a
            // stop stay loaded.
            if (!Flume_AddEmitterGroup(path.c_str(), nullptr, replace))
                return false;
        }
    }
    return true;
}

} // namespace

bool Flume_AddEmitterGroups(const char* folder, bool replace)
{
    return folder ? AddFolder(folder, replace) : true;
}
