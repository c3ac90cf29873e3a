/*
 * Formats, trims, splits and converts narrow and 16-bit strings. FormatString leaves the work to
 * vsnprintf, while FormatWString walks its format itself and hands each '%' to FormatOne, which
 * takes its values from the shared argument list. The arguments must therefore match the format in
 * type and order. The functions keep no state between calls, and the case changes touch ASCII
 * letters only.
 */
#include "basic/source/win32/text_helpers.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>

#include "basic/source/string_util.h"

std::string FormatString(const char* format, ...)
{
    if (!format)
        return {};
    char small[1000];
    va_list args;
    va_start(args, format);
    va_list again;
    // The first vsnprintf uses up args, so a second pass over the same arguments needs its own
    // copy, taken beforehand.
    va_copy(again, args);
    const int n = std::vsnprintf(small, sizeof small, format, args);
    va_end(args);
    std::string out;
    if (n < 0) {
        va_end(again);
        return out;
    }
    // n leaves out the closing zero: 999 characters still fit into the 1000 bytes, while 1000 need
    // the second pass.
    if (static_cast<size_t>(n) < sizeof small) {
        out.assign(small, static_cast<size_t>(n));
    } else {
        // One byte more than the text, for the zero that vsnprintf writes; the last resize cuts it
        // off again.
        out.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(out.data(), out.size(), format, again);
        out.resize(static_cast<size_t>(n));
    }
    va_end(again);
    return out;
}

