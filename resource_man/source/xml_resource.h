#pragma once

#include "resource_man/source/resource_kind.h"

#include <memory>

class cXmlDocument;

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
    // root. No bytes: false, and an existing document stays.
    bool Load() override;
    bool Unload() override;
    cNameId GetTypeKey() const override { return GetXmlTypeKey(); }

    // Null while unloaded.
    cXmlDocument* GetDocument() const { return mDocument.get(); }

private:
    std::unique_ptr<cXmlDocument> mDocument;
    cResourceKind<cXmlResource> mKind{this};
};
