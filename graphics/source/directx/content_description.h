#pragma once
// Reading the XML descriptions the content writers take (models, particle
// effects): numbers in attribute and element texts, with the first error of
// a build kept for the report.

#include <cstdint>
#include <string>
#include <vector>

class cXmlDocument;
class cXmlNode;

namespace content {

// Parses the text of a description into the document; false with a reason
// when it is not well-formed.
bool ParseDescriptionText(const std::string& text, cXmlDocument& document, std::string* error);

// The first error of a build; later steps check Failed() before they rely
// on what an earlier step produced.
class cDiag {
public:
    void Fail(const std::string& where, const std::string& what)
    {
        if (mError.empty())
            mError = where + ": " + what;
    }
    bool Failed() const { return !mError.empty(); }
    const std::string& Error() const { return mError; }

private:
    std::string mError;
};

std::string Attr(const cXmlNode& node, const char* name, const std::string& fallback = "");
bool HasAttr(const cXmlNode& node, const char* name);
// Separated by blanks, line breaks or commas.
std::vector<std::string> Tokens(const std::string& text);
// Decimal or 0x hexadecimal; a bad or non-finite number fails and gives 0.
double ParseNumber(cDiag& diag, const std::string& token, const std::string& where);
std::vector<double> Numbers(cDiag& diag, const std::string& text, const std::string& where);
// Fails unless the count of numbers is a multiple of `multiple`.
std::vector<float> Floats(cDiag& diag, const std::string& text, const std::string& where, size_t multiple = 1);
uint32_t Unsigned(cDiag& diag, const std::string& text, const std::string& where);
uint32_t UnsignedAttr(cDiag& diag, const cXmlNode& node, const char* name, uint32_t fallback, const std::string& where);
float FloatAttr(cDiag& diag, const cXmlNode& node, const char* name, float fallback, const std::string& where);
// "true" or "1".
bool BoolAttr(const cXmlNode& node, const char* name, bool fallback = false);
std::vector<const cXmlNode*> Children(const cXmlNode& node, const char* name);
const cXmlNode* Child(const cXmlNode& node, const char* name);

} // namespace content
