#include "basic/source/xml/xml_text.h"

#include "basic/source/xml/xml_node_pool.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>

void cXmlText::ThrowTooLong()
{
    throw std::length_error("XML text too long");
}

void cXmlText::NoteChange() const
{
    if (mCapacity & kInArena)
        MarkXmlArenaChanged(this);
}

void cXmlText::Grow(uint32_t capacity, const char* data, size_t size)
{
    // Copied before the old bytes go: the added ones may be a piece of them.
    char* fresh = static_cast<char*>(AllocateXmlBlock(capacity));
    std::memcpy(fresh, this->data(), mSize);
    std::memcpy(fresh + mSize, data, size);
    const uint32_t total = mSize + static_cast<uint32_t>(size);
    Free();
    mData = fresh;
    mCapacity = (mCapacity & kInArena) | capacity;
    mSize = total;
    mData[mSize] = '\0';
}

void cXmlText::assign(const char* data, size_t size)
{
    NoteChange();
    if (size == 0) {
        Free();
        return;
    }
    const uint32_t needed = CheckedCapacity(size);
    if (needed > Capacity()) {
        // Fresh bytes holding only the new text; Grow copies it before the
        // old bytes go, since it may be a piece of them.
        mSize = 0;
        Grow(needed, data, size);
        return;
    }
    std::memmove(mData, data, size);
    mData[size] = '\0';
    mSize = static_cast<uint32_t>(size);
}

void cXmlText::append(const char* data, size_t size)
{
    NoteChange();
    if (size == 0)
        return;
    const uint32_t needed = CheckedCapacity(size_t(mSize) + size);
    if (needed > Capacity()) {
        // Doubling keeps a text built a piece at a time linear.
        Grow(std::min(std::max(needed, Capacity() * 2), kLargestCapacity), data, size);
        return;
    }
    std::memmove(mData + mSize, data, size);
    mSize += static_cast<uint32_t>(size);
    mData[mSize] = '\0';
}

void cXmlText::swap(cXmlText& other) noexcept
{
    NoteChange();
    other.NoteChange();
    std::swap(mData, other.mData);
    std::swap(mSize, other.mSize);
    const uint32_t mine = mCapacity & kInArena;
    const uint32_t theirs = other.mCapacity & kInArena;
    const uint32_t capacity = Capacity();
    mCapacity = mine | other.Capacity();
    other.mCapacity = theirs | capacity;
}

void cXmlText::Free()
{
    if (mData)
        FreeXmlBlock(mData, Capacity());
    mData = nullptr;
    mSize = 0;
    mCapacity &= kInArena;
}
