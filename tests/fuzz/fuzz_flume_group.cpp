// Flume's emitter group files.
#include "tests/fuzz/fuzz_support.h"

#include "flume/source/group_file.h"
#include "flume/source/library.h"

// The group is a local record, so its contents are released by hand, whether or not the load
// succeeded.
void FuzzOne(const uint8_t* data, size_t size)
{
    const std::string path = fuzz::WriteScratch("group.fx", data, size);
    flume::GroupRecord group;
    uint32_t stored = 0;
    flume::LoadGroupFile(group, path.c_str(), &stored);
    flume::ReleaseGroupContents(group);
}
