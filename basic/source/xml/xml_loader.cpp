#include "basic/source/xml/xml_loader.h"

#include "basic/source/win32/log.h"
#include "basic/source/win32/memory_stream.h"
#include "basic/source/win32/text_helpers.h"
#include "basic/source/xml/xml_node.h"

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr std::array<unsigned char, 5> kWhitespaceBytes{'\0', '\t', '\n', '\r', ' '};
// Tab, line feed and carriage return are whitespace but do not end a name.
constexpr std::array<unsigned char, 6> kDelimiterBytes{' ', '"', '/', '<', '=', '>'};
// What ends a plain run in a value, and inside double brackets.
constexpr std::array<unsigned char, 3> kValueStopBytes{'"', '[', '&'};
constexpr std::array<unsigned char, 2> kBracketStopBytes{']', '&'};

enum : unsigned char {
    kWhitespace = 1,
    kDelimiter = 2,
};

struct CharClasses {
    unsigned char bits[256] = {};
    constexpr CharClasses()
    {
        for (unsigned char c : kWhitespaceBytes)
            bits[c] |= kWhitespace;
        for (unsigned char c : kDelimiterBytes)
            bits[c] |= kDelimiter;
    }
};

constexpr CharClasses kClasses;

bool IsWhitespaceChar(unsigned char c)
{
    return kClasses.bits[c] & kWhitespace;
}

bool IsDelimiterChar(unsigned char c)
{
    return kClasses.bits[c] & kDelimiter;
}

// Up to eight bytes of a token as one word, unused bytes zero. Reads a whole
// word when it lies inside the input, which is faster than a byte loop.
__attribute__((always_inline)) inline uint64_t LoadWord(const char* data, size_t size, const char* end)
{
    uint64_t word = 0;
    if (data + 8 <= end) {
        std::memcpy(&word, data, 8);
        if (size < 8)
            word &= (uint64_t(1) << (size * 8)) - 1;
    } else {
        std::memcpy(&word, data, size);
    }
    return word;
}

// Names are short: a word at a time keeps hashing off the per-byte chain.
// The first two words come back too (zero past the name), so that a cache
// can compare names of up to sixteen bytes by them.
__attribute__((always_inline)) inline uint32_t HashToken(const char* data, size_t size, const char* end, uint64_t& head,
                                                         uint64_t& second)
{
    constexpr uint64_t kMix = 0x9E3779B97F4A7C15ull;
    uint64_t hash = size * kMix;
    head = LoadWord(data, size < 8 ? size : 8, end);
    second = 0;
    uint64_t word = head;
    for (bool first = true;; first = false) {
        hash = (hash ^ word) * kMix;
        hash ^= hash >> 29;
        if (size <= 8)
            break;
        data += 8;
        size -= 8;
        word = LoadWord(data, size < 8 ? size : 8, end);
        if (first)
            second = word;
    }
    return static_cast<uint32_t>(hash ^ (hash >> 32));
}

// The set's bytes as constants, a comparison each, rather than a loop over
// the array.
template <const auto& kSet, size_t... I>
__attribute__((always_inline)) inline bool InSet(unsigned char c, std::index_sequence<I...>)
{
    return ((c == kSet[I]) || ...);
}

#if defined(__SSE2__)
template <const auto& kSet, size_t... I>
__attribute__((always_inline)) inline __m128i HitsOf(__m128i bytes, std::index_sequence<I...>)
{
    __m128i hits = _mm_setzero_si128();
    ((hits = _mm_or_si128(hits, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(static_cast<char>(kSet[I]))))), ...);
    return hits;
}

__attribute__((always_inline)) inline __m128i Equal(__m128i bytes, unsigned char c)
{
    return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(static_cast<char>(c)));
}

// Bytes equal to a or b, which differ in one bit only: one comparison.
__attribute__((always_inline)) inline __m128i EqualEither(__m128i bytes, unsigned char a, unsigned char b)
{
    const unsigned char bit = a ^ b;
    return Equal(_mm_or_si128(bytes, _mm_set1_epi8(static_cast<char>(bit))), a | bit);
}

