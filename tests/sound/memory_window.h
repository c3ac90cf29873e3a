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
        m_stream.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
        m_stream.Seek(0, cDataStream::kSeekBegin);
        m_window = cDataWindow(&m_stream, nullptr, 0, static_cast<int32_t>(bytes.size()));
    }
    MemoryWindow(const MemoryWindow&) = delete;
    MemoryWindow& operator=(const MemoryWindow&) = delete;
    cDataWindow& Window() { return m_window; }

private:
    cMemoryStream m_stream;
    cDataWindow m_window;
};

} // namespace sound_test
