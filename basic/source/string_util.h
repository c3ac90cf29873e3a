#pragma once

#include <cstdint>
#include <string>

// Decodes one UTF-8 sequence into one 16-bit unit and returns its byte
// count: below 0x80 one byte; 110xxxxx two; 111xxxxx (0xE0-0xFF) three, the
// unit keeping 16 bits. Continuation bytes are used without checking their
// top bits. A byte that starts no sequence (0x80-0xBF) gives U+FFFD and 0; a
// sequence cut short by the terminating zero gives 0 and the unit 0. A
// count of 0 ends a conversion; the zero byte itself decodes as 0 of length 1.
int DecodeUtf8Char(const char* bytes, char16_t& unit);

// The decimal form as printf "%i" writes it.
std::string IntToString(int32_t value);
