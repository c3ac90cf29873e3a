#pragma once

#include "resource_man/source/resource_kind.h"

#include <cstddef>
#include <memory>
#include <string>

class cMemoryStream;
class cXmlDocument;

// Where the XML reader stopped in the bytes of a failed parse: it leaves
// the stream there. Both count from 1.
struct cXmlStop {
    size_t line;
    size_t column;
};
cXmlStop XmlReaderStop(cMemoryStream& bytes);

// Parses the bytes into the document. On failure, after the XML reader's own
// message, an error entry names the file (`label`) and the line and column
// where the reader stopped, and `where` (when given) gets "line L, column C".
// A text that ends inside an element parses, with one entry naming the file
// and the element.
bool ParseXmlNamingFile(cMemoryStream& bytes, cXmlDocument& document, const std::string& label,
                        std::string* where = nullptr);

// The interned type keys of the resource kinds built into the manager.
const cNameId& GetXmlTypeKey();

// An XML document ("xml" files): the game configuration, layouts and the
// like. The document exists while the resource is loaded.
class cXmlResource final : public cResource {
public:
    // Out of line, where the document's type is complete.
    cXmlResource(cNameId name, std::unique_ptr<cDataAccessor> accessor);
    ~cXmlResource() override;

    static cResourceRegistry& GetRegistry() { return cResourceKind<cXmlResource>::GetRegistry(); }

    // Parses the bytes; a malformed document still loads, with an empty
    // root, and the log names its file and where the reader stopped; one
    // cut short keeps what it holds, and the log names its file. No bytes:
    // false, and an existing document stays.
    bool Load() override;
    bool Unload() override;
    cNameId GetTypeKey() const override { return GetXmlTypeKey(); }

    // Null while unloaded.
    cXmlDocument* GetDocument() const { return mDocument.get(); }

private:
    std::unique_ptr<cXmlDocument> mDocument;
    cResourceKind<cXmlResource> mKind{this};
};