namespace {

void AppendNarrow(std::u16string& out, const char* text, int n)
{
    // The unsigned cast stops sign extension: byte 0xE9 becomes 0x00E9, not 0xFFE9.
    for (int i = 0; i < n; ++i)
        out.push_back(static_cast<unsigned char>(text[i]));
}

// One conversion of a wide format: flags, width and precision are copied into
// a narrow directive; wide texts and characters are padded here, everything else
// goes through snprintf with the argument type its length modifier names.
const char16_t* FormatOne(std::u16string& out, const char16_t* p, va_list& args)
{
    std::string directive = "%";
    int width = -1;
    int precision = -1;
    bool left = false;
    while (*p == u'-' || *p == u'+' || *p == u' ' || *p == u'#' || *p == u'0') {
        left = left || *p == u'-';
        directive.push_back(static_cast<char>(*p++));
    }
    if (*p == u'*') {
        width = va_arg(args, int);
        // As in printf, a negative width from an argument means left alignment: -5 becomes the
        // flag '-' and the width 5.
        if (width < 0) {
            left = true;
            width = -width;
            directive.push_back('-');
        }
        directive += std::to_string(width);
        ++p;
    } else {
        while (*p >= u'0' && *p <= u'9') {
            width = (width < 0 ? 0 : width) * 10 + (*p - u'0');
            directive.push_back(static_cast<char>(*p++));
        }
    }
    if (*p == u'.') {
        directive.push_back('.');
        ++p;
        // A dot without digits means precision 0, so "%.s" writes no characters of its text.
        precision = 0;
        if (*p == u'*') {
            precision = va_arg(args, int);
            directive += std::to_string(precision < 0 ? 0 : precision);
            ++p;
        } else {
            while (*p >= u'0' && *p <= u'9') {
                precision = precision * 10 + (*p - u'0');
                directive.push_back(static_cast<char>(*p++));
            }
        }
    }
    std::string length;
    while (*p == u'h' || *p == u'l' || *p == u'L' || *p == u'z' || *p == u'j' || *p == u't')
        length.push_back(static_cast<char>(*p++));
    const char16_t conv = *p;
    // The format ended inside a directive. Returning p on the zero, not behind it, lets the loop
    // in FormatWString stop there.
    if (conv == 0)
        return p;
    ++p;

    // Used for wide texts and characters, which never reach snprintf; it fills with blanks only,
    // whatever the flags say. "abc" in width 5 gets two blanks, behind it when left is set.
    auto pad = [&](const std::u16string& body) {
        const size_t w = width > 0 ? static_cast<size_t>(width) : 0;
        if (!left && body.size() < w)
            out.append(w - body.size(), u' ');
        out += body;
        if (left && body.size() < w)
            out.append(w - body.size(), u' ');
    };
    char buffer[512];
    // Generic, so that the value reaches snprintf in exactly the type that the length modifier in
    // the directive announces.
    auto narrow = [&](auto value) {
        directive += length;
        directive.push_back(static_cast<char>(conv));
        const int n = std::snprintf(buffer, sizeof buffer, directive.c_str(), value);
        // snprintf returns the full length even when it had to cut, so the count is limited to the
        // 511 characters the buffer really holds.
        if (n > 0)
            AppendNarrow(out, buffer, n < static_cast<int>(sizeof buffer) ? n : static_cast<int>(sizeof buffer) - 1);
    };

    switch (conv) {
    case u'%': out.push_back(u'%'); break;
    case u's': {
        const char16_t* s = va_arg(args, const char16_t*);
        std::u16string body = s ? std::u16string(s) : std::u16string(u"(null)");
        // Cut before padding: "%5.2s" with "abcd" gives three blanks and "ab".
        if (precision >= 0 && body.size() > static_cast<size_t>(precision))
            body.resize(static_cast<size_t>(precision));
        pad(body);
        break;
    }
    // A char16_t passed through the ellipsis is promoted to int, so it has to be read back as int.
    case u'c': pad(std::u16string(1, static_cast<char16_t>(va_arg(args, int)))); break;
    case u'd':
    case u'i':
        // "h" and "hh" values also arrive as int and take the last branch; the modifier kept in
        // the directive makes snprintf narrow them.
        if (length == "ll" || length == "j")
            narrow(va_arg(args, long long));
        else if (length == "l" || length == "z" || length == "t")
            narrow(va_arg(args, long));
        else
            narrow(va_arg(args, int));
        break;
    case u'u':
    case u'o':
    case u'x':
    case u'X':
        if (length == "ll" || length == "j")
            narrow(va_arg(args, unsigned long long));
        else if (length == "l" || length == "z" || length == "t")
            narrow(va_arg(args, unsigned long));
        else
            narrow(va_arg(args, unsigned int));
        break;
    case u'f':
    case u'F':
    case u'e':
    case u'E':
    case u'g':
    case u'G':
    case u'a':
    case u'A':
        if (length == "L")
            narrow(va_arg(args, long double));
        else
            narrow(va_arg(args, double));
        break;
    case u'p':
        // A length modifier has no meaning for a pointer and is dropped from the directive.
        length.clear();
        narrow(va_arg(args, void*));
        break;
    default:
        // Unknown conversions are written as they stand.
        out.push_back(u'%');
        // Flags, width and precision are lost here, and no argument is taken for the conversion
        // itself.
        out.push_back(conv);
        break;
    }
    return p;
}

} // namespace

std::u16string FormatWString(const char16_t* format, ...)
{
    std::u16string out;
    if (!format)
        return out;
    va_list args;
    va_start(args, format);
    for (const char16_t* p = format; *p;) {
        if (*p != u'%') {
            out.push_back(*p++);
            continue;
        }
        // FormatOne starts behind the '%' and returns where plain text resumes. It takes args by
        // reference, so each conversion goes on from the argument after the last one used.
        p = FormatOne(out, p + 1, args);
    }
    va_end(args);
    return out;
}

void SplitCommandLine(std::vector<std::string>& words, const std::string& line)
{
    std::string word;
    bool quoted = false;
    // Both '"' and '=' open a stretch, and either one closes it. The line a "b c" d gives "a", an
    // empty word and "d"; name="x" gives "name" at the quote that closes the '=' stretch, then "x"
    // at the end; key=value gives only "key".
    for (const char c : line) {
        const bool mark = c == '"' || c == '=';
        if (quoted) {
            // A stretch keeps none of its characters; its end emits the word
            // gathered before it opened.
            if (mark) {
                words.push_back(word);
                word.clear();
                quoted = false;
            }
            continue;
        }
        if (c == ' ' || c == '\t') {
            if (!word.empty()) {
                TrimText(word);
                words.push_back(word);
                word.clear();
            }
        } else if (mark) {
            quoted = true;
        } else {
            word.push_back(c);
        }
    }
    if (!word.empty())
        words.push_back(word);
}

