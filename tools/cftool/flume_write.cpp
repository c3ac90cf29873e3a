// "cftool flume write DESC.xml OUTDIR": builds each <effect> of the
// description with the particle library itself and saves it as
// OUTDIR/NAME.bin, so the files are exactly what the library reads back.
#include "tools/cftool/flume_command.h"
#include "tools/cftool/content_path.h"
#include "tools/cftool/xml_parse.h"

#include "basic/source/win32/folders.h"
#include "basic/source/win32/memory_stream.h"
#include "basic/source/win32/stream_files.h"
#include "basic/source/xml/xml_document.h"
#include "basic/source/xml/xml_node.h"
#include "flume/include/flume.h"
#include "graphics/source/directx/content_description.h"

#include <cstdio>
#include <string>
#include <vector>

namespace cftool {
namespace {

using namespace content;

const char kFlumeWriteHelp[] = R"(usage: cftool flume write DESC.xml OUTDIR

<particles>
  <effect name="n" timeline="ms" [loop="true"]>     -> OUTDIR/n.bin
    <emitter name="e" texture="t" [max="100"] [rate="per second"]
             [life="min max" (ms)] [speed="min max" (units per ms)]
             [angle="min max" (radians from the direction)]
             [direction="x y z"] [size="min max"] [spin="min max"]
             [color="r g b" (0..1)] [to="r g b" (colour at the end of life)]
             [fade="true" (alpha falls to 0 over the life)]
             [grow="factor at the end of life"] [additive="true"]/>
  </effect>
</particles>
)";

// "a b" as two floats, or one value for both.
bool Range(cDiag& diag, const cXmlNode& node, const char* name, float* lo, float* hi, const std::string& where)
{
    // A missing attribute is no error: nothing is recorded and both outputs keep their values.
    if (!HasAttr(node, name))
        return false;
    const std::vector<float> v = Floats(diag, Attr(node, name), where + " " + name);
    // "500" gives 500 for both ends and "500 900" gives 500 and 900; any other count is recorded
    // as a failure.
    if (v.size() == 1) {
        *lo = *hi = v[0];
    } else if (v.size() == 2) {
        *lo = v[0];
        *hi = v[1];
    } else {
        diag.Fail(where, std::string(name) + " takes one or two numbers");
        return false;
    }
    return true;
}

// Sets both ends or neither, so an attribute that is absent or malformed leaves the emitter's
// existing range alone.
void SetRange(cDiag& diag, IEmitter* e, const cXmlNode& node, const char* name, MDFAXIS_EMITTER min,
              MDFAXIS_EMITTER max, const std::string& where)
{
    float lo = 0, hi = 0;
    if (Range(diag, node, name, &lo, &hi, where)) {
        e->SetValue(min, lo);
        e->SetValue(max, hi);
    }
}

// A straight line over the particle's life, from `from` to `to`.
void AgeCurve(IEmitter* e, MDFAXIS_PARTICLE axis, float from, float to)
{
    IModifier* m = e->AddParticleModifier(MDFAXIS_PARTICLE_AGE, axis, MODFML_DIAGRAM);
    if (!m)
        return;
    // The upper limit has to take in the higher end of the line but does not go below 1. Growing
    // from 1 to 3 gives 3; fading from 1 to 0, or shrinking from 1 to 0.5, gives 1.
    const float top = from > to ? from : to;
    m->SetAxisXlimit(0.0f, 1.0f);
    m->SetAxisYlimit(0.0f, top > 1.0f ? top : 1.0f);
    // The first point is the curve's left end and always stays.
    for (int n = m->GetDiagramPointCount(); n > 1; --n)
        m->DeleteDiagramPoint(int(n - 1));
    // One point is left by now. Giving it `from` and adding `to` at age 1 makes the curve a single
    // segment, without any points the modifier came with.
    m->SetLeftValue(from);
    m->AddPoint(1.0f, to);
    m->SetActive(true);
}

// Fills one new emitter from its element. Most problems are only recorded in `diag` and the
// remaining attributes are still read; WriteEffect looks at `diag` before saving, so a
// half-described emitter does not reach a file.
void Emitter(cDiag& diag, IEmitterGroup* group, const cXmlNode& node, const std::string& effect)
{
    const std::string name = Attr(node, "name", "emitter");
    const std::string where = "effect " + effect + " emitter " + name;
    IEmitter* e = group->AddEmitter(name.c_str());
    if (!e) {
        diag.Fail(where, "the library refused a new emitter");
        return;
    }
    const std::string texture = Attr(node, "texture");
    if (texture.empty())
        diag.Fail(where, "texture is missing");
    e->SetTexture(texture.c_str());
    e->SetMaxParticles(int(UnsignedAttr(diag, node, "max", 100, where)));
    e->SetValue(MDFAXIS_EMITTER_RATE, FloatAttr(diag, node, "rate", 50.0f, where));
    // Mass 1: the speed is the distance a particle covers in a millisecond.
    e->SetValue(MDFAXIS_EMITTER_MASSMIN, 1.0f);
    e->SetValue(MDFAXIS_EMITTER_MASSMAX, 1.0f);
    SetRange(diag, e, node, "life", MDFAXIS_EMITTER_LIFEMIN, MDFAXIS_EMITTER_LIFEMAX, where);
    SetRange(diag, e, node, "speed", MDFAXIS_EMITTER_SPEEDMIN, MDFAXIS_EMITTER_SPEEDMAX, where);
    SetRange(diag, e, node, "angle", MDFAXIS_EMITTER_ANGLEMIN, MDFAXIS_EMITTER_ANGLEMAX, where);
    SetRange(diag, e, node, "size", MDFAXIS_EMITTER_SIZEMIN, MDFAXIS_EMITTER_SIZEMAX, where);
    SetRange(diag, e, node, "spin", MDFAXIS_EMITTER_SPINMIN, MDFAXIS_EMITTER_SPINMAX, where);
    if (HasAttr(node, "direction")) {
        const std::vector<float> d = Floats(diag, Attr(node, "direction"), where + " direction", 3);
        // The size check guards the indexing below: a list of any other length is not used.
        if (d.size() == 3) {
            const flume::D3DXVECTOR3 direction(d[0], d[1], d[2]);
            e->SetCone(&direction);
        }
    }
    // White is the starting colour unless "color" replaces it, which is why "color" is read before
    // "to". With to="1 0.5 0" alone, green runs from 1 to 0.5 and blue from 1 to 0.
    float from[3] = {1, 1, 1};
    if (HasAttr(node, "color")) {
        const std::vector<float> c = Floats(diag, Attr(node, "color"), where + " color", 3);
        if (c.size() == 3) {
            from[0] = c[0], from[1] = c[1], from[2] = c[2];
            e->ColorSetLeftValue(c[0], c[1], c[2]);
        }
    }
    if (HasAttr(node, "to")) {
        const std::vector<float> c = Floats(diag, Attr(node, "to"), where + " to", 3);
        if (c.size() == 3) {
            AgeCurve(e, MDFAXIS_PARTICLE_RED, from[0], c[0]);
            AgeCurve(e, MDFAXIS_PARTICLE_GREEN, from[1], c[1]);
            AgeCurve(e, MDFAXIS_PARTICLE_BLUE, from[2], c[2]);
        }
    }
    if (BoolAttr(node, "fade"))
        AgeCurve(e, MDFAXIS_PARTICLE_ALPHA, 1.0f, 0.0f);
    // The factor starts at 1, so grow="3" ends at three times the size and grow="0.5" at half.
    if (HasAttr(node, "grow"))
        AgeCurve(e, MDFAXIS_PARTICLE_SIZE, 1.0f, FloatAttr(diag, node, "grow", 1.0f, where));
    if (BoolAttr(node, "additive"))
        e->AddFlag(EMITTERFLAGS_ADDITIVE);
    e->CorrectModifiers(true);
}

// Builds one group, saves it and deletes it again; true means the file was saved. `diag` is shared
// by all effects, so after one failure the later effects are still built and checked but not
// saved, while files saved earlier stay on disk.
bool WriteEffect(cDiag& diag, const cXmlNode& node, const std::string& outDir, std::vector<std::string>& textures)
{
    const std::string name = Attr(node, "name");
    if (name.empty()) {
        diag.Fail("effect", "name is missing");
        return false;
    }
    IEmitterGroup* group = Flume_CreateEmitterGroup(name.c_str());
    if (!group) {
        diag.Fail("effect " + name, Flume_GetLastError());
        return false;
    }
    // The default group may come with an emitter; the description lists all.
    while (group->GetEmitterCount() > 0)
        group->DeleteEmitter(group->GetEmitter(0));
    group->SetTimeLineLen(int(UnsignedAttr(diag, node, "timeline", 1000, "effect " + name)));
    group->SetLoop(BoolAttr(node, "loop"));
    for (const cXmlNode* emitter : Children(node, "emitter")) {
        Emitter(diag, group, *emitter, name);
        // Collected even when the emitter had errors, so the warning about missing textures covers
        // the whole description.
        textures.push_back(GetXmlAttributeText(emitter, "texture", std::string()));
    }
    const std::string path = outDir + "/" + name + ".bin";
    // Saving is not tried once anything has failed, and only a positive result counts as saved.
    const bool saved = !diag.Failed() && group->SaveToFile(path.c_str()) > 0;
    // Adds the write error only when saving was really tried, so an earlier problem is not
    // followed by a misleading one about the file.
    if (!diag.Failed() && !saved)
        diag.Fail(path, "cannot be written");
    Flume_DeleteEmitterGroup(group);
    return saved;
}

} // namespace

