#pragma once
// A data window over bytes held in memory, as a sound resource makes one
// over its stream.

#include <vector>

#include "basic/source/win32/memory_stream.h"
#include "sound/source/dsound/data_window.h"

namespace sound_test {

class MemoryWindow {
public:
    explicit MemoryWindow(const std::vector<uint8_t>& bytes)
    {
        mStream.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
        mStream.Seek(0, cDataStream::kSeekBegin);
        mWindow = cDataWindow(&mStream, nullptr, 0, static_cast<int32_t>(bytes.size()));
    }
    MemoryWindow(const MemoryWindow&) = delete;
    MemoryWindow& operator=(const MemoryWindow&) = delete;
    cDataWindow& Window() { return mWindow; }

private:
    cMemoryStream mStream;
    cDataWindow mWindow;
};

} // namespace sound_test