std::string_view TrimmedText(std::string_view text)
{
    // Without the unsigned cast, bytes from 0x80 up would be negative where char is signed, count
    // as blank, and UTF-8 letters at the ends would be eaten.
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
    size_t end = text.size();
    while (end > 0 && blank(text[end - 1]))
        --end;
    size_t begin = 0;
    // Bounded by end, so a text of blanks alone gives an empty view.
    while (begin < end && blank(text[begin]))
        ++begin;
    return text.substr(begin, end - begin);
}

void TrimText(std::string& text)
{
    const std::string_view trimmed = TrimmedText(text);
    // The view points into text itself, so the pointer difference is the number of leading blanks.
    const size_t begin = static_cast<size_t>(trimmed.data() - text.data());
    // The tail goes first, because erasing the front would shift the offsets it is computed from.
    text.erase(begin + trimmed.size());
    text.erase(0, begin);
}

std::string WideToUtf8(const std::u16string& text)
{
    // Each unit on its own, in one to three bytes.
    std::string out;
    out.reserve(text.size());
    for (char16_t unit : text) {
        const unsigned u = unit;
        if (u < 0x80) {
            out += static_cast<char>(u);
        } else if (u < 0x800) {
            out += static_cast<char>(0xC0 | (u >> 6));
            out += static_cast<char>(0x80 | (u & 0x3F));
        } else {
            // For example 0x20AC becomes E2 82 AC. Each half of a surrogate pair also takes this
            // branch, so a pair comes out as six bytes.
            out += static_cast<char>(0xE0 | (u >> 12));
            out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    return out;
}

void ReplaceAllText(std::string& text, const std::string& what, const std::string& with)
{
    // An empty text is found at every position, so the loop below would not end.
    if (what.empty())
        return;
    size_t at = 0;
    while ((at = text.find(what, at)) != std::string::npos) {
        text.replace(at, what.size(), with);
        // Continues behind the inserted text, so replacing "a" by "aa" does not match its own
        // output again.
        at += with.size();
    }
}

std::string LowerCase(std::string text)
{
    // Bytes outside A to Z stay as they are, which leaves multi-byte UTF-8 characters whole.
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::u16string Utf8ToWide(const std::string& text)
{
    std::u16string out;
    const size_t size = text.size();
    for (size_t at = 0; at < size;) {
        const unsigned char lead = static_cast<unsigned char>(text[at]);
        if (lead == 0)
            break;
        // Length of the sequence judged by its lead byte. 0 stands for a stray continuation byte,
        // which skips the check below and goes straight to the decoder; leads from 0xE0 up are
        // checked for three bytes.
        const size_t need = lead < 0x80 ? 1 : lead < 0xC0 ? 0 : lead < 0xE0 ? 2 : 3;
        if (need > 1) {
            // A sequence cut short by the end of the text or a zero byte
            // ends the conversion instead of reading past it.
            if (size - at < need)
                break;
            bool cut = false;
            for (size_t k = 1; k < need; ++k)
                cut = cut || text[at + k] == 0;
            if (cut)
                break;
        }
        char16_t unit = 0;
        const int used = DecodeUtf8Char(text.c_str() + at, unit);
        out.push_back(unit);
        // Without progress the loop would decode the same byte forever; the unit pushed just
        // before stays as the last one.
        if (used <= 0)
            break;
        at += static_cast<size_t>(used);
    }
    return out;
}

std::u16string ToLowerWide(const std::u16string& text)
{
    // The C locale lowers ASCII letters only.
    std::u16string out = text;
    for (char16_t& c : out) {
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c + (u'a' - u'A'));
    }
    return out;
}
