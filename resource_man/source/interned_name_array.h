#pragma once

#include "basic/source/name_table.h"

#include <vector>

class cDataStream;

// The one stored form of names in packs, binary scene descriptions, effect
// descriptions and particle files: u32 count, then per name a u32 byte
// length and the bytes, no terminator. Ids are not stored; reading interns
// the texts again.

void WriteInternedNameArray(cDataStream& out, const std::vector<cNameId>& names);

// False, with an empty vector, when a count or a length is larger than the
// bytes left or the stream is cut short; nothing is allocated beyond what
// the stream holds.
bool ReadInternedNameArray(cDataStream& in, std::vector<cNameId>& names);

// One length-prefixed name; -1 (no name) when the stream is cut short or the
// length runs past its end. A length of 0 reads as the empty name.
cNameId ReadInternedName(cDataStream& in);
