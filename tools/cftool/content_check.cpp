// cftool refs FOLDER_OR_PACK: checks that what the content names exists:
// the object kinds and model, motion and collision items of every scene
// description, the text keys of "text_id" and of the hidden objects (those
// with an "ispy" weight), the textures of every model,
// and the fonts, cursor set and text tables of the game configuration.
// A build skips unknown object kinds and missing references silently, so
// this is where a typing slip in a description shows. XML comment ends the
// reader does not take as ends are warned about. Problems and warnings are
// printed one a line, then one line of totals.
#include <cstdio>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "basic/source/name_path.h"
#include "basic/source/win32/memory_stream.h"
#include "basic/source/win32/text_helpers.h"
#include "basic/source/xml/xml_document.h"
#include "basic/source/xml/xml_node.h"
#include "game_scene/source/resource_scene.h"
#include "game_scene/source/scene_description.h"
#include "graphics/source/default/font_resource.h"
#include "graphics/source/directx/gscene_resource.h"
#include "resource_man/source/data_accessor_resource.h"
#include "resource_man/source/resource_handle.h"
#include "resource_man/source/resource_manager.h"
#include "resource_man/source/resources_container.h"
#include "resource_man/source/texts_resource.h"
#include "resource_man/source/xml_resource.h"
#include "tools/cftool/command.h"
#include "platform/os/path.h"
#include "resource_man/source/data_accessor.h"
#include "tools/cftool/content_path.h"
#include "tools/cftool/xml_comment_check.h"

namespace {

// The object kinds of the engine and of the game: the scene service's and
// the game's factories register these, whether or not this build has them
// all yet.
const std::set<std::string> kObjectKinds = {
    "object",   "button",   "button_text", "button_check", "button_anim", "button_menu", "button_radio",
    "geometry", "camera",   "editbox",     "rotation",     "particles",   "slider",      "text",
    "clip_rect", "econtrol", "zoomer",     "movie_player", "inventory",   "linerender",  "button_ex"};

class cChecker {
public:
    explicit cChecker(const cResourcesContainer& container)
    {
        for (const auto& resource : container.GetResources()) {
            const cNameId type = resource->GetTypeKey();
            if (type == GetTextsTypeKey()) {
                cResourceHandle<cTextsResource> texts(resource->GetName());
                if (texts)
                    for (const cTextItem& item : texts->GetItems())
                        mTextKeys.insert(cTextKey{item.chapter, item.section, item.item}.ToString());
            }
        }
        for (const auto& resource : container.GetResources()) {
            CheckXmlText(*resource);
            if (resource->GetTypeKey() == GetResourceSceneTypeKey())
                CheckScene(resource->GetName());
            else if (resource->GetTypeKey() == GetGSceneTypeKey())
                CheckModelTextures(resource->GetName());
        }
        CheckConfig();
    }

    int Problems() const { return mProblems; }
    int Warnings() const { return mWarnings; }
    size_t Files() const { return mFiles.size(); }

private:
    void Report(const std::string& where, const std::string& what)
    {
        std::printf("%s: %s\n", where.c_str(), what.c_str());
        ++mProblems;
    }

    // Every file (a pack entry counts as one) whose bytes are XML text.
    void CheckXmlText(cResource& resource)
    {
        cDataAccessor* accessor = resource.GetAccessor();
        const auto* file = dynamic_cast<const cFileDataAccessor*>(accessor);
        const std::string where = file ? platform::TranslatePath(file->GetPath()) : resource.GetName().GetString();
        if (!mFiles.insert(where).second || !accessor)
            return;
        cMemoryStream bytes;
        {
            cScopedLock lock(accessor->GetLock());
            accessor->CopyTo(bytes);
        }
        const std::string_view text(bytes.GetData(), bytes.GetSize());
        const size_t first = text.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
        if (first == std::string_view::npos || text[first] != '<')
            return;
        for (const int line : cftool::FindGluedCommentEnds(text.data(), text.size())) {
            std::printf("%s\n", cftool::GluedCommentWarning(where, line).c_str());
            ++mWarnings;
        }
    }

    void CheckScene(cNameId name)
    {
        cResourceHandle<cResourceScene> scene(name);
        if (!scene || !scene->GetRoot()) {
            Report(name.GetString(), "the scene description does not load");
            return;
        }
        for (const cSceneDescription& child : scene->GetRoot()->children)
            CheckRecord(child, name.GetString());
    }

    void CheckRecord(const cSceneDescription& record, const std::string& parentPath)
    {
        const std::string path = parentPath + "\\" + (record.name.IsValid() ? record.name.GetString() : "?");
        if (!kObjectKinds.count(record.type.GetString()))
            Report(path, "no object kind '" + record.type.GetString() + "'");
        for (const cSceneReference& reference : record.references)
            CheckReference(path, reference);
        for (const cSceneProperty& property : record.properties) {
            // A hidden object shows on the search panel by the text of its name.
            cTextKey key;
            if (property.name.GetString() == "text_id")
                key.Parse(property.text);
            else if (property.name.GetString() == "ispy" && !property.text.empty())
                key = cTextKey(cNameId("ispy"), cNameId("ispy"), record.name);
            else
                continue;
            if (!mTextKeys.count(key.ToString()))
                Report(path, "no text '" + key.ToString() + "'");
        }
        for (const cSceneDescription& child : record.children)
            CheckRecord(child, path);
    }