// The two sets scanned most, with fewer operations than a comparison a byte.
template <const auto& kSet>
__attribute__((always_inline)) inline __m128i Hits(__m128i bytes)
{
    if constexpr (static_cast<const void*>(&kSet) == &kDelimiterBytes) {
        static_assert(kDelimiterBytes[0] == ' ' && kDelimiterBytes[1] == '"' && kDelimiterBytes[2] == '/' &&
                      kDelimiterBytes[3] == '<' && kDelimiterBytes[4] == '=' && kDelimiterBytes[5] == '>');
        // '<', '=' and '>' as one range.
        const __m128i fromLess = _mm_sub_epi8(bytes, _mm_set1_epi8('<'));
        const __m128i angle = _mm_cmpeq_epi8(_mm_min_epu8(fromLess, _mm_set1_epi8(2)), fromLess);
        return _mm_or_si128(_mm_or_si128(EqualEither(bytes, ' ', '"'), Equal(bytes, '/')), angle);
    } else if constexpr (static_cast<const void*>(&kSet) == &kValueStopBytes) {
        static_assert(kValueStopBytes[0] == '"' && kValueStopBytes[1] == '[' && kValueStopBytes[2] == '&');
        return _mm_or_si128(EqualEither(bytes, '"', '&'), Equal(bytes, '['));
    } else {
        return HitsOf<kSet>(bytes, std::make_index_sequence<kSet.size()>{});
    }
}

// One bit per byte of the sixteen at p that ends the scan.
template <bool kIn, const auto& kSet>
__attribute__((always_inline)) inline unsigned StopMask(const unsigned char* p)
{
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(Hits<kSet>(bytes)));
    return kIn ? mask : ~mask & 0xffffu;
}
#endif

// The first byte in [p, last) that is in the set (kIn) or not in it (!kIn),
// or last. Sixteen bytes at a time while they lie inside the range, and
// thirty-two after the first sixteen: names are short, values may be long,
// and a byte loop loses most of its time to the branch that ends it.
template <bool kIn, const auto& kSet>
__attribute__((always_inline)) inline const unsigned char* FindFirst(const unsigned char* p, const unsigned char* last)
{
#if defined(__SSE2__)
    if (last - p >= 16) {
        if (const unsigned mask = StopMask<kIn, kSet>(p))
            return p + __builtin_ctz(mask);
        p += 16;
        while (last - p >= 32) {
            const unsigned mask = StopMask<kIn, kSet>(p) | (StopMask<kIn, kSet>(p + 16) << 16);
            if (mask)
                return p + __builtin_ctz(mask);
            p += 32;
        }
        if (last - p >= 16) {
            if (const unsigned mask = StopMask<kIn, kSet>(p))
                return p + __builtin_ctz(mask);
            p += 16;
        }
    }
#endif
    using Indices = std::make_index_sequence<kSet.size()>;
    while (p < last && InSet<kSet>(*p, Indices{}) != kIn)
        ++p;
    return p;
}

// The bytes from p up to the first double quote before last, when they hold
// no bracket and no entity; null otherwise.
__attribute__((always_inline)) inline const unsigned char* FindPlainQuote(const unsigned char* p,
                                                                          const unsigned char* last)
{
    const unsigned char* stop = FindFirst<true, kValueStopBytes>(p, last);
    return stop < last && *stop == '"' ? stop : nullptr;
}

enum class State { ExpectOpen, AfterOpen, Closing, InTag };

cXmlNode* LastOf(cXmlNode* head)
{
    while (head && head->next)
        head = head->next;
    return head;
}

} // namespace

// Appends after a known last node, so that long lists cost nothing to grow.
__attribute__((always_inline)) inline cXmlNode* cXmlLoader::AppendAfter(cXmlNode*& head, cXmlNode*& last,
                                                                        cXmlNode* parent, cNameId name)
{
    cXmlNode* node = mArena ? new (*mArena) cXmlNode(name, cXmlNode::InArena{}) : new cXmlNode(name);
    node->parent = parent;
    node->previous = last;
    if (last)
        last->next = node;
    else
        head = node;
    last = node;
    return node;
}

cXmlLoader::cXmlLoader(cMemoryStream& stream, cXmlArena* arena) : mStream(stream), mArena(arena) {}

__attribute__((always_inline)) inline void cXmlLoader::Store(cXmlNode* node, std::string_view text)
{
    // The root is the caller's, and outlives any arena.
    if (mArena && node != mRoot)
        node->text.Fill(*mArena, text.data(), text.size());
    else
        node->text = text;
}

bool cXmlLoader::IsWhitespace() const
{
    return IsWhitespaceChar(mChar);
}

