#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The text of an XML node: bytes as read, always followed by a zero. Its
// bytes are carved from the node pool beside the nodes, since a parse makes
// one per attribute and a heap block for each would cost as much as the
// rest of the parse; freeing one only counts its slab down. Reads go
// through std::string_view, to which it converts; str() copies it out.
class cXmlText {
public:
    cXmlText() = default;
    explicit cXmlText(std::string_view text) { assign(text.data(), text.size()); }
    explicit cXmlText(const char* text) : cXmlText(std::string_view(text ? text : "")) {}
    explicit cXmlText(const std::string& text) : cXmlText(std::string_view(text)) {}
    cXmlText(const cXmlText& other) : cXmlText(other.view()) {}
    cXmlText(cXmlText&& other) noexcept { swap(other); }
    ~cXmlText() { Release(); }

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
    void clear() { Release(); }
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
    void Release();

    char* mData = nullptr;
    uint32_t mSize = 0;
    // Bytes held, the terminating zero included; 0 when none.
    uint32_t mCapacity = 0;
};
