/*
 * Loads one scene description and either prints the object tree built from it or writes it back
 * out in binary form. Both ways share LoadSceneDescription; the binary way then serializes the
 * description directly, without building any objects. The printing way passes it to BuildScene and
 * walks the result from the root down.
 */
#include "basic/source/win32/memory_stream.h"
#include "game_scene/source/scene_flat_form.h"
#include "game_scene/source/scene_object.h"
#include "tools/cftool/command.h"
#include "tools/cftool/output_file.h"
#include "tools/cftool/scene_source.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

const char* NameText(cNameId id)
{
    // A dash stands in for an invalid or empty name, so each printed line keeps the same number of
    // columns.
    const std::string& text = id.GetString();
    return id.IsValid() && !text.empty() ? text.c_str() : "-";
}

void PrintTree(const cSceneObject* object, int depth)
{
    const cVector3 t = object->GetTransform().GetWorldMatrix().GetTranslation();
    // The "%*s" prints an empty string padded to depth * 2, which makes the indent: none for the
    // root, 4 spaces at depth 2. The position is the world one, with the parents' transforms
    // included.
    std::printf("%*s%s %s marker=%s flags=0x%x at %g %g %g\n", depth * 2, "", NameText(object->GetType()),
                NameText(object->GetName()), NameText(object->GetMarker()), object->GetFlags(), double(t.x),
                double(t.y), double(t.z));
    for (const cSceneObject* child : object->GetChildList().GetChildren())
        PrintTree(child, depth + 1);
}

int RunScene(int argc, char** argv)
{
    // argc is tested first, so argv[2] is read only when it exists.
    const bool binary = argc == 4 && std::strcmp(argv[2], "--binary") == 0;
    if (argc != 2 && !binary) {
        std::fprintf(stderr, "usage: cftool scene FOLDER_OR_PACK NAME [--binary OUT]\n");
        return 2;
    }
    cSceneDescription description;
    std::string error;
    if (!cftool::LoadSceneDescription(argv[0], argv[1], description, error)) {
        std::fprintf(stderr, "cftool scene: %s\n", error.c_str());
        return 1;
    }
    if (binary) {
        cMemoryStream bytes;
        WriteSceneBinary(bytes, description);
        if (!cftool::WriteOutputFile(argv[3], bytes)) {
            std::fprintf(stderr, "cftool scene: writing %s failed\n", argv[3]);
            return 1;
        }
        std::printf("%s: %u bytes\n", argv[3], bytes.GetSize());
        return 0;
    }
    PrintTree(cftool::BuildScene(argv[1], description), 0);
    return 0;
}

cftool::Registrar gScene{{"scene", "FOLDER_OR_PACK NAME [--binary OUT]",
                          "builds scene description NAME and prints its objects, or writes its binary form",
                          &RunScene}};

} // namespace
