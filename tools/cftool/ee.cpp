// cftool ee DESC.xml OUT.ee: builds an engine particle-effect file from an
// XML description. `cftool ee --help` prints the description format.
#include "basic/source/win32/memory_stream.h"
#include "basic/source/win32/stream_files.h"
#include "graphics/source/directx/particles_builder.h"
#include "graphics/source/directx/particles_file.h"
#include "tools/cftool/command.h"
#include "tools/cftool/output_file.h"
#include "tools/cftool/xml_parse.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr const char* kEeHelp = R"(usage: cftool ee DESC.xml OUT.ee

Builds an engine particle-effect file from an XML description:

<particles>
  <effect name="sparks" [play="name to play it by"] [delay="seconds"]>
    <emitter [shape="0 point A | 1 ring | 2, 3 box from A to B"] [a="x y z"]
             [b="x y z"] [angle="degrees"]>
      <layer [samples="10"] [duration="1"] [loop="true"] [shared_random="true"]
             [blend="0 keep | 1 additive | 2-4 off"] [life="min max"]
             [rect="uA vA uB vB"] [texture="name"] [effect="geffect name"]>
        <emission sample="0" min="5" max="8"/>      particles per sample span
        <velocity_x sample min max/>  also velocity_y, velocity_z, size, spin
        <alpha sample value/>
        <color sample value="r g b [a]"/>
      </layer>
    </emitter>
  </effect>
</particles>

A ring spawns at a radius between b.y and b.x and an angle between b.z and
"angle" degrees. A layer's particle tables hold "samples" entries (1 to 4096)
over its lifetime; keys are sorted by sample. A layer of duration 0 spawns
one burst. The play name defaults to the effect's name; the effect plays
when it is played by that name.
)";

// Reads the description, checks it, builds the effects and serialises them into memory before the
// output path is touched, so a description that is refused leaves an existing output file as it
// was. Returns 2 for wrong usage, 1 for a failure and 0 on success.
int RunEe(int argc, char** argv)
{
    // Has to come before the count check, which would turn a lone --help away as wrong usage.
    if (argc == 1 && (std::strcmp(argv[0], "--help") == 0 || std::strcmp(argv[0], "-h") == 0)) {
        std::fputs(kEeHelp, stdout);
        return 0;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: cftool ee DESC.xml OUT.ee (--help for the format)\n");
        return 2;
    }
    cMemoryStream bytes;
    if (!ReadFileToStream(argv[0], nullptr, bytes)) {
        std::fprintf(stderr, "cftool ee: cannot open '%s'\n", argv[0]);
        return 1;
    }
    // A std::string must not be built from a null pointer, so missing data is replaced by an empty
    // literal. Passing the size keeps any zero bytes in the text instead of ending it at the first
    // one.
    const std::string text(bytes.GetData() ? bytes.GetData() : "", bytes.GetSize());
    if (!cftool::IsWholeXml("ee", argv[0], text))
        return 1;
    std::vector<cParticleEffectDesc> effects;
    std::string error;
    if (!BuildParticleEffectsFromXmlText(text, effects, &error)) {
        std::fprintf(stderr, "cftool ee: %s: %s\n", argv[0], error.c_str());
        return 1;
    }
    // The whole file is assembled here first; its size is also what the closing message reports.
    cMemoryStream out;
    WriteParticleEffects(out, effects);
    if (!cftool::WriteOutputFile(argv[1], out)) {
        std::fprintf(stderr, "cftool ee: writing %s failed\n", argv[1]);
        return 1;
    }
    std::printf("%s: %zu effects, %u bytes\n", argv[1], effects.size(), out.GetSize());
    return 0;
}

// Constructing this object at program start hands the name, the argument summary, the description
// and the function to the registrar; nothing else in this file refers to RunEe.
cftool::Registrar gEe{{"ee", "DESC.xml OUT.ee", "builds an engine particle-effect file (--help: format)", &RunEe}};

} // namespace
