#pragma once

#include "basic/source/name_table.h"
#include "basic/source/xml/xml_unclosed.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class cMemoryStream;
class cXmlArena;
class cXmlNode;
class cXmlText;

// Reads the engine's XML dialect from a memory stream: a tokenizer and a
// four-state machine over tags. Forgiving at the end of the input (what has
// been read is returned, and an input that ends inside an element is logged
// as cut short), strict inside tags (an error is logged and nothing is
// returned). Works on bytes; the last byte of the input never becomes part
// of a token, a text or a value.
class cXmlLoader {
public:
    // Nodes below the root, and their texts, are carved from the arena when
    // one is given.
    explicit cXmlLoader(cMemoryStream& stream, cXmlArena* arena = nullptr);

    // The new root, owned by the caller, or null after a logged error.
    cXmlNode* Parse();
    // The same into a given root, which should be empty and nameless; after
    // an error it is left empty.
    bool ParseInto(cXmlNode& root);

    // The steps of a parse, on the bytes ParseInto is reading.
    // Reads the next token; false when the input is exhausted.
    bool NextToken();
    // Skips whitespace; true when the input is exhausted.
    bool SkipWhitespace();
    // Element text up to the next '<', trimmed.
    void ReadText(cXmlText& text);
    // An attribute value from the next double quote on.
    void ReadValue(cXmlText& value);
    bool IsWhitespace() const;
    bool IsDelimiter() const;
    // A raw log entry; the parse stops after it.
    void ReportError(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // The last token read; it points into the stream's bytes, valid until
    // the next token.
    std::string_view GetToken() const { return mToken; }
    // After a parse that returned true: the element the input ended
    // inside, if any.
    const std::optional<cXmlUnclosed>& GetUnclosed() const { return mUnclosed; }

private:
    // Reads one byte into the current character; true when the input is
    // exhausted afterwards.
    bool ReadChar()
    {
        if (mPos < mEnd)
            mChar = *mPos++;
        return mPos >= mEnd;
    }
    // Where the last token lies in the input: a delimiter token is held
    // apart, so the byte read after it stands in.
    const char* TokenInInput() const
    {
        return mToken.data() == &mTokenChar ? reinterpret_cast<const char*>(mPos) - 1 : mToken.data();
    }
    // NextToken and SkipWhitespace as the parse loop calls them: defined
    // inline in the source, so the per-token steps cost no call.
    inline bool ReadToken();
    inline bool SkipSpace();
    // The common case of ReadValue, inline; false, reading nothing, when
    // the value needs ReadValue.
    inline bool ReadPlainValue(std::string_view& value);
    // The attributes of a tag just opened while they come as name="value"
    // with plain values, as the writer puts them; the first one that does
    // not is left to the parse loop, as is whatever ends the tag. False when
    // the input ran out, as reading the next token would find.
    bool ReadPlainAttributes(cXmlNode* open, cXmlNode*& lastAttribute);
    void ReadValueInto(std::string& value);
    // The trimmed element text, which ReadText stores.
    std::string_view TextSpan();
    inline cXmlNode* AppendAfter(cXmlNode*& head, cXmlNode*& last, cXmlNode* parent, cNameId name);
    inline void Store(cXmlNode* node, std::string_view text);
    // SkipTokensThrough(">"), inline for the end of every closing tag.
    inline bool SkipThroughClose();
    bool SkipTokensThrough(const char* stop);
    void ReadCData(cXmlNode* open);
    // The cache lookup, inline in the parse loop; a miss goes to CacheToken.
    inline cNameId InternToken();
    inline cNameId InternLong(const char* end);
    cNameId CacheToken(uint32_t hash, uint64_t head, uint64_t second);
    // Keeps and logs the innermost element left open; tag is its name in
    // the input, data the input's first byte.
    void NoteUnclosed(cNameId name, const char* tag, size_t depth, const unsigned char* data);

    cMemoryStream& mStream;
    cXmlArena* mArena = nullptr;
    cXmlNode* mRoot = nullptr;
    std::string mScratch;
    const unsigned char* mPos = nullptr;
    const unsigned char* mEnd = nullptr;
    std::string_view mToken;
    char mTokenChar = 0;
    unsigned char mChar = 0;
    std::optional<cXmlUnclosed> mUnclosed;

    // Tokens already interned by this loader, so that repeated names skip
    // the shared table and its lock. Ids are never removed, so a cached id
    // stays valid.
    struct CacheSlot {
        uint64_t head = 0;
        uint64_t second = 0;
        uint32_t hash = 0;
        uint32_t size = 0;
        cNameId id;
        bool used = false;
        std::string text;
    };
    std::vector<CacheSlot> mCache;
    size_t mCacheMask = 0;
    size_t mCacheUsed = 0;
    // Tokens of two to eight bytes by their bytes as one word; a slot
    // holds the last name that fell on it. Size 0 matches no token.
    struct WordSlot {
        uint64_t word = 0;
        uint32_t size = 0;
        cNameId id;
    };
    static constexpr unsigned kWordCacheBits = 8;
    WordSlot mWordCache[size_t(1) << kWordCacheBits];
    // Single-byte tokens (the delimiters above all) by their byte.
    cNameId mDelimiterIds[256];
    bool mDelimiterKnown[256] = {};
};
