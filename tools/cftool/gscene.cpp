// cftool gscene DESC.xml OUT.gscene: builds a model file from an XML
// description. `cftool gscene --help` prints the description format and the
// file layout the command writes.
#include "basic/source/win32/memory_stream.h"
#include "basic/source/win32/stream_files.h"
#include "tools/model_builder/gscene_builder.h"
#include "graphics/source/directx/gscene_file.h"
#include "tools/cftool/command.h"
#include "tools/cftool/content_path.h"
#include "tools/cftool/output_file.h"
#include "tools/cftool/xml_parse.h"

#include <cstdio>
#include <cstring>
#include <vector>
#include <string>

namespace {

// Printed as it stands by fputs, so percent signs need no doubling; as a raw literal it ends at
// the first closing parenthesis followed by a quote. By its layout rules, position:float3 with
// texcoord0:float2 has a stride of 12 + 8 = 20 bytes and three elements, the end marker included.
// With P at 1000 and the element table at offset 40, the vertex data then begin at 1000 + 40 + 24
// = 1064.
constexpr const char* kGsceneHelp = R"(usage: cftool gscene DESC.xml OUT.gscene

Builds a model file from an XML description:

<gscene>
  <texture name="t"/>                 texture entries, in order; subsets add
                                      the names they use
  <item name="door" [format="0x102"] [layout="position:float3 texcoord0:float2"]
        [texture="t"] [box="x0 y0 z0 x1 y1 z1"] [buffer="group"]>
    <vertices>numbers, vertex by vertex, element by element</vertices>
    <indices>triangle list, counted from the item's first vertex</indices>
    <quad x y width height [z] [u0 v0 u1 v1]/>   four vertices, two triangles
    <subset [first="triangle"] [count="triangles"] [textures="t u"]/>
    <framesheet ustep vstep frames columns/>    frame-sheet animation
    <keys>key times in seconds</keys>           vertex keys and bones
    <channel usage="texcoord|position" [index]> vertex keys:
      <key>one value per vertex</key>           one key per key time
    </channel>
    <skin>
      <bone id name [scale="1 1 1"] [rotation="x y z w"] [translation]
            [offset="16 numbers"]> child bones </bone>
      <track bone="id" [scales] [rotations] [translations]/>
    </skin>
    <clip name start end [duration] [snap="true"] [options]/>
  </item>
  <motion name> <keys/> <scale/> <rotation/> <translation/> <color/> <clip/>
  </motion>
  <collision name kind="box|triangles|indexed" [box]> <vertices/> <indices/>
  </collision>
</gscene>

Layouts: "format" is a vertex-format code (default 0x102: position and one
texture coordinate); "layout" lists elements as usage[index]:type with the
usages position, blendweight, blendindices, normal, psize, texcoord, tangent,
binormal, color and the types float1-float4, d3dcolor, ubyte4, ubyte4n.
Float types take that many numbers, ubyte4 four integers, d3dcolor one
(0xAARRGGBB). An item carries at most one animation. Items of one layout share
a vertex buffer unless their "buffer" groups differ; all items share one
index buffer. Named bones become the skin bones in document order. Without a
box an item gets the bounds of its positions; without subsets, one subset over
all its triangles with the item's texture.

File layout (little-endian): u32 header; u32 S and S bytes of names; u32 N and
N name offsets; u32 T and T texture name indices; 19 x (offset, count) record
tables in the blob; 3 x (offset, count) buffer tables with offsets from the
end of the blob: vertex-buffer descriptors, index-buffer sizes and vertex
elements; u32 blob size B; u32 0; the B blob bytes; then the buffer tables.
Where the vertex data begin: with P the position just after the blob, the
vertex data begin right after the vertex-element table, at
P + element-table offset + 8 x element count (at the element-table offset
itself when the table is empty), one buffer after the other, each vertex
count x stride bytes; the 16-bit index data follow them, one buffer after
the other. A declared layout's elements include its end marker and are
packed in order; its stride is the sum of their sizes.
)";

// Everything is built in memory and the output is written last, so a description that fails to
// parse or build ends the command before OUT is touched. Returns 0 on success, 1 when reading,
// building or writing fails and 2 for a wrong number of arguments.
int RunGScene(int argc, char** argv)
{
    // Help counts only as the sole argument. It was asked for, so it goes to standard output with
    // status 0, while the short usage line below goes to standard error.
    if (argc == 1 && (std::strcmp(argv[0], "--help") == 0 || std::strcmp(argv[0], "-h") == 0)) {
        std::fputs(kGsceneHelp, stdout);
        return 0;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: cftool gscene DESC.xml OUT.gscene (--help for the format)\n");
        return 2;
    }
    cMemoryStream bytes;
    if (!ReadFileToStream(argv[0], nullptr, bytes)) {
        std::fprintf(stderr, "cftool gscene: cannot open '%s'\n", argv[0]);
        return 1;
    }
    // The explicit length keeps zero bytes inside the file, and the fallback keeps a null pointer
    // out of the string constructor.
    const std::string text(bytes.GetData() ? bytes.GetData() : "", bytes.GetSize());
    // Runs before the builder so that incomplete XML is turned away first. No message is added
    // here; the command name and path are handed to the check.
    if (!cftool::IsWholeXml("gscene", argv[0], text))
        return 1;
    cGSceneFileData data;
    std::string error;
    // The builder fills error when it refuses the description, and the message puts the input path
    // in front so the user knows which file to correct.
    if (!BuildGSceneFromXmlText(text, data, &error)) {
        std::fprintf(stderr, "cftool gscene: %s: %s\n", argv[0], error.c_str());
        return 1;
    }
    cMemoryStream out;
    // The stream holds the complete file before anything goes to disk, and its size is what the
    // summary reports.
    WriteGSceneFile(data, out);
    if (!cftool::WriteOutputFile(argv[1], out)) {
        std::fprintf(stderr, "cftool gscene: writing %s failed\n", argv[1]);
        return 1;
    }
    // The texture table holds indices into the shared name table, not names. With names "door" and
    // "wood", an entry of 1 yields "wood"; an index past the end is skipped instead of being read.
    std::vector<std::string> textures;
    for (const uint32_t name : data.textures)
        if (name < data.names.size())
            textures.push_back(data.names[name]);
    // Comes after the write and leaves the exit status alone: a model may be built before its
    // textures exist.
    cftool::WarnMissingTextures("gscene", argv[1], textures);
    std::printf("%s: %zu items, %zu motions, %zu collision items, %zu vertex buffers, %u bytes\n", argv[1],
                data.items.size(), data.motions.size(), data.collisions.size(), data.vertexBuffers.size(),
                out.GetSize());
    return 0;
}

// RunGScene is local to this unit, so the command line reaches it only through the pointer handed
// over here.
cftool::Registrar gGscene{
    {"gscene", "DESC.xml OUT.gscene", "builds a model file from an XML description (--help: format)", &RunGScene}};

} // namespace