// Checks the text, parses it and starts the library before the output folder is created, so a
// malformed description leaves no empty folder behind. Returns 2 for wrong usage, 1 for any
// failure and 0 when all effects were written.
int RunFlumeWrite(int argc, char** argv)
{
    if (argc == 1 && std::string(argv[0]) == "--help") {
        std::fputs(kFlumeWriteHelp, stdout);
        return 0;
    }
    // The same help text goes to standard error here, since it was not asked for, and the exit
    // code differs.
    if (argc != 2) {
        std::fputs(kFlumeWriteHelp, stderr);
        return 2;
    }
    cMemoryStream bytes;
    if (!ReadFileToStream(argv[0], nullptr, bytes)) {
        std::fprintf(stderr, "cftool flume write: cannot open '%s'\n", argv[0]);
        return 1;
    }
    const std::string text(bytes.GetData() ? bytes.GetData() : "", bytes.GetSize());
    if (!cftool::IsWholeXml("flume write", argv[0], text))
        return 1;
    cXmlDocument document;
    std::string error;
    // Two failures share this branch: an empty `error` means that the parser gave no message, and
    // the root element is then named as the cause.
    if (!ParseDescriptionText(text, document, &error) || document.root.name.GetString() != "particles") {
        std::fprintf(stderr, "cftool flume write: %s: %s\n", argv[0],
                     error.empty() ? "the root element is not <particles>" : error.c_str());
        return 1;
    }
    if (!InitFlume()) {
        std::fprintf(stderr, "cftool flume write: %s\n", Flume_GetLastError());
        return 1;
    }
    // The library saves a group itself, so the folder is made here, as the
    // other writers make theirs.
    if (!FolderExists(argv[1]))
        CreateFolderTree(argv[1]);
    cDiag diag;
    // Counts saved files, not <effect> elements.
    int written = 0;
    std::vector<std::string> textures;
    for (const cXmlNode* effect : Children(document.root, "effect"))
        if (WriteEffect(diag, *effect, argv[1], textures))
            ++written;
    // WarnMissingTextures expects an output file and strips the last part of the path first. The
    // added "/x" is that part, so for "out/fx" the search for the content begins at "out/fx"
    // itself and not at "out".
    WarnMissingTextures("flume write", std::string(argv[1]) + "/x", textures);
    Flume_Release();
    // One failed effect makes the whole command fail, even if others were saved before it; the
    // count is printed only when nothing failed.
    if (diag.Failed()) {
        std::fprintf(stderr, "cftool flume write: %s: %s\n", argv[0], diag.Error().c_str());
        return 1;
    }
    std::printf("%d effects written to %s\n", written, argv[1]);
    return 0;
}

} // namespace cftool