bool cXmlLoader::IsDelimiter() const
{
    return IsDelimiterChar(mChar);
}

bool cXmlLoader::SkipWhitespace()
{
    return SkipSpace();
}

bool cXmlLoader::NextToken()
{
    return ReadToken();
}

__attribute__((always_inline)) inline bool cXmlLoader::SkipSpace()
{
    if (!IsWhitespaceChar(mChar))
        return false;
    if (mPos >= mEnd)
        return true;
    // Bytes are read until one is not whitespace; reading the last byte
    // exhausts the input whatever it is. Most runs are a byte or two (between
    // attributes, before a tag), looked at before the wide scan starts.
    const unsigned char* last = mEnd - 1;
    const unsigned char* found = mPos;
    if (found < last && IsWhitespaceChar(*found)) {
        ++found;
        if (found < last && IsWhitespaceChar(*found))
            found = FindFirst<false, kWhitespaceBytes>(found + 1, last);
    }
    mChar = *found;
    mPos = found + 1;
    return mPos >= mEnd;
}

__attribute__((always_inline)) inline bool cXmlLoader::ReadToken()
{
    if (SkipSpace())
        return false;
    if (IsDelimiterChar(mChar)) {
        mTokenChar = static_cast<char>(mChar);
        mToken = std::string_view(&mTokenChar, 1);
        return !ReadChar();
    }
    // A run up to the next delimiter. The byte that ends the run must be
    // read without exhausting the input, so the last byte never qualifies.
    const unsigned char* start = mPos - 1;
    const unsigned char* p = FindFirst<true, kDelimiterBytes>(mPos, mEnd - 1);
    if (p < mEnd - 1) {
        mToken = std::string_view(reinterpret_cast<const char*>(start), p - start);
        mChar = *p;
        mPos = p + 1;
        return true;
    }
    mToken = std::string_view();
    if (mPos < mEnd)
        mChar = mEnd[-1];
    mPos = mEnd;
    return false;
}

bool cXmlLoader::ReadPlainAttributes(cXmlNode* open, cXmlNode*& lastAttribute)
{
    const unsigned char* const last = mEnd - 1;
    for (;;) {
        if (SkipSpace())
            return false;
        if (IsDelimiterChar(mChar))
            return true;
        // The name runs to the '=', the value's quote follows it at once and
        // the value holds no bracket and no entity: otherwise nothing has
        // been taken yet, and the loop reads the attribute token by token.
        const unsigned char* const start = mPos - 1;
        const unsigned char* const equals = FindFirst<true, kDelimiterBytes>(mPos, last);
        if (equals >= last - 1 || equals[0] != '=' || equals[1] != '"')
            return true;
        const unsigned char* const quote = FindPlainQuote(equals + 2, last);
        if (!quote)
            return true;
        mToken = std::string_view(reinterpret_cast<const char*>(start), equals - start);
        cXmlNode* attribute = AppendAfter(open->firstAttribute, lastAttribute, open, InternToken());
        Store(attribute, std::string_view(reinterpret_cast<const char*>(equals + 2), quote - equals - 2));
        mChar = 0;
        mPos = quote + 1;
    }
}

void cXmlLoader::ReadText(cXmlText& text)
{
    text = TextSpan();
}

std::string_view cXmlLoader::TextSpan()
{
    if (SkipSpace() || mChar == '<')
        return std::string_view();
    // Everything up to the next '<'; the byte whose read exhausts the input
    // is not taken.
    const unsigned char* start = mPos - 1;
    const void* found = std::memchr(mPos, '<', mEnd - mPos);
    const unsigned char* stop = found ? static_cast<const unsigned char*>(found) : mEnd - 1;
    mChar = *stop;
    mPos = found ? stop + 1 : mEnd;
    return TrimmedText(std::string_view(reinterpret_cast<const char*>(start), stop - start));
}

__attribute__((always_inline)) inline bool cXmlLoader::ReadPlainValue(std::string_view& value)
{
    // The value's quote right after the '=', and no brackets or entities
    // before the closing one: what ReadValue would make, in one assign.
    if (mChar != '"' || mPos >= mEnd)
        return false;
    const unsigned char* quote = FindPlainQuote(mPos, mEnd - 1);
    if (!quote)
        return false;
    value = std::string_view(reinterpret_cast<const char*>(mPos), quote - mPos);
    mChar = 0;
    mPos = quote + 1;
    return true;
}

