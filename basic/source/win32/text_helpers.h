#pragma once
// Text helpers: printf into texts, command-line splitting, trimming,
// replacing, UTF-8 to wide text and wide lower case.

#include <string>
#include <string_view>
#include <vector>

// printf into a narrow text of any length.
std::string FormatString(const char* format, ...) __attribute__((format(printf, 1, 2)));

// printf into a wide text; %s takes a wide text (const char16_t*) and %c a
// wide character, as wide printf does.
std::u16string FormatWString(const char16_t* format, ...);

// Splits a command line into words at blanks and tabs; a double quote or an
// equals sign opens a stretch that ends the word gathered before it.
void SplitCommandLine(std::vector<std::string>& words, const std::string& line);

// Removes leading and trailing bytes 0x00 to 0x20 in place.
void TrimText(std::string& text);
// The text without the bytes up to and including space at either end.
std::string_view TrimmedText(std::string_view text);

// Replaces every occurrence of what by with; an empty what changes nothing.
void ReplaceAllText(std::string& text, const std::string& what, const std::string& with);

// Decodes UTF-8 one 16-bit unit per sequence; an invalid lead byte appends
// U+FFFD and ends the text, a sequence cut short or a zero byte ends it.
// Byte-wise ASCII lower case, as names and extensions from files are interned.
std::string LowerCase(std::string text);
std::u16string Utf8ToWide(const std::string& text);
// Each UTF-16 unit encoded on its own, in one to three bytes.
std::string WideToUtf8(const std::u16string& text);

// Copy with every unit passed through the C library's lower-case rule.
std::u16string ToLowerWide(const std::u16string& text);
