#include "graphics/source/directx/content_description.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "basic/source/win32/memory_stream.h"
#include "basic/source/xml/xml_document.h"
#include "basic/source/xml/xml_node.h"

namespace content {

bool ParseDescriptionText(const std::string& text, cXmlDocument& document, std::string* error)
{
    cMemoryStream stream;
    // A trailing newline: the loader never reads the input's last byte.
    const std::string bytes = text + "\n";
    stream.Write(bytes.data(), uint32_t(bytes.size()));
    if (!document.Load(stream)) {
        if (error)
            *error = "the description is not well-formed XML";
        return false;
    }
    return true;
}

std::string Attr(const cXmlNode& node, const char* name, const std::string& fallback)
{
    return GetXmlAttributeText(&node, name, fallback);
}

bool HasAttr(const cXmlNode& node, const char* name)
{
    return node.FindAttribute(name) != nullptr;
}

std::vector<std::string> Tokens(const std::string& text)
{
    std::vector<std::string> out;
    size_t i = 0;
    while (i < text.size()) {
        // strchr also finds the terminating zero, so a zero byte inside the text separates tokens
        // like a blank. Runs of separators give no empty tokens: "1, 2" yields "1" and "2".
        while (i < text.size() && std::strchr(" \t\r\n,", text[i]))
            ++i;
        size_t j = i;
        while (j < text.size() && !std::strchr(" \t\r\n,", text[j]))
            ++j;
        if (j > i)
            out.push_back(text.substr(i, j - i));
        i = j;
    }
    return out;
}

double ParseNumber(cDiag& diag, const std::string& token, const std::string& where)
{
    char* end = nullptr;
    double v;
    // A bare "0x" is too short for this branch; strtod then reads the 0, stops at the x, and the
    // check below refuses it.
    if (token.size() > 2 && token[0] == '0' && (token[1] == 'x' || token[1] == 'X'))
        v = double(std::strtoull(token.c_str(), &end, 16));
    else
        v = std::strtod(token.c_str(), &end);
    // An empty token leaves end at the terminator, as a good number does, so it needs its own
    // test. The finite test refuses "inf", "nan" and overflows such as 1e999.
    if (token.empty() || *end != '\0' || !std::isfinite(v)) {
        diag.Fail(where, "'" + token + "' is not a number");
        return 0;
    }
    return v;
}

std::vector<double> Numbers(cDiag& diag, const std::string& text, const std::string& where)
{
    std::vector<double> out;
    for (const std::string& t : Tokens(text))
        out.push_back(ParseNumber(diag, t, where));
    return out;
}

std::vector<float> Floats(cDiag& diag, const std::string& text, const std::string& where, size_t multiple)
{
    std::vector<float> out;
    for (double d : Numbers(diag, text, where))
        out.push_back(float(d));
    // The numbers are returned even so: 7 values with a multiple of 3 leave 1 over and fail. The
    // multiple must not be 0.
    if (out.size() % multiple)
        diag.Fail(where, "expects numbers in groups of " + std::to_string(multiple));
    return out;
}

uint32_t Unsigned(cDiag& diag, const std::string& text, const std::string& where)
{
    const double v = ParseNumber(diag, text, where);
    // A double holds each 32-bit integer exactly, so 4294967295 passes while 4294967296, -1 and
    // 1.5 fail.
    if (v < 0 || v > 4294967295.0 || v != std::floor(v)) {
        diag.Fail(where, "'" + text + "' is not a count");
        return 0;
    }
    return uint32_t(v);
}

uint32_t UnsignedAttr(cDiag& diag, const cXmlNode& node, const char* name, uint32_t fallback, const std::string& where)
{
    return HasAttr(node, name) ? Unsigned(diag, Attr(node, name), where + " " + name) : fallback;
}

float FloatAttr(cDiag& diag, const cXmlNode& node, const char* name, float fallback, const std::string& where)
{
    return HasAttr(node, name) ? float(ParseNumber(diag, Attr(node, name), where + " " + name)) : fallback;
}

bool BoolAttr(const cXmlNode& node, const char* name, bool fallback)
{
    if (!HasAttr(node, name))
        return fallback;
    const std::string v = Attr(node, name);
    // An attribute that is present but reads otherwise, such as "True", gives false and not the
    // fallback.
    return v == "true" || v == "1";
}

std::vector<const cXmlNode*> Children(const cXmlNode& node, const char* name)
{
    std::vector<const cXmlNode*> out;
    const cNameId id(name);
    for (const cXmlNode* c = node.firstChild; c; c = c->next)
        if (c->name == id)
            out.push_back(c);
    return out;
}

const cXmlNode* Child(const cXmlNode& node, const char* name)
{
    return node.FindChild(name);
}

} // namespace content
