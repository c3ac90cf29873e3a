// Resource pack directories.
#include "tests/fuzz/fuzz_support.h"

#include "resource_man/source/resource_pack.h"

// Reads the whole input as one pack directory, from its start, and drops the result.
void FuzzOne(const uint8_t* data, size_t size)
{
    cMemoryStream stream = fuzz::StreamOf(data, size);
    cPackDirectory directory;
    ReadResourcePack(stream, "fuzz", directory);
}
