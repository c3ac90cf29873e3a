#pragma once

// The process-wide table of group slots behind IEmitterGroup* values, and
// the operations on groups that the free functions and the members share.

#include "flume/source/records.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace flume {

using GroupPtr = std::unique_ptr<GroupRecord>;

// Slot 0 stays empty so that the handle value 0 means no group.
std::vector<GroupPtr>& Slots();

// The group in the slot named by a handle value, or null for an empty slot
// or a value beyond the table.
GroupRecord* GroupOf(const IEmitterGroup* handle);
IEmitterGroup* HandleOfSlot(size_t slot);

// Puts the group into the first empty slot from 1 upward (appending one when
// all are taken) and returns its handle.
IEmitterGroup* PlaceGroup(GroupPtr group);

// Frees the group in the slot and empties the slot.
void FreeGroupAt(size_t slot);

// Clears every sub-emitter reference for which dying is true, in every
// group and in every particle's sub-emitter copy, before those emitters are
// freed.
void ForgetEmitters(const std::function<bool(const IEmitter*)>& dying);

// Group defaults, copy, step and emptying (emitter_group.cpp).
GroupPtr NewGroup(const char* name);
GroupPtr CopyGroup(const GroupRecord& source);
void StepGroup(GroupRecord& group);
void ReleaseGroupContents(GroupRecord& group);

// Names and paths keep at most this many characters.
std::string CutName(const char* text, size_t maxLength);
// Emitter and texture names, and a group's new name, keep at most this many characters.
constexpr size_t kNameLength = 254;

} // namespace flume
