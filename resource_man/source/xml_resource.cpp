/*
 * Parses XML held in memory and keeps the document for as long as the resource is loaded. Load
 * copies the accessor's bytes and hands them to ParseXmlNamingFile, which logs problems under the
 * file's label. After a failed parse, XmlReaderStop turns the stream's position into a line and
 * column, so nothing may move the stream between the two.
 */
#include "resource_man/source/xml_resource.h"

#include "basic/source/win32/log.h"
#include "basic/source/win32/memory_stream.h"
#include "basic/source/xml/xml_document.h"
#include "resource_man/source/data_accessor.h"

#include <algorithm>
#include <optional>
#include <string_view>

cXmlStop XmlReaderStop(cMemoryStream& bytes)
{
    const size_t stop = std::min<size_t>(size_t(bytes.Seek(0, cDataStream::kSeekCurrent)), bytes.GetSize());
    const std::string_view read(bytes.GetData(), stop);
    const size_t lineStart = read.rfind('\n');
    return {size_t(std::count(read.begin(), read.end(), '\n')) + 1,
            stop - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1};
}

bool ParseXmlNamingFile(cMemoryStream& bytes, cXmlDocument& document, const std::string& label, std::string* where)
{
    bytes.Seek(0, cDataStream::kSeekBegin);
    if (document.Parse(bytes)) {
        // The reader's own line cannot say which file was cut.
        if (const std::optional<cXmlUnclosed>& cut = document.GetUnclosed())
            CF_LOG_ERROR("%s: XML cut short or missing an end tag (the text ends at line %u inside <%s>)\n",
                         label.c_str(), cut->endLine, cut->name.GetString().c_str());
        return true;
    }
    const cXmlStop stop = XmlReaderStop(bytes);
    const std::string place = "line " + std::to_string(stop.line) + ", column " + std::to_string(stop.column);
    CF_LOG_ERROR("%s: not well-formed XML (the reader stops at %s)\n", label.c_str(), place.c_str());
    if (where)
        *where = place;
    return false;
}

const cNameId& GetXmlTypeKey()
{
    return InternedTypeKey<"xml">();
}

cXmlResource::cXmlResource(cNameId name, std::unique_ptr<cDataAccessor> accessor) : cResource(name, std::move(accessor))
{}

cXmlResource::~cXmlResource() = default;

bool cXmlResource::Load()
{
    cMemoryStream bytes;
    if (!GetAccessor() || !GetAccessor()->CopyTo(bytes))
        return false;
    // The old document is replaced only once the bytes have been copied, so a failed copy leaves
    // it in place.
    mDocument = std::make_unique<cXmlDocument>();
    ParseXmlNamingFile(bytes, *mDocument, GetFileOr("XML resource '" + GetName().GetString() + "'"));
    return true;
}

bool cXmlResource::Unload()
{
    mDocument.reset();
    return true;
}
