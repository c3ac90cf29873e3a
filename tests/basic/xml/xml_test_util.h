/*
 * Helpers for the XML tests: they turn strings into parsed documents and documents back into
 * strings, and record what was logged or destroyed meanwhile.
 */
#pragma once

#include "basic/source/win32/log.h"
#include "basic/source/win32/memory_stream.h"
#include "basic/source/xml/xml_document.h"

#include <string>
#include <vector>

namespace xmltest {

// Every log entry written while it lives.
class LogCapture {
public:
    // The sink holds a pointer to this object, so the capture must stay in place until its
    // destructor replaces the sink.
    LogCapture() { SetLogSink(MakeContextFunctor<void(const std::string&)>(&Add, this)); }
    // The previous sink is not restored, so captures must not be nested.
    ~LogCapture() { SetLogSink(cFunctorRef()); }
    std::vector<std::string> entries;

private:
    static void Add(LogCapture* self, const std::string& text) { self->entries.push_back(text); }
};

// Counts destructions, so a test can tell what was deleted.
struct CountedNode : cXmlNode {
    CountedNode(const char* name, int& deaths) : cXmlNode(cNameId(name)), deaths(deaths) {}
    ~CountedNode() override { ++deaths; }
    // The counter must outlive the node, whose destructor writes to it.
    int& deaths;
};

inline cMemoryStream StreamOf(const std::string& bytes)
{
    cMemoryStream stream;
    stream.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    stream.Seek(0, 0);
    return stream;
}

inline bool ParseText(cXmlDocument& doc, const std::string& bytes)
{
    cMemoryStream stream = StreamOf(bytes);
    return doc.Parse(stream);
}

inline std::string SavedText(const cXmlDocument& doc)
{
    cMemoryStream out;
    doc.Save(out);
    std::string text(static_cast<size_t>(out.Size()), '\0');
    out.Seek(0, 0);
    out.Read(text.data(), static_cast<uint32_t>(text.size()));
    return text;
}

inline std::string NameOf(const cXmlNode* node)
{
    // Null becomes a text, so failed lookups can be compared like names.
    return node ? node->name.GetString() : std::string("<null>");
}

} // namespace xmltest
