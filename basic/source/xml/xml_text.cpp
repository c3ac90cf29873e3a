#include "basic/source/xml/xml_text.h"

#include "basic/source/xml/xml_node_pool.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <utility>

namespace {

uint32_t CheckedCapacity(size_t size)
{
    // The zero after the bytes must fit too.
    if (size >= std::numeric_limits<uint32_t>::max())
        throw std::length_error("XML text too long");
    return static_cast<uint32_t>(size + 1);
}

} // namespace

void cXmlText::assign(const char* data, size_t size)
{
    if (size == 0) {
        Release();
        return;
    }
    const uint32_t needed = CheckedCapacity(size);
    if (needed > mCapacity) {
        // Copied before the old bytes go: the new text may be a piece of them.
        char* fresh = static_cast<char*>(AllocateXmlBlock(needed));
        std::memcpy(fresh, data, size);
        Release();
        mData = fresh;
        mCapacity = needed;
    } else {
        std::memmove(mData, data, size);
    }
    mData[size] = '\0';
    mSize = static_cast<uint32_t>(size);
}

void cXmlText::append(const char* data, size_t size)
{
    if (size == 0)
        return;
    const uint32_t needed = CheckedCapacity(size_t(mSize) + size);
    if (needed > mCapacity) {
        // Doubling keeps a text built a piece at a time linear.
        const uint32_t grown = mCapacity > std::numeric_limits<uint32_t>::max() / 2 ? needed
                                                                                     : std::max(needed, mCapacity * 2);
        char* fresh = static_cast<char*>(AllocateXmlBlock(grown));
        std::memcpy(fresh, this->data(), mSize);
        std::memcpy(fresh + mSize, data, size);
        const uint32_t total = mSize + static_cast<uint32_t>(size);
        Release();
        mData = fresh;
        mCapacity = grown;
        mSize = total;
    } else {
        std::memmove(mData + mSize, data, size);
        mSize += static_cast<uint32_t>(size);
    }
    mData[mSize] = '\0';
}

void cXmlText::swap(cXmlText& other) noexcept
{
    std::swap(mData, other.mData);
    std::swap(mSize, other.mSize);
    std::swap(mCapacity, other.mCapacity);
}

void cXmlText::Release()
{
    if (mData)
        FreeXmlBlock(mData, mCapacity);
    mData = nullptr;
    mSize = 0;
    mCapacity = 0;
}
