#pragma once

#include "basic/source/xml/xml_node_pool.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// The text of an XML node: bytes as read, always followed by a zero. Its
// bytes are carved from the node pool beside the nodes, since a parse makes
// one per attribute and a heap block for each would cost as much as the
// rest of the parse; freeing one only counts its slab down. Reads go
// through std::string_view, to which it converts; str() copies it out.
// A text inside a node the reader carved from an arena reports every change
// to that arena (see cXmlArena).
class cXmlText {
public:
    cXmlText() = default;
    explicit cXmlText(std::string_view text) { assign(text.data(), text.size()); }
    explicit cXmlText(const char* text) : cXmlText(std::string_view(text ? text : "")) {}
    explicit cXmlText(const std::string& text) : cXmlText(std::string_view(text)) {}
    cXmlText(const cXmlText& other) : cXmlText(other.view()) {}
    cXmlText(cXmlText&& other) noexcept { swap(other); }
    ~cXmlText() { Free(); }

    cXmlText& operator=(std::string_view text)
    {
        assign(text.data(), text.size());
        return *this;
    }
    cXmlText& operator=(const char* text) { return *this = std::string_view(text ? text : ""); }
    cXmlText& operator=(const std::string& text) { return *this = std::string_view(text); }
    cXmlText& operator=(const cXmlText& other)
    {
        if (this != &other)
            *this = other.view();
        return *this;
    }
    cXmlText& operator=(cXmlText&& other) noexcept
    {
        swap(other);
        return *this;
    }

    // Reuses the bytes it holds when the new text fits.
    void assign(const char* data, size_t size);
    void append(const char* data, size_t size);
    void clear()
    {
        NoteChange();
        Free();
    }
    void swap(cXmlText& other) noexcept;

    bool empty() const { return mSize == 0; }
    size_t size() const { return mSize; }
    const char* data() const { return mData ? mData : ""; }
    const char* c_str() const { return data(); }
    std::string_view view() const { return std::string_view(data(), mSize); }
    operator std::string_view() const { return view(); }
    std::string str() const { return std::string(view()); }

    friend bool operator==(const cXmlText& a, std::string_view b) { return a.view() == b; }

private:
    friend class cXmlLoader;
    friend class cXmlNode;

    static constexpr uint32_t kInArena = 0x80000000u;
    // Capacities live in the other 31 bits.
    static constexpr uint32_t kLargestCapacity = 0x7fffffffu;

    // For the reader: fills a text that holds no bytes from its arena,
    // without a report. Inline: a parse fills one per attribute.
    void Fill(cXmlArena& arena, const char* data, size_t size)
    {
        if (size == 0)
            return;
        const uint32_t needed = CheckedCapacity(size);
        mData = static_cast<char*>(arena.Allocate(needed));
        CopySmall(mData, data, size);
        mData[size] = '\0';
        mSize = static_cast<uint32_t>(size);
        mCapacity = (mCapacity & kInArena) | needed;
    }
    static uint32_t CheckedCapacity(size_t size)
    {
        // The zero after the bytes must fit too.
        if (size >= kLargestCapacity)
            ThrowTooLong();
        return static_cast<uint32_t>(size + 1);
    }
    [[noreturn]] static void ThrowTooLong();
    // Short copies in a word or two rather than a call, values of a few
    // dozen bytes (colours, matrices) sixteen bytes a step.
    static void CopySmall(char* to, const char* from, size_t size)
    {
        if (size >= 8 && size <= 16) {
            CopyEnds<uint64_t>(to, from, size);
        } else if (size >= 4 && size < 8) {
            CopyEnds<uint32_t>(to, from, size);
        } else if (size > 0 && size < 4) {
            // First, middle and last byte cover one to three.
            to[0] = from[0];
            to[size / 2] = from[size / 2];
            to[size - 1] = from[size - 1];
        } else if (size > 16 && size <= 256) {
            for (size_t done = 0; done + 16 < size; done += 16)
                CopyBlock(to + done, from + done);
            CopyBlock(to + size - 16, from + size - 16);
        } else {
            std::memcpy(to, from, size);
        }
    }
    struct Block {
        uint64_t words[2];
    };
    static void CopyBlock(char* to, const char* from)
    {
        Block block;
        std::memcpy(&block, from, sizeof(Block));
        std::memcpy(to, &block, sizeof(Block));
    }
    // The first and the last word of the bytes, which between them cover
    // sizes of one to two words.
    template <class Word>
    static void CopyEnds(char* to, const char* from, size_t size)
    {
        Word head;
        Word tail;
        std::memcpy(&head, from, sizeof(Word));
        std::memcpy(&tail, from + size - sizeof(Word), sizeof(Word));
        std::memcpy(to, &head, sizeof(Word));
        std::memcpy(to + size - sizeof(Word), &tail, sizeof(Word));
    }
    void SetInArena() { mCapacity |= kInArena; }
    void NoteChange() const;
    // Frees the bytes, reporting nothing.
    void Free();
    uint32_t Capacity() const { return mCapacity & ~kInArena; }
    // Takes fresh bytes of that capacity, copies the text and the given
    // bytes after it; the old bytes go.
    void Grow(uint32_t capacity, const char* data, size_t size);

    char* mData = nullptr;
    uint32_t mSize = 0;
    // Bytes held, the terminating zero included; 0 when none. The top bit
    // is kInArena, which belongs to the object, not to its contents.
    uint32_t mCapacity = 0;
};
