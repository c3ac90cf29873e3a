#pragma once

#include "basic/source/win32/data_stream.h"

#include <string>
#include <vector>

// u32 count, then per text its u32 byte length and the bytes, no terminator.
void WriteStringVector(cDataStream& stream, const std::vector<std::string>& texts);

// Reads what WriteStringVector writes. A count or a length larger than the
// bytes left in the stream, or a short read, fails: false and an empty
// vector, without allocating the claimed size.
bool ReadStringVector(cDataStream& stream, std::vector<std::string>& texts);