void cXmlLoader::ReadValue(cXmlText& value)
{
    std::string read;
    ReadValueInto(read);
    value = read;
}

void cXmlLoader::ReadValueInto(std::string& value)
{
    value.clear();
    if (SkipSpace())
        return;
    while (mChar != '"')
        if (ReadChar())
            return;
    if (ReadChar())
        return;
    bool bracketed = false;
    for (;;) {
        if (!bracketed) {
            if (mChar == '[') {
                if (ReadChar())
                    return;
                if (mChar == '[') {
                    bracketed = true;
                    if (ReadChar())
                        return;
                } else {
                    value += '[';
                }
                continue;
            }
            if (mChar == '"') {
                mChar = 0;
                return;
            }
        } else if (mChar == ']') {
            if (ReadChar())
                return;
            if (mChar == ']') {
                bracketed = false;
                if (ReadChar())
                    return;
            } else {
                value += ']';
            }
            continue;
        }
        if (mChar == '&') {
            // "&quot;", "&amp;" and "&#xD;"; any other entity becomes ';'.
            const unsigned char* start = mPos - 1;
            bool exhausted = false;
            for (;;) {
                if (ReadChar()) {
                    exhausted = true;
                    break;
                }
                if (mChar == ';')
                    break;
            }
            size_t length = (exhausted ? mEnd - 1 : mPos - 1) - start;
            const char* entity = reinterpret_cast<const char*>(start);
            char c = ';';
            if (length == 5 && std::memcmp(entity, "&quot", 5) == 0)
                c = '"';
            else if (length == 4 && std::memcmp(entity, "&amp", 4) == 0)
                c = '&';
            else if (length == 4 && std::memcmp(entity, "&#xD", 4) == 0)
                c = '\n';
            value += c;
            if (exhausted || ReadChar())
                return;
            continue;
        }
        // A run of plain characters at once. The byte whose read exhausts
        // the input (the last one) is not taken.
        const unsigned char* start = mPos - 1;
        const unsigned char* last = mEnd - 1;
        const unsigned char* p =
            bracketed ? FindFirst<true, kBracketStopBytes>(mPos, last) : FindFirst<true, kValueStopBytes>(mPos, last);
        if (p < last) {
            value.append(reinterpret_cast<const char*>(start), p - start);
            mChar = *p;
            mPos = p + 1;
            continue;
        }
        value.append(reinterpret_cast<const char*>(start), last - start);
        mChar = *last;
        mPos = mEnd;
        return;
    }
}

void cXmlLoader::ReportError(const char* format, ...)
{
    char buffer[4096];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    // The message holds document bytes: it goes in as an argument, never as
    // a format.
    CF_LOG_RAW("%s\n", buffer);
}

bool cXmlLoader::SkipTokensThrough(const char* stop)
{
    const std::string_view wanted(stop);
    while (ReadToken())
        if (mToken == wanted)
            return true;
    return false;
}

__attribute__((always_inline)) inline bool cXmlLoader::SkipThroughClose()
{
    while (ReadToken())
        if (mToken.size() == 1 && mToken[0] == '>')
            return true;
    return false;
}

void cXmlLoader::ReadCData(cXmlNode* open)
{
    // The content starts with the delimiter that ended the keyword and runs
    // to the first "]]".
    std::string content;
    for (;;) {
        if (mChar == ']') {
            if (ReadChar())
                return;
            if (mChar == ']')
                break;
            content += ']';
            continue;
        }
        content += static_cast<char>(mChar);
        if (ReadChar())
            return;
    }
    if (open)
        Store(open, content);
    SkipTokensThrough(">");
}

__attribute__((always_inline)) inline cNameId cXmlLoader::InternToken()
{
    if (mToken.size() == 1) {
        unsigned char c = static_cast<unsigned char>(mToken[0]);
        if (!mDelimiterKnown[c]) {
            mDelimiterIds[c] = cNameId(mToken);
            mDelimiterKnown[c] = true;
        }
        return mDelimiterIds[c];
    }
    const size_t size = mToken.size();
    const char* const end = reinterpret_cast<const char*>(mEnd);
    if (size <= 8 && mToken.data() + 8 <= end) {
        // Most names fit a word: one table slot by the word, without the
        // hash and the probe.
        uint64_t word;
        std::memcpy(&word, mToken.data(), 8);
        word &= ~uint64_t(0) >> (64 - 8 * size);
        WordSlot& slot = mWordCache[((word ^ size) * 0x9E3779B97F4A7C15ull) >> (64 - kWordCacheBits)];
        if (slot.word == word && slot.size == size)
            return slot.id;
        const cNameId id = InternLong(end);
        slot = {word, static_cast<uint32_t>(size), id};
        return id;
    }
    return InternLong(end);
}

