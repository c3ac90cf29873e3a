// cftool xml FILE: loads FILE with the engine's XML loader and prints what
// the engine's writer makes of it. On a malformed file the loader's error
// entry is what the user sees: every log entry also goes to the debugger
// output, which is standard error here. The exit code is then 1.
#include "basic/source/win32/file_stream.h"
#include "basic/source/win32/memory_stream.h"
#include "basic/source/xml/xml_document.h"
#include "tools/cftool/command.h"

#include <cstdio>

namespace {

// File modes of the engine's file stream.
constexpr int kOpenExisting = 3;
constexpr int kAccessRead = 2;
constexpr int kShareRead = 2;

int RunXml(int argc, char** argv)
{
    if (argc != 1) {
        std::fprintf(stderr, "usage: cftool xml FILE\n");
        return 2;
    }
    cFileStream file(argv[0], kOpenExisting, kAccessRead, kShareRead);
    if (!file.IsOpen()) {
        std::fprintf(stderr, "cftool xml: cannot open '%s'\n", argv[0]);
        return 1;
    }
    cXmlDocument doc;
    if (!doc.Load(file))
        return 1;
    cMemoryStream out;
    doc.Save(out);
    std::fwrite(out.GetData(), 1, out.GetSize(), stdout);
    return 0;
}

cftool::Registrar g_xml{{"xml", "FILE", "prints FILE as the engine's XML writer writes it", &RunXml}};

} // namespace