    void CheckReference(const std::string& path, const cSceneReference& reference)
    {
        const std::string property = reference.property.GetString();
        const std::string target = reference.resource.GetString() + "." + reference.item.GetString();
        cResourceHandle<cGSceneResource> model(reference.resource);
        if (!model || !model->GetScene()) {
            Report(path, property + " '" + target + "': no model '" + reference.resource.GetString() + "'");
            return;
        }
        const cGScene& scene = *model->GetScene();
        bool found = false;
        if (property == "motion")
            found = scene.FindMotion(reference.item) != nullptr;
        else if (property == "collision")
            found = scene.FindCollision(reference.item) || scene.FindItem(reference.item);
        else
            found = scene.FindItem(reference.item) != nullptr;
        if (!found)
            Report(path, property + " '" + target + "': the model has no such " +
                             (property == "motion" ? "motion" : "item"));
    }

    void CheckModelTextures(cNameId name)
    {
        cResourceHandle<cGSceneResource> model(name);
        if (!model || !model->GetScene()) {
            Report(name.GetString(), "the model does not load");
            return;
        }
        const cGScene& scene = *model->GetScene();
        const std::vector<uint32_t>& textures = scene.GetData().textures;
        for (uint32_t entry = 0; entry < scene.GetTextureCount() && entry < textures.size(); ++entry)
            if (!scene.GetTexture(entry))
                Report(name.GetString(), "no texture '" + scene.GetName(textures[entry]).GetString() + "'");
    }

    // The configuration as the game application base reads it.
    void CheckConfig()
    {
        cResourceHandle<cXmlResource> config("config");
        if (!config || !config->GetDocument()) {
            Report("config", "no game configuration");
            return;
        }
        const cXmlNode& root = config->GetDocument()->root;
        for (const cXmlNode* element = root.firstChild; element; element = element->next) {
            const std::string kind = element->name.GetString();
            for (const cXmlNode* child = element->firstChild; child; child = child->next) {
                const std::string name = Attribute(*child, "name");
                if (kind == "fonts" && !name.empty() && !cFontResource::GetRegistry().Find(cNameId(LowerCase(name))))
                    Report("config fonts", "no font '" + name + "'");
                if (kind == "texts" && !cTextsResource::GetRegistry().Find(cNameId(name)))
                    Report("config texts", "no text table '" + name + "'");
                if (kind == "cursors")
                    CheckCursor(Attribute(*element, "scene"), *child);
            }
            if (kind == "title" && Attribute(*element, "name").empty())
                Report("config title", "no window title");
        }
    }

    void CheckCursor(const std::string& sceneName, const cXmlNode& cursor)
    {
        const std::string name = Attribute(cursor, "name");
        cResourceHandle<cResourceScene> scene(sceneName.c_str());
        bool drawn = false;
        if (scene && scene->GetRoot())
            for (const cSceneDescription& child : scene->GetRoot()->children)
                drawn = drawn || child.name.GetString() == name;
        if (!drawn)
            Report("config cursors", "cursor '" + name + "' has no object in the scene '" + sceneName + "'");
        // Cursor files are raw data once the cursor service names their
        // extensions; a build without it has no such kind yet.
        const std::string file = Attribute(cursor, "res_id");
        const bool cursorFiles = cResourceManager::Acquire()->FindExtensionType("cur").IsValid();
        if (cursorFiles && !file.empty() && !cDataAccessorResource::GetRegistry().Find(cNameId(file)))
            Report("config cursors", "cursor '" + name + "': no cursor file '" + file + "'");
    }

    static std::string Attribute(const cXmlNode& node, const char* name)
    {
        const cXmlNode* attribute = node.FindAttribute(name);
        return attribute ? attribute->text.str() : std::string();
    }

    std::set<std::string> mTextKeys;
    std::set<std::string> mFiles;
    int mProblems = 0;
    int mWarnings = 0;
};

int RunRefs(int argc, char** argv)
{
    if (argc != 1) {
        std::fprintf(stderr, "usage: cftool refs FOLDER_OR_PACK\n");
        return 2;
    }
    const cResourcesContainer* container = cftool::OpenContent("refs", argv[0]);
    if (!container)
        return 1;
    const cChecker checker(*container);
    const int problems = checker.Problems();
    std::printf("%s: %zu files, %d problem%s", argv[0], checker.Files(), problems, problems == 1 ? "" : "s");
    if (checker.Warnings())
        std::printf(", %d warning%s", checker.Warnings(), checker.Warnings() == 1 ? "" : "s");
    std::printf("\n");
    return problems ? 1 : 0;
}

cftool::Registrar reg{{"refs", "FOLDER_OR_PACK",
                       "checks that the object kinds, models, texts, fonts and cursors the content names exist",
                       &RunRefs}};

} // namespace