__attribute__((always_inline)) inline cNameId cXmlLoader::InternLong(const char* end)
{
    uint64_t head = 0;
    uint64_t second = 0;
    const size_t size = mToken.size();
    const uint32_t hash = HashToken(mToken.data(), size, end, head, second);
    if (!mCache.empty()) {
        for (size_t i = hash & mCacheMask;; i = (i + 1) & mCacheMask) {
            const CacheSlot& slot = mCache[i];
            if (!slot.used)
                break;
            // The length and the first two words settle names of up to
            // sixteen bytes.
            if (slot.hash == hash && slot.size == size && slot.head == head &&
                (size <= 8 || (slot.second == second && (size <= 16 || slot.text == mToken))))
                return slot.id;
        }
    }
    return CacheToken(hash, head, second);
}

cNameId cXmlLoader::CacheToken(uint32_t hash, uint64_t head, uint64_t second)
{
    cNameId id(mToken);
    if (mCache.empty())
        mCache.resize(256);
    size_t mask = mCache.size() - 1;
    if ((mCacheUsed + 1) * 2 > mCache.size()) {
        std::vector<CacheSlot> old(mCache.size() * 2);
        old.swap(mCache);
        mask = mCache.size() - 1;
        for (CacheSlot& slot : old) {
            if (!slot.used)
                continue;
            size_t j = slot.hash & mask;
            while (mCache[j].used)
                j = (j + 1) & mask;
            mCache[j] = std::move(slot);
        }
    }
    size_t j = hash & mask;
    while (mCache[j].used)
        j = (j + 1) & mask;
    mCache[j].text.assign(mToken);
    mCache[j].id = id;
    mCache[j].hash = hash;
    mCache[j].size = static_cast<uint32_t>(mToken.size());
    mCache[j].head = head;
    mCache[j].second = second;
    mCache[j].used = true;
    mCacheMask = mask;
    ++mCacheUsed;
    return id;
}

cXmlNode* cXmlLoader::Parse()
{
    std::unique_ptr<cXmlNode> root(new cXmlNode(cNameId()));
    return ParseInto(*root) ? root.release() : nullptr;
}

