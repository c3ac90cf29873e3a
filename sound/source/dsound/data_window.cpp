#include "sound/source/dsound/data_window.h"

#include <algorithm>
#include <limits>

#include "basic/source/critical_section.h"
#include "basic/source/win32/data_stream.h"

namespace {

int32_t ClampTo(int64_t value, int64_t low, int64_t high)
{
    return static_cast<int32_t>(std::clamp(value, low, high));
}

} // namespace

cDataWindow::cDataWindow(cDataStream* stream, cCriticalSection* lock, int32_t offset, int32_t size)
    : m_stream(stream), m_lock(lock), m_offset(std::max<int32_t>(offset, 0)), m_size(std::max<int32_t>(size, 0))
{
    if (m_stream) {
        cScopedLock guard(m_lock);
        const uint64_t total = m_stream->Size();
        const int64_t available = total > static_cast<uint64_t>(m_offset)
                                      ? static_cast<int64_t>(std::min<uint64_t>(total - m_offset, INT32_MAX))
                                      : 0;
        m_size = static_cast<int32_t>(std::min<int64_t>(m_size, available));
    }
}

int32_t cDataWindow::Seek(int64_t offset, int origin)
{
    int64_t base = 0;
    if (origin == kCurrent)
        base = m_position;
    else if (origin == kEnd)
        base = m_size;
    // Saturate first so a hostile 64-bit offset cannot overflow the sum.
    const int64_t limit = int64_t(1) << 40;
    m_position = ClampTo(base + std::clamp(offset, -limit, limit), 0, m_size);
    return m_position;
}

uint32_t cDataWindow::Read(void* buffer, uint64_t n)
{
    const uint32_t count = static_cast<uint32_t>(std::min<uint64_t>(n, static_cast<uint64_t>(m_size - m_position)));
    if (count == 0 || !m_stream)
        return 0;
    uint32_t got = 0;
    {
        cScopedLock guard(m_lock);
        m_stream->Seek(static_cast<int64_t>(m_offset) + m_position, cDataStream::kSeekBegin);
        got = m_stream->Read(buffer, count);
    }
    m_position = ClampTo(static_cast<int64_t>(m_position) + got, 0, m_size);
    return got;
}

void cDataWindow::Cut(int64_t size)
{
    m_size = ClampTo(size, 0, m_size);
    m_position = std::min(m_position, m_size);
}
