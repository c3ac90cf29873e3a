// Folder streams, unpacked into the scratch folder and removed again.
#include "tests/fuzz/fuzz_support.h"

#include "basic/source/win32/folder_unpack.h"

void FuzzOne(const uint8_t* data, size_t size)
{
    cMemoryStream stream = fuzz::StreamOf(data, size);
    UnpackFolderTo(fuzz::Scratch() + "unpacked", stream);
    std::filesystem::remove_all(fuzz::Scratch() + "unpacked");
}