bool cXmlLoader::ParseInto(cXmlNode& root)
{
    mRoot = &root;
    // Read straight from the stream's bytes; the stream's position is moved
    // to where reading stopped, as a byte-by-byte reader would leave it.
    const uint32_t start = static_cast<uint32_t>(mStream.Seek(0, 1));
    const uint32_t size = static_cast<uint32_t>(mStream.Size());
    const unsigned char* data = reinterpret_cast<const unsigned char*>(mStream.GetData());
    mPos = data ? data + start : nullptr;
    mEnd = data ? data + size : nullptr;
    mChar = 0;

    // The open elements, innermost last, each with the last node of its two
    // lists.
    struct Open {
        cXmlNode* node;
        cXmlNode* lastChild;
        cXmlNode* lastAttribute;
        const char* tag; // its name in the input, for the line it opens on
    };
    std::vector<Open> stack;
    cXmlNode* open = nullptr;
    auto close = [&] {
        stack.pop_back();
        open = stack.empty() ? nullptr : stack.back().node;
    };
    State state = State::ExpectOpen;
    const cNameId lessId("<");
    const cNameId slashId("/");
    const cNameId greaterId(">");
    const cNameId equalsId("=");

    mUnclosed.reset();
    auto finish = [&](bool ok) {
        if (data)
            mStream.Seek(static_cast<int64_t>(mPos - data), cDataStream::kSeekBegin);
        if (!ok)
            root.Clear();
        else if (!stack.empty())
            NoteUnclosed(stack.back().node->name, stack.back().tag, stack.size(), data);
        return ok;
    };
    // The '>' that ends a closing tag or an empty one may be the input's
    // last byte, which is never read as a token: the tag still closes.
    auto endTagIsLastByte = [&] {
        const std::string& name = open->name.GetString();
        const unsigned char* const begin = data + start;
        if (static_cast<size_t>(mEnd - begin) < name.size() + 2 || mEnd[-1] != '>')
            return false;
        const unsigned char* const at = mEnd - 1 - name.size();
        return std::memcmp(at, name.data(), name.size()) == 0 && (at[-1] == '/' || IsWhitespaceChar(at[-1]));
    };

    while (ReadToken()) {
        const cNameId token = InternToken();
        switch (state) {
        case State::ExpectOpen:
            if (token == lessId) {
                state = State::AfterOpen;
            } else if (mToken.size() >= 3 && std::memcmp(mToken.data(), "\xEF\xBB\xBF", 3) == 0) {
                // UTF-8 byte-order mark.
            } else {
                ReportError("XmlError::Open tag waiting, but found :%s\n", std::string(mToken).c_str());
                return finish(false);
            }
            break;
        case State::AfterOpen:
            if (token == slashId) {
                state = State::Closing;
            } else if (token == kNameXmlDeclaration || token == kNameDoctype) {
                SkipTokensThrough(">");
                state = State::ExpectOpen;
            } else if (token == kNameComment) {
                if (SkipTokensThrough("--"))
                    SkipTokensThrough(">");
                state = State::ExpectOpen;
            } else if (token == kNameCdata) {
                ReadCData(open);
                state = State::ExpectOpen;
            } else {
                if (!open) {
                    root.name = token;
                    open = &root;
                    stack.push_back({open, LastOf(open->firstChild), LastOf(open->firstAttribute), TokenInInput()});
                } else {
                    Open& top = stack.back();
                    open = AppendAfter(open->firstChild, top.lastChild, open, token);
                    stack.push_back({open, nullptr, nullptr, TokenInInput()});
                }
                state = State::InTag;
                if (!ReadPlainAttributes(open, stack.back().lastAttribute))
                    return finish(true);
            }
            break;
        case State::Closing:
            if (open && token == open->name) {
                close();
                SkipThroughClose();
                state = State::ExpectOpen;
            } else {
                ReportError("Xml::Looking for name %s but found\n", open ? open->name.GetString().c_str() : "");
                return finish(false);
            }
            break;
        case State::InTag:
            if (token == slashId) {
                if (!ReadToken()) {
                    // The '>' read, or the last byte after blanks.
                    if (mToken == ">" || (mToken == "/" && mChar == '>'))
                        close();
                    return finish(true);
                }
                if (mToken != ">") {
                    ReportError("Xml::Missed close branch in node %s\n", open->name.GetString().c_str());
                    return finish(false);
                }
                close();
                state = State::ExpectOpen;
            } else if (token == greaterId) {
                Store(open, TextSpan());
                state = State::ExpectOpen;
            } else {
                cXmlNode* attribute = AppendAfter(open->firstAttribute, stack.back().lastAttribute, open, token);
                if (mChar == '=' && mEnd - mPos >= 2) {
                    // The '=' right after the name, as the writer puts it:
                    // what reading it as a token would do.
                    mChar = *mPos++;
                } else if (!ReadToken()) {
                    return finish(true);
                } else if (mToken != "=") {
                    ReportError("Xml::Expected '=' but found %s\n", std::string(mToken).c_str());
                    return finish(false);
                }
                std::string_view plain;
                if (ReadPlainValue(plain)) {
                    Store(attribute, plain);
                } else {
                    ReadValueInto(mScratch);
                    Store(attribute, mScratch);
                }
            }
            break;
        }
    }
    if ((state == State::InTag && mToken == "/" && mChar == '>') ||
        (state == State::Closing && open && endTagIsLastByte()))
        close();
    return finish(true);
}

void cXmlLoader::NoteUnclosed(cNameId name, const char* tag, size_t depth, const unsigned char* data)
{
    const char* const begin = reinterpret_cast<const char*>(data);
    const auto lineAt = [begin](const char* at) { return static_cast<uint32_t>(std::count(begin, at, '\n') + 1); };
    // The line of the last byte, not the one a final line break starts.
    const char* const last = reinterpret_cast<const char*>(mEnd) - 1;
    mUnclosed = cXmlUnclosed{name, lineAt(tag), lineAt(last), static_cast<uint32_t>(depth)};
    ReportError("XmlError::The text ends at line %u inside <%s>, opened at line %u: it is cut short or lacks "
                "the end tag\n",
                mUnclosed->endLine, name.GetString().c_str(), mUnclosed->line);
}
