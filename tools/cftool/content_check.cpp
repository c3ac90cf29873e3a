// cftool check FOLDER_OR_PACK (also "refs"): the one step before playing.
// It reads what the game would read and reports every problem as
// "file:line: what" on the standard error: XML that does not parse (with
// its position), comment ends the reader does not take as ends, elements
// and attributes the readers pass over (in XML files loose or packed),
// Lua scripts that do not compile, object kinds, model, motion and
// collision items and textures that do not exist, text keys missing from
// any language pack, a language pack's dialogues beside the game pack's,
// the fonts, cursors and text tables of the game configuration, the
// literal names scripts pass to the game's functions, what the game asks
// for by fixed name, what each script's compiled code uses
// (script_check.h), duplicate names, and the pictures, sounds and movies
// that do not decode. A build skips all of these silently, so this is
// where a slip shows. One summary line at the end; exit 1 when there is
// any problem.
#include <algorithm>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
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
#include "flume/include/flume.h"
#include "graphics/source/default/font_resource.h"
#include "graphics/source/directx/gscene_file.h"
#include "graphics/source/directx/gscene_resource.h"
#include "graphics/source/directx/texture_resource.h"
#include "resource_man/source/data_accessor_resource.h"
#include "resource_man/source/resource_handle.h"
#include "resource_man/source/resource_manager.h"
#include "resource_man/source/resources_container.h"
#include "resource_man/source/texts_resource.h"
#include "resource_man/source/xml_resource.h"
#include "script/source/script_resource.h"
#include "sources/minigames/mini_game_registry.h"
#include "tools/cftool/command.h"
#include "platform/os/file.h"
#include "platform/os/path.h"
#include "basic/source/win32/stream_files.h"
#include "resource_man/source/data_accessor.h"
#include "tools/cftool/content_path.h"
#include "tools/cftool/dialogue_check.h"
#include "tools/cftool/flume_command.h"
#include "tools/cftool/log_echo.h"
#include "tools/cftool/media_check.h"
#include "tools/cftool/script_calls.h"
#include "tools/cftool/script_check.h"
#include "tools/cftool/script_uses.h"
#include "tools/cftool/xml_comment_check.h"
#include "tools/cftool/xml_elements.h"
#include "tools/cftool/xml_parse.h"

namespace {

// The attributes the scene reader and the engine's and the game's objects
// read. An attribute outside the list becomes a property nothing reads; one
// a letter or two away from a name here is taken for a slip.
const std::set<std::string> kKnownAttributes = {
    "name",          "marker",        "local",    "color",      "visible",    "enabled",     "model",
    "motion",        "collision",     "sort",     "text",       "text_id",    "font_id",     "font_id_sel",
    "font_id_unsel", "alignment",     "ispy",     "scene",      "object",     "speed",       "max_length",
    "effect",        "alpha",         "angle",    "caps",       "check",      "color_op",    "cur",
    "cursor",        "data",          "id",       "max",        "min",        "numeric",     "radio",
    "ring",          "shader",        "filter",   "vertical",   "render_top", "release_snd", "menu_select",
    "text_color",    "normal_c",      "pushed_c", "selected_c", "disabled_c", "normal_font", "pushed_font",
    "selected_font", "disabled_font", "sound",    "type",       "click_snd",  "select_snd"};

// A name the game's code asks for as it stands, and what it is for.
struct cFixedName {
    // Both pointers are borrowed, so the texts must outlive the record. The tables below use
    // literals; CheckFixedScenes points them at strings it keeps alive itself.
    const char* name;
    const char* use;
};

// The scene descriptions the game builds by name (each minigame's too, by
// its type name).
const cFixedName kFixedScenes[] = {
    {"mainmenu", "the main menu"},
    {"gui", "the in-game interface"},
    {"window_gmenu", "the in-game menu"},
    {"window_diary", "the diary"},
    {"window_options", "the options window"},
    {"window_profile", "the players window"},
    {"window_ok", "the message box"},
    {"window_yn", "the yes-or-no question"},
    {"window_create", "the name entry"},
    {"window_found", "the found-items window"},
    {"movie_player", "the movie's window"},
    {"mg_finish", "the minigames' finish panel"},
    {"ispy_hint_effect", "the hint's marker on the object it points at"},
    {"object_flash_fx", "the flash over a found hidden object"},
    {"freeze_cursor", "the click penalty's frozen cursor"},
};

// The sounds the game's code plays by name (spelt as the code spells them).
const cFixedName kFixedSounds[] = {
    {"freze_screen", "the click penalty's frozen cursor"},
};

// The particle templates the game's code plays by name.
const cFixedName kFixedParticleTemplates[] = {
    {"spark", "the sparks over a location's objects"},
    {"item_light_new", "the found-items window's glow"},
    {"item_flash_new", "the found-items window's flash"},
    {"net_impulse", "the crack-net minigame's impulses"},
    {"break_system", "the crack-net minigame's breaking routes"},
    {"select_fx", "the painting minigame's chosen pot"},
    {"paint_fx", "the painting minigame's painted part"},
};

// True when strtod consumes the whole text: "12" and "1e3" pass, "12px" stops at p and fails, and
// an empty text fails by its own test, because strtod would leave the end at its terminator.
bool IsNumber(const std::string& text)
{
    char* end = nullptr;
    std::strtod(text.c_str(), &end);
    return !text.empty() && end && *end == '\0';
}

// The object kinds of the engine and of the game: the scene service's and
// the game's factories register these, whether or not this build has them
// all yet.
const std::set<std::string> kObjectKinds = {
    "object", "button",       "button_text", "button_check", "button_anim", "button_menu", "button_radio", "geometry",
    "camera", "editbox",      "rotation",    "particles",    "slider",      "text",        "clip_rect",    "econtrol",
    "zoomer", "movie_player", "inventory",   "linerender",   "button_ex",   "billboard",   "trash_manager"};

// A resource list as the command line or the game's folder names it.
struct cContentList {
    // The path as joined from the command line's folder and the entry's name, not yet translated;
    // CheckPackedXml translates it for its messages.
    std::string path;
    // Borrowed, not owned. The checker reads through it during its constructor and keeps no copy
    // of the pointer.
    const cResourcesContainer* container;
};

// Where a description came from: its file and its text, for lines.
struct cSource {
    // The translated path, as it is printed in front of a line number.
    std::string path;
    std::string text;
};

// The constructor does the whole check and the two accessors only give its totals. The early
// passes fill the maps and sets below, and the later ones look names up in them, so the order of
// the calls in the constructor is part of the logic.
class cChecker {
public:
    // The root is used in two forms: the argument as given, joined with backslashes for the
    // platform calls, and mRoot, its translated form, against which ListOf and Shown compare
    // paths.
    cChecker(const std::string& root, const std::vector<cContentList>& lists) : mRoot(platform::TranslatePath(root))
    {
        std::vector<const cResourcesContainer*> containers;
        for (const cContentList& list : lists)
            containers.push_back(list.container);
        // The resources of all lists in one flat vector of borrowed pointers. The media check
        // answers by position in it, so it must not be reordered or extended between the call and
        // the reports.
        std::vector<const cResource*> resources;
        for (const cResourcesContainer* container : containers)
            for (const auto& resource : container->GetResources())
                resources.push_back(resource.get());
        mFiles = resources.size();
        // Without a particles folder the flag stays false, and the checks of template names are
        // skipped instead of reporting each name as missing.
        if (platform::FolderExists(root + "\\particles")) {
            mParticleFolder = true;
            // The pattern matches names ending in .bin, so cutting four characters leaves the
            // template's name: "Spark.bin" becomes "spark".
            for (const platform::FolderEntry& entry : platform::ListFolder(root + "\\particles\\*.bin"))
                mParticles.insert(LowerCase(entry.name.substr(0, entry.name.size() - 4)));
            for (const cFixedName& fixed : kFixedParticleTemplates) {
                Checked("particle template", fixed);
                // The set holds lower-case names and the fixed name is compared as written, so the
                // entries of that table have to be in lower case.
                if (!mParticles.count(fixed.name))
                    Report(platform::TranslatePath(root + "\\particles"),
                           std::string("no particle template '") + fixed.name + "' (" + fixed.name +
                               ".bin), which the game plays by that name for " + fixed.use);
            }
        }
        // Skipped when the argument is a pack file. The walk has to come before the scene and
        // script checks, since it collects the sources that give them line numbers, and the
        // dialogues, functions and scripts they look up.
        if (platform::FolderExists(root))
            WalkFolder(root, 0);
        // The walk reads loose files only, so the XML inside packs is taken here, still before the
        // dialogues and subtitles it may add are checked.
        for (const cContentList& list : lists)
            if (list.container->IsPack())
                CheckPackedXml(list.path, *list.container);
        // The scene, subtitle and script checks below all look text keys up in the tables filled
        // here. With the tables empty, CheckTextKey would loop over nothing and report nothing.
        CollectTextKeys(root, containers);
        // Filled completely before any scene is checked, because a scene can name a sound from any
        // of the lists. The particle and script checks use the same set.
        for (const cResource* resource : resources)
            mResourceNames.insert(resource->GetName().GetString());
        for (const cResource* resource : resources) {
            if (resource->GetTypeKey() == GetResourceSceneTypeKey())
                CheckScene(resource->GetName());
            else if (resource->GetTypeKey() == GetGSceneTypeKey())
                CheckModelTextures(resource->GetName());
        }
        // Needs the complete set of resource names, which is where it looks for the textures.
        if (mParticleFolder)
            CheckParticleTextures(root);
        // The result is read by the index of the resource, with an empty text for one without a
        // problem, which ReportMedia passes over.
        const std::vector<std::string> media = cftool::MediaProblems(resources);
        for (size_t i = 0; i < resources.size(); ++i)
            ReportMedia(*resources[i], media[i]);
        CheckConfig();
        CheckFixedScenes(root, resources);
        CheckFixedSounds(root, resources);
        CheckDialogueSpeakers();
        CheckLanguageDialogues();
        // These keys were gathered while the files were read, before any language pack's texts
        // were known, so they wait until now to be looked up.
        for (const cSubtitleKey& subtitle : mSubtitleKeys) {
            cTextKey key;
            key.Parse(subtitle.key);
            CheckTextKey(subtitle.path, subtitle.line, key, "subtitle: ");
        }
        // Runs after the whole walk, because a handler in one script may name a function in a
        // script that was read later.
        CheckScriptNames();
        CheckScriptUses();
    }

    int Problems() const { return mProblems; }
    // A loose folder is counted by both the lists and the walk, so the two are not added. For a
    // pack file the walk finds nothing and the resource count stands; in a folder of packs the
    // resources usually outnumber the files.
    size_t Files() const { return std::max(mFiles, mFileCount); }

private:
    // The way problems are printed and counted, apart from Lua's own compile errors. A line of 0
    // means that the place is not known, and the number is then left out of the message.
    void Report(const std::string& where, int line, const std::string& what)
    {
        if (line > 0)
            std::fprintf(stderr, "%s:%d: %s\n", where.c_str(), line, what.c_str());
        else
            std::fprintf(stderr, "%s: %s\n", where.c_str(), what.c_str());
        // One count for each printed problem; the exit code rests on this total.
        ++mProblems;
    }
    // For problems that belong to a file or a folder as a whole.
    void Report(const std::string& where, const std::string& what) { Report(where, 0, what); }

    // Every file of the tree, as the resource lists read them; the engine's
    // own log files are no content.
    void WalkFolder(const std::string& folder, int depth)
    {
        // The root is depth 0. The limit ends the recursion even where a link makes a folder
        // contain itself.
        if (depth > 64)
            return;
        int error = 0;
        // An unreadable folder would otherwise look like an empty one, so the error is asked for
        // and reported as a problem.
        const std::vector<platform::FolderEntry> entries = platform::ListFolder(folder + "\\*", &error);
        if (error) {
            char text[128];
            Report(platform::TranslatePath(folder), std::string("the folder cannot be read (") +
                                                        platform::ErrorText(error, text, sizeof text) +
                                                        "): nothing in it is checked, and the game leaves it out");
        }
        for (const platform::FolderEntry& entry : entries) {
            const std::string path = folder + "\\" + entry.name;
            if (entry.isFolder) {
                // The names are compared exactly as spelt. Going into a packed copy would meet the
                // same content a second time.
                if (entry.name != ".svn" && entry.name != "packed")
                    WalkFolder(path, depth + 1);
                continue;
            }
            // Lower case from here on, so "Dialog.XML" is recognised by its extension like
            // "dialog.xml".
            const std::string name = LowerCase(entry.name);
            if (name == "log.txt" || name == "add_log.txt")
                continue;
            // Counted before the extension is looked at, so pictures and sounds add to the total
            // although this walk does not open them.
            ++mFileCount;
            const size_t dot = name.rfind('.');
            // The text after the last dot: "a.b.xml" gives "xml". A name without a dot gives an
            // empty extension and matches no branch.
            const std::string extension = dot == std::string::npos ? std::string() : name.substr(dot + 1);
            if (extension == "xml" || extension == "resource")
                CheckXmlFile(platform::TranslatePath(path), extension == "resource");
            else if (extension == "lua")
                CheckLuaFile(platform::TranslatePath(path));
        }
    }

    // Reads a loose file and hands its bytes to CheckXml, which packed XML goes through too, so
    // that both forms get the same reports. The flag tells a .resource description from a plain
    // XML file.
    void CheckXmlFile(const std::string& path, bool description)
    {
        cMemoryStream bytes;
        if (!ReadFileToStream(path.c_str(), nullptr, bytes)) {
            Report(path, "cannot be read");
            return;
        }
        CheckXml(path, bytes, description);
    }

    // A pack holds each XML file (the configuration, the dialogues, the
    // subtitles) as its bytes, which the game reads by the file's base
    // name as it reads a loose one; descriptions are packed already read.
    // The pack keeps no folders, so each is named as its base name's file
    // in the pack.
    void CheckPackedXml(const std::string& pack, const cResourcesContainer& container)
    {
        for (const auto& resource : container.GetResources()) {
            if (resource->GetTypeKey() != GetXmlTypeKey())
                continue;
            // A made-up path in the form of a loose one: the resource "config" in a pack becomes
            // PACK/config.xml. LocationOf then gives back "config", which CheckXml needs to
            // recognise the file's kind.
            const std::string path = platform::TranslatePath(pack) + "/" + resource->GetName().GetString() + ".xml";
            // An empty one is reported as a loose empty file is.
            cMemoryStream bytes;
            if (!resource->GetAccessor()) {
                Report(path, "cannot be read from the pack");
                continue;
            }
            resource->GetAccessor()->CopyTo(bytes);
            CheckXml(path, bytes, false);
        }
    }

    // Works in stages: tests on the raw text, then parsing, then tests on the parsed tree. A file
    // that does not parse gets its error placed as exactly as possible and goes no further; one
    // that does is handled as a plain game file or as a resource description.
    void CheckXml(const std::string& path, cMemoryStream& bytes, bool description)
    {
        // A copy of the whole text, kept beside the parsed tree because the line numbers in the
        // reports are worked out from it.
        const std::string text(bytes.GetData(), bytes.GetSize());
        for (const int line : cftool::FindGluedCommentEnds(text.data(), text.size()))
            Report(path, line,
                   "no space before the comment's end \"-->\": the comment runs on to the next one's end, and "
                   "what lies between is dropped");
        // Also runs on the raw text, so its finding is printed even when the parser refuses the
        // file just below.
        for (const cftool::cXmlProblem& problem : cftool::UnquotedValues(text))
            Report(path, problem.line, problem.what);
        cXmlDocument document;
        std::string error;
        if (!cftool::ParseXmlAt(bytes, document, error)) {
            const size_t colon = error.find(':');
            // The error text begins with "line:column". For "12:7: ..." atoi stops at the first
            // colon and gives 12, and the second call starts after it and gives 7.
            const int line = std::atoi(error.c_str());
            const int column = std::atoi(error.c_str() + colon + 1);
            size_t stop = 0;
            for (int row = 1; row < line && stop < text.size(); ++row) {
                const size_t end = text.find('\n', stop);
                stop = end == std::string::npos ? text.size() : end + 1;
            }
            stop = std::min(text.size(), stop + size_t(std::max(column - 1, 0)));
            // A phrase of the parser's own message for a wrong end tag. The branch depends on this
            // exact wording; with any other wording the general report further down is used.
            constexpr std::string_view kUnclosed = "Looking for name ";
            const size_t unclosed = error.find(kUnclosed);
            if (unclosed != std::string::npos) {
                // An end tag that is not the open element's: that element
                // is the one left open.
                const std::string name =
                    error.substr(unclosed + kUnclosed.size(),
                                 error.find(' ', unclosed + kUnclosed.size()) - unclosed - kUnclosed.size());
                // The last end tag that starts at or before the place where the reader stopped.
                // There may be none, so each use below tests for npos first.
                const size_t tag = text.rfind("</", stop);
                const size_t tagEnd = tag == std::string::npos ? tag : text.find_first_of("> \t\r\n", tag);
                // The tag is cut before its closing bracket or white space and the bracket is put
                // back, so "</item >" is shown as "</item>".
                const std::string found =
                    tag == std::string::npos ? std::string() : text.substr(tag, tagEnd - tag) + ">";
                // Searched up to the wrong end tag, not past it, so that the element still open at
                // that point is found. A result of 0 means none was found, and the reader's own
                // line is printed instead.
                const int openLine = cftool::OpenElementLine(text, tag == std::string::npos ? stop : tag);
                Report(path, openLine ? openLine : line,
                       "XML error: <" + name + "> is not closed (the reader meets " +
                           (found.empty() ? std::string("another end tag") : found) + " at line " +
                           std::to_string(line) + ", column " + std::to_string(column) + "), and the file is left out");
                return;
            }
            // The reader stops at the token after a slip inside a tag: the
            // tag's own line is where the slip is.
            const size_t closed = stop ? text.rfind('>', stop - 1) : std::string::npos;
            const size_t tag = text.find('<', closed == std::string::npos ? 0 : closed + 1);
            // When no tag starts between the last closed one and the stop, the slip is not inside
            // a tag, and the reader's line is kept.
            const int tagLine = tag == std::string::npos || tag > stop
                                    ? line
                                    : int(std::count(text.begin(), text.begin() + long(tag), '\n')) + 1;
            // Names end only at a space, so "<geometry" with a tab or a
            // line break after it reads on into the next attribute.
            std::string hint;
            if (tag != std::string::npos && tag <= stop) {
                // The end of the name by ordinary XML rules. The hint is given when that end is a
                // tab or a line break and at least one letter stands before it.
                const size_t nameEnd = text.find_first_of(" \t\r\n/>=\"", tag + 1);
                if (nameEnd != std::string::npos && nameEnd > tag + 1 && std::strchr("\t\r\n", text[nameEnd]))
                    hint = ": a tab or line break right after <" + text.substr(tag + 1, nameEnd - tag - 1) +
                           " is read as part of its name; put a space there";
            }
            // The error text after the first colon starts with the column, so it can follow the
            // word "column" directly and brings the parser's explanation with it.
            if (tagLine != line)
                Report(path, tagLine,
                       "XML error in the tag that starts here (the reader stops at line " + std::to_string(line) +
                           ", column " + error.substr(colon + 1) + ")" + hint);
            else
                Report(path, line, "XML error at column " + error.substr(colon + 1) + hint);
            return;
        }
        // The parser accepts a text without any element, such as one with nothing but a comment,
        // so this is tested apart from its errors.
        if (!document.root.name.IsValid()) {
            Report(path, "no XML element");
            return;
        }
        // The parser can succeed although an element is still open at the end, so the raw text is
        // scanned for one. There is no return here: what was parsed is still checked.
        if (const cftool::cOpenElement open = cftool::InnermostOpenElement(text, text.size()); open.line)
            Report(path, open.line,
                   "XML error: <" + open.name +
                       "> is not closed before the file ends: the file is cut short, or its end tag is missing");
        if (!description) {
            // A plain XML file is the resource of its lower-case base name.
            cftool::cGameFile kind;
            // The kind follows from the base name alone, whatever folder the file lies in. A name
            // that is not one of the game's files has had its XML checked and needs nothing more.
            if (cftool::GameFileOf(LocationOf(path), kind)) {
                CheckGameFile(path, kind, document.root, text);
                if (kind == cftool::cGameFile::kDialog) {
                    // Kept with its text, because the speakers can be looked up only later, line
                    // by line.
                    mDialogs.push_back(cSource{path, text});
                    CollectDialogues(path, document.root, text);
                } else if (kind == cftool::cGameFile::kSubtitles)
                    CollectSubtitleKeys(path, document.root, text);
            }
            return;
        }
        // The resource element may be the root itself or a direct child of it; deeper ones are not
        // looked for.
        const cXmlNode* element =
            document.root.name == kNameResource ? &document.root : document.root.FindChild(kNameResource);
        const cXmlNode* name = element ? element->FindAttribute(kNameName) : nullptr;
        if (!element || !name) {
            Report(path, 1, "no <resource name=\"...\" type=\"...\"> element: the game leaves the file out");
            return;
        }
        // Lower case, so that a description named "Gui" agrees with the file gui.resource and with
        // the later lookups by lower-case name.
        const std::string resourceName = LowerCase(name->text.str());
        const std::string type = GetXmlAttributeText(element, kNameType, "");
        {
            // The tree's nodes are matched to lines by walking the start tags of the text beside
            // it. Next moves forward, so its calls have to follow the order in which the elements
            // are written.
            cftool::cStartTags tags(text);
            const int line = tags.Next(element->name.GetString());
            // The game knows a description by its name, never by its file.
            if (resourceName != LocationOf(path))
                Report(path, line,
                       "the description is named '" + name->text.str() + "', not '" + LocationOf(path) +
                           "' as its file: the game knows it by '" + resourceName + "'");
            // emplace leaves an existing entry alone, so of several files with one description
            // name the first one read gives the line numbers.
            mSources.emplace(resourceName, cSource{path, text});
            // The language pack is part of the key, so the same description in two language packs
            // is no duplicate. Files outside the language packs share an empty prefix and do
            // clash: "gui" in two such lists makes the key "/gui" twice.
            const auto [first, fresh] = mDescriptionPaths.emplace(LanguagePackOf(path) + "/" + resourceName, path);
            if (!fresh)
                Report(path, line,
                       "a second description '" + resourceName + "' (the first is " + first->second +
                           "): the game keeps one of them");
        }
        // A description without a type is looked up under "default", so it is judged like the
        // others and not refused for the missing attribute.
        if (!cResourceManager::Acquire()->FindCreator(cNameId(type.empty() ? "default" : type))) {
            // The resource lists leave a description of an unknown kind out.
            std::string near;
            // The test for an empty hint keeps the first close match, so the message suggests one
            // name at most.
            for (const char* known : {"resource_scene", "texts"})
                if (near.empty() && cftool::NearlyEqual(type, known))
                    near = std::string(" (did you mean '") + known + "'?)";
            // A new walker starts from the top of the text again, so it finds the resource element
            // whatever was read before.
            cftool::cStartTags tags(text);
            Report(path, tags.Next(element->name.GetString()),
                   "no resource kind '" + type + "'" + near + ": the game leaves the file out");
            return;
        }
        if (type == "texts") {
            CheckGameFile(path, cftool::cGameFile::kTexts, *element, text);
            CheckTextDuplicates(path, *element, text);
        } else if (type == "resource_scene") {
            // The walker is moved past the resource element first, so that the next tag it gives
            // belongs to the first child. CheckElement then keeps it level with the tree.
            cftool::cStartTags tags(text);
            tags.Next("resource");
            for (const cXmlNode* child = element->firstChild; child; child = child->next)
                CheckElement(*child, path, tags);
        }
    }

    // Prints what the library's check of this kind of file finds; the given element is the one
    // whose children hold the content.
    void CheckGameFile(const std::string& path, cftool::cGameFile kind, const cXmlNode& top, const std::string& text)
    {
        for (const cftool::cXmlProblem& problem : cftool::CheckGameFile(kind, top, text))
            Report(path, problem.line, problem.what);
    }

    // A key written twice shows one of its texts; the other is lost.
    void CheckTextDuplicates(const std::string& path, const cXmlNode& top, const std::string& text)
    {
        cftool::cStartTags tags(text);
        tags.Next(top.name.GetString());
        // One map for the whole file, so a chapter that is split into two elements is still
        // compared with itself.
        std::map<std::string, int> keys; // key -> its first line
        for (const cXmlNode* chapter = top.firstChild; chapter; chapter = chapter->next) {
            // Nodes without a valid name are no elements. Asking the walker for them would put it
            // out of step with the tree.
            if (!chapter->name.IsValid())
                continue;
            // The line is not needed here, but the call is: it moves the walker past the chapter's
            // tag, so that an item is not matched too early.
            tags.Next(chapter->name.GetString());
            for (const cXmlNode* section = chapter->firstChild; section; section = section->next) {
                if (!section->name.IsValid())
                    continue;
                tags.Next(section->name.GetString());
                for (const cXmlNode* item = section->firstChild; item; item = item->next) {
                    if (!item->name.IsValid())
                        continue;
                    const int line = tags.Next(item->name.GetString());
                    // A missing name attribute counts as an empty part of the key, so two items
                    // without names in one section are repeats too.
                    const cTextKey key(cNameId(GetXmlAttributeText(chapter, kNameName, "")),
                                       cNameId(GetXmlAttributeText(section, kNameName, "")),
                                       cNameId(GetXmlAttributeText(item, kNameName, "")));
                    const auto [first, fresh] = keys.emplace(key.ToString(), line);
                    if (!fresh)
                        Report(path, line,
                               "the text '" + key.ToString() + "' is written twice (first at line " +
                                   std::to_string(first->second) + "): one of them is lost");
                }
            }
        }
    }

    // The dialogues of each location, as the dialogue manager reads them.
    void CollectDialogues(const std::string& path, const cXmlNode& root, const std::string& text)
    {
        cftool::cDialogueFile file = cftool::ReadDialogues(root, text);
        for (const cftool::cXmlProblem& repeat : file.repeats)
            Report(path, repeat.line, repeat.what);
        // Gathered by location over all dialogue files, so a script's dialogue counts as present
        // when any of the packs has it.
        for (const cftool::cDialogue& dialogue : file.dialogues)
            mDialogues[dialogue.location].insert(dialogue.name);
        // Moved out last, since the loops above still read it. The language packs' files are
        // compared with the game pack's once all are read.
        mDialogueFiles.emplace(path, std::move(file));
    }

    // A movie's subtitles show the texts of their keys.
    void CollectSubtitleKeys(const std::string& path, const cXmlNode& top, const std::string& text)
    {
        cftool::cStartTags tags(text);
        tags.Next(top.name.GetString());
        for (const cXmlNode* item = top.firstChild; item; item = item->next)
            if (item->name.IsValid()) {
                // Taken for each element, with or without a title, to keep the walker in step with
                // the tree.
                const int line = tags.Next(item->name.GetString());
                // The key is only noted here, because the text tables do not exist yet while files
                // are being read.
                if (const cXmlNode* title = item->FindAttribute("title"))
                    mSubtitleKeys.push_back({path, line, title->text.str()});
            }
    }

    // What the scene reader would take without a word and get wrong.
    void CheckElement(const cXmlNode& element, const std::string& path, cftool::cStartTags& tags)
    {
        if (!element.name.IsValid())
            return;
        const std::string kind = element.name.GetString();
        const int line = tags.Next(kind);
        const cXmlNode* name = element.FindAttribute(kNameName);
        // The start of each message: the object's name, or the kind of the element when it has
        // none.
        const std::string what = "'" + (name ? name->text.str() : kind) + "': ";
        // Clips are no objects, so they are dealt with before the kinds are tested, against their
        // own short list of attributes.
        if (kind == "animation") {
            // A clip's length and loop flag.
            for (const cXmlNode* attribute = element.firstAttribute; attribute; attribute = attribute->next) {
                const std::string key = attribute->name.GetString();
                if (key != "name" && key != "speed" && key != "loop")
                    Report(path, line,
                           what + "<animation>: unknown attribute '" + key +
                               "'; the game reads name, speed, loop here");
            }
            return;
        }
        if (!kObjectKinds.count(kind)) {
            std::string near;
            for (const std::string& known : kObjectKinds)
                if (near.empty() && cftool::NearlyEqual(kind, known))
                    near = " (did you mean '" + known + "'?)";
            Report(path, line, what + "no object kind '" + kind + "'" + near);
        }
        for (const cXmlNode* attribute = element.firstAttribute; attribute; attribute = attribute->next) {
            const std::string key = attribute->name.GetString();
            const std::string value = attribute->text.str();
            // An unknown attribute is reported only when it is close to a known one. Others pass
            // in silence, since a description may carry properties of its own.
            if (!kKnownAttributes.count(key)) {
                for (const std::string& known : kKnownAttributes)
                    if (cftool::NearlyEqual(key, known)) {
                        Report(path, line, what + "unknown attribute '" + key + "' (did you mean '" + known + "'?)");
                        // One suggestion is enough; the set is sorted, so it is the first close
                        // name in alphabetical order.
                        break;
                    }
            } else if (key == "local") {
                size_t numbers = 0;
                // Splits the value at white space and counts the pieces that are numbers. After
                // the last piece the position is npos, which ends the loop. "1 0 0 x" counts 3, so
                // a mistyped number shows as a wrong total.
                for (size_t at = 0; (at = value.find_first_not_of(" \t\r\n", at)) != std::string::npos;) {
                    const size_t end = value.find_first_of(" \t\r\n", at);
                    numbers += IsNumber(value.substr(at, end == std::string::npos ? end : end - at)) ? 1 : 0;
                    at = end;
                }
                // A value with more than twelve numbers is reported as well as one with fewer.
                if (numbers != 12)
                    Report(path, line, what + "'local' holds " + std::to_string(numbers) + " numbers, not 12");
            } else if (key == "effect" && element.name.GetString() == "particles" && mParticleFolder &&
                       !mParticles.count(LowerCase(value))) {
                Report(path, line, what + "no particle template '" + value + "' (no particles/" + value + ".bin)");
            } else if ((key == "ispy" || key == "sort" || key == "font_id") && !IsNumber(value)) {
                Report(path, line, what + "'" + key + "' is a number, not '" + value + "'");
            } else if ((key == "visible" || key == "enabled") && value != "true" && value != "false" && value != "1" &&
                       value != "0") {
                Report(path, line, what + "'" + key + "' is true or false, not '" + value + "'");
            }
        }
        for (const std::string& repeated : cftool::RepeatedAttributes(element))
            Report(path, line, what + repeated);
        // The search panel names what it asks for by the object's name.
        if (!name && element.FindAttribute("ispy"))
            Report(path, line, what + "a hidden object (ispy) without a name: the search asks for it by an empty line");
        // Comes after the element's own tag was taken; starting on the children first would give
        // them the wrong lines.
        for (const cXmlNode* child = element.firstChild; child; child = child->next)
            CheckElement(*child, path, tags);
    }

    // Named with -v, so that an author sees what the game asks for.
    static void Checked(const char* kind, const cFixedName& fixed)
    {
        if (cftool::IsVerbose())
            std::printf("checked: %s '%s' (%s)\n", kind, fixed.name, fixed.use);
    }

    // Only the game's own list holds its configuration and its screens: a
    // language pack, the sounds or a configuration alone are checked
    // without them.
    void CheckFixedScenes(const std::string& root, const std::vector<const cResource*>& resources)
    {
        // Both signs have to be there: a configuration and at least one scene. Without this a
        // partial content would get a report for each fixed name.
        if (!cXmlResource::GetRegistry().Find(cNameId("config")) ||
            std::none_of(resources.begin(), resources.end(),
                         [](const cResource* resource) { return resource->GetTypeKey() == GetResourceSceneTypeKey(); }))
            return;
        std::vector<cFixedName> scenes(std::begin(kFixedScenes), std::end(kFixedScenes));
        // Owns the texts that the records below point at. They are all added before any pointer is
        // taken, because growth of the vector moves the strings and could leave the pointers
        // dangling; that is why there are two loops and not one.
        std::vector<std::string> uses;
        for (const cMiniGameType& type : MiniGameTypes())
            uses.push_back(std::string("the minigame ") + type.name);
        for (size_t i = 0; i < MiniGameTypes().size(); ++i)
            scenes.push_back({MiniGameTypes()[i].name, uses[i].c_str()});
        for (const cFixedName& fixed : scenes) {
            Checked("scene description", fixed);
            // Searched in the registry of scenes, so a resource of another kind with the same name
            // does not count.
            if (!cResourceScene::GetRegistry().Find(cNameId(fixed.name)))
                Report(platform::TranslatePath(root), std::string("no scene description '") + fixed.name +
                                                          "', which the game builds by that name for " + fixed.use);
        }
        // A minigame's panel shows its start text.
        for (size_t i = 0; i < MiniGameTypes().size(); ++i) {
            // A minigame type named "pipes" would need the text with chapter "pipes", section
            // "mg_start" and item "about".
            const cTextKey key(cNameId(MiniGameTypes()[i].name), cNameId("mg_start"), cNameId("about"));
            const std::string name = key.ToString();
            // The record is a temporary that points into the local name, which lives until the end
            // of the loop's body.
            Checked("text", {name.c_str(), uses[i].c_str()});
            CheckTextKey(platform::TranslatePath(root), 0, key, "the start text of " + uses[i] + ": ");
        }
    }

    // Only where the sounds' list is among the content (a game list or a
    // language pack alone holds none).
    void CheckFixedSounds(const std::string& root, const std::vector<const cResource*>& resources)
    {
        const cNameId sound("sound");
        // Decided by the type of the resources, not by the name of a list, so a pack given alone
        // is recognised too.
        if (std::none_of(resources.begin(), resources.end(),
                         [&](const cResource* resource) { return resource->GetTypeKey() == sound; }))
            return;
        for (const cFixedName& fixed : kFixedSounds) {
            Checked("sound", fixed);
            if (!mResourceNames.count(fixed.name))
                Report(platform::TranslatePath(root), std::string("no sound '") + fixed.name +
                                                          "', which the game plays by that name for " + fixed.use);
        }
    }

    // Every speaker of a dialogue line is the scene description of a window.
    void CheckDialogueSpeakers()
    {
        for (const cSource& dialog : mDialogs) {
            // Counted in the loop's header, once for each row, while the body moves the position
            // past the row's line end.
            int line = 1;
            for (size_t at = 0; at < dialog.text.size(); ++line) {
                size_t end = dialog.text.find('\n', at);
                if (end == std::string::npos)
                    end = dialog.text.size();
                const std::string row = dialog.text.substr(at, end - at);
                const size_t tag = row.find("<line ");
                // When the row has no line tag, the search starts at the row's end and finds
                // nothing, so the name of another element is not taken for a speaker.
                const size_t nameAt = row.find("name=\"", tag == std::string::npos ? row.size() : tag);
                if (tag != std::string::npos && nameAt != std::string::npos) {
                    // The 6 is the length of name=" with its quote. In a row starting with <line
                    // name="Guard" the attribute is at 6, the name begins at 12 and the closing
                    // quote at 17, which leaves five letters.
                    const size_t begin = nameAt + 6;
                    const std::string speaker = row.substr(begin, row.find('"', begin) - begin);
                    // Spelling with capitals is allowed in the dialogue; the description is looked
                    // up in lower case.
                    if (!cResourceScene::GetRegistry().Find(cNameId(LowerCase(speaker))))
                        Report(dialog.path, line,
                               "speaker '" + speaker + "' has no window (no scene description '" + LowerCase(speaker) +
                                   "')");
                }
                at = end + 1;
            }
        }
    }

    // A language pack's own dialog.xml is read in place of the game pack's.
    void CheckLanguageDialogues()
    {
        // The reference is the first dialogue file, in the order of the paths, whose list starts
        // with "game_pack". Without one there is nothing to compare with.
        const auto game = std::find_if(mDialogueFiles.begin(), mDialogueFiles.end(),
                                       [&](const auto& file) { return ListOf(file.first).rfind("game_pack", 0) == 0; });
        if (game == mDialogueFiles.end())
            return;
        for (const auto& [path, file] : mDialogueFiles)
            if (!LanguagePackOf(path).empty())
                for (const cftool::cXmlProblem& problem : cftool::CompareDialogues(game->second, game->first, file))
                    Report(path, problem.line, problem.what);
    }

    void CheckLuaFile(const std::string& path)
    {
        cMemoryStream bytes;
        if (!ReadFileToStream(path.c_str(), nullptr, bytes)) {
            Report(path, "cannot be read");
            return;
        }
        cftool::cScriptUses uses;
        std::string error;
        const std::string text(bytes.GetData(), bytes.GetSize());
        // The "@" tells Lua that the chunk's name is a file's name, so its messages start with the
        // path itself and not with a quotation of the source.
        if (!cftool::ReadScriptUses(text, "@" + path, uses, error)) {
            // "path:line: message", as Lua gives it.
            std::fprintf(stderr, "%s\n", error.c_str());
            ++mProblems;
            // Remembered so that CheckFunction does not add a report for each handler that names a
            // function of this script.
            mBrokenScripts.insert(LocationOf(path));
            return;
        }
        // The text is kept for the literal names, which can be judged only once all files are
        // read. The two maps below are keyed by the lower-case base name, by which handlers refer
        // to a script.
        mScripts.push_back(cSource{path, text});
        mScriptFunctions[LocationOf(path)] = cftool::DefinedFunctions(text);
        mScriptUses[LocationOf(path)] = cftool::cScriptFile{path, std::move(uses)};
    }

    // The names a script passes as literals to the game's functions.
    void CheckScriptNames()
    {
        // A close-up's script shows its tooltips as the location's.
        for (const cSource& script : mScripts)
            for (size_t at = script.text.find("loc_sub_loc("); at != std::string::npos;
                 at = script.text.find("loc_sub_loc(", at + 1)) {
                bool closed = false;
                // The 12 is the length of "loc_sub_loc(", so the reading starts at the first
                // argument.
                const std::vector<std::string> args = cftool::LiteralArguments(script.text, at + 12, closed);
                // The second argument is the close-up. A call in kitchen.lua that passes "Drawer"
                // there makes "kitchen" the parent of "drawer". An empty argument names nothing
                // and is passed over.
                if (args.size() >= 2 && !args[1].empty())
                    mZoomParents[LowerCase(args[1])] = LocationOf(script.path);
            }
        for (const cSource& script : mScripts) {
            const std::string location = LocationOf(script.path);
            std::set<std::string> objects;
            cResourceHandle<cResourceScene> scene(location.c_str());
            // Names are gathered from every depth of the scene, since a script's object may be
            // nested in another one.
            if (scene && scene->GetRoot())
                CollectNames(*scene->GetRoot(), objects);
            int number = 1;
            for (size_t at = 0; at < script.text.size(); ++number) {
                size_t end = script.text.find('\n', at);
                if (end == std::string::npos)
                    end = script.text.size();
                std::string line = script.text.substr(at, end - at);
                // Cuts the comment off so that calls in it are not checked. The row itself still
                // counts, so the numbers stay right.
                const size_t comment = line.find("--");
                if (comment != std::string::npos)
                    line.resize(comment);
                // A scene that did not load is passed as null, which means "do not check objects".
                // An empty set would report each of them as missing.
                CheckScriptLine(script.path, number, line, location, scene && scene->GetRoot() ? &objects : nullptr);
                at = end + 1;
            }
        }
    }

    // Looks at all compiled scripts together, so it needs the map complete; the finding brings its
    // own path and line.
    void CheckScriptUses()
    {
        for (const cftool::cScriptProblem& problem : cftool::CheckScriptUses(mScriptUses))
            Report(problem.path, problem.line, problem.what);
    }

    // The language pack a file lies in, "" outside them: the game opens
    // one language pack, beside every other list.
    std::string LanguagePackOf(const std::string& path) const
    {
        const std::string list = ListOf(path);
        // Matches the start of the name, so a list called "lang_pack_en" is its own language pack
        // and "game_pack" gives an empty text.
        return list.rfind("lang_pack", 0) == 0 ? list : std::string();
    }

    // The list of the game's folder a file lies in, "" outside the folder.
    std::string ListOf(const std::string& path) const
    {
        // The path has to be longer than the root and begin with it, which also makes the step
        // past the separator below stay within the text.
        if (path.size() <= mRoot.size() || path.compare(0, mRoot.size(), mRoot) != 0)
            return std::string();
        // With the root "game", the path "game/lang_pack_en/dialog.xml" leaves
        // "lang_pack_en/dialog.xml", and the part up to the first slash is the list. A file
        // directly in the root gives its own name.
        const std::string rest = path.substr(mRoot.size() + 1);
        return rest.substr(0, rest.find('/'));
    }

    // A script is the location's of its lower-case base name.
    static std::string LocationOf(const std::string& path)
    {
        // "scripts/Kitchen.lua" gives "kitchen". Without a slash the name starts at 0, and without
        // a dot the whole name is kept.
        const size_t slash = path.find_last_of('/');
        const std::string name = LowerCase(path.substr(slash == std::string::npos ? 0 : slash + 1));
        return name.substr(0, name.rfind('.'));
    }

    // Adds the names below the record, not the record's own, which for the root is the scene
    // itself.
    static void CollectNames(const cSceneDescription& record, std::set<std::string>& names)
    {
        for (const cSceneDescription& child : record.children) {
            names.insert(child.name.GetString());
            CollectNames(child, names);
        }
    }

    void CheckScriptLine(const std::string& path, int number, const std::string& line, const std::string& location,
                         const std::set<std::string>* objects)
    {
        // One call can give several findings, one for each argument that has a rule. The complete
        // argument list goes along, because some keys are made of neighbouring arguments.
        for (const cftool::cScriptCall& call : cftool::FindLiteralArguments(line))
            CheckScriptName(path, number, *call.rule, call.args, call.index, location, objects);
    }

    // Argument `index` (from 0) of a call; the others where the rule's key
    // is made of several.
    void CheckScriptName(const std::string& path, int number, const cftool::cArgRule& rule,
                         const std::vector<std::string>& args, size_t index, const std::string& location,
                         const std::set<std::string>* objects)
    {
        const std::string& name = args[index];
        const std::string what = std::string(rule.function) + ": ";
        // Builds a text key from its three parts, so that each case below shows only which part
        // comes from where.
        auto key = [](const std::string& chapter, const std::string& section, const std::string& item) {
            return cTextKey(cNameId(chapter), cNameId(section), cNameId(item));
        };
        switch (rule.kind) {
        case cftool::cArgKind::kObject:
            // Compared exactly as spelt, unlike the particles and resources below, which are
            // looked up in lower case.
            if (objects && !objects->count(name))
                Report(path, number, what + "no object '" + name + "' in the location '" + location + "'");
            break;
        case cftool::cArgKind::kParticle:
            if (mParticleFolder && !mParticles.count(LowerCase(name)))
                Report(path, number, what + "no particle template '" + name + "' (no particles/" + name + ".bin)");
            break;
        case cftool::cArgKind::kResource:
            if (!mResourceNames.count(LowerCase(name)))
                Report(path, number, what + "no resource '" + name + "' in the content");
            break;
        case cftool::cArgKind::kTooltip: {
            // Inside a close-up the tooltip's chapter is the parent location; elsewhere it is the
            // script's own location.
            const auto parent = mZoomParents.find(location);
            CheckTextKey(path, number, key(parent == mZoomParents.end() ? location : parent->second, "tooltip", name),
                         what);
            break;
        }
        case cftool::cArgKind::kTask: CheckTextKey(path, number, key("tasks", "tasks", name), what); break;
        case cftool::cArgKind::kItem: {
            // An item may bring its own picture after a "#". For "key#key_gold" the mark is at 3:
            // the text is looked up for "key" and the picture is "key_gold". Without a mark one
            // name serves for both.
            const size_t mark = name.find('#');
            const std::string item = name.substr(0, mark);
            CheckTextKey(path, number, key("inventory", "inventory", item), what);
            const std::string picture = mark == std::string::npos ? item : name.substr(mark + 1);
            const cModelNames* model = Model(cNameId("inventory"));
            // Without an inventory model among the content, as in a language pack alone, the
            // picture is not judged.
            if (model && !model->items.count(picture))
                Report(path, number, what + "no picture 'inventory." + picture + "': the model has no such item");
            break;
        }
        case cftool::cArgKind::kText:
            // The key needs this argument and the next two. If one is absent or empty, the key
            // cannot be known from the script's text and is not checked.
            if (args.size() > index + 2 && !args[index + 1].empty() && !args[index + 2].empty())
                CheckTextKey(path, number, key(name, args[index + 1], args[index + 2]), what);
            break;
        case cftool::cArgKind::kPanelText:
            // The chapter is the script's own location here, so one argument after this one is
            // enough.
            if (args.size() > index + 1 && !args[index + 1].empty())
                CheckTextKey(path, number, key(location, name, args[index + 1]), what);
            break;
        case cftool::cArgKind::kDialogue: {
            const auto parent = mZoomParents.find(location);
            const std::string top = parent == mZoomParents.end() ? location : parent->second;
            const auto dialogues = mDialogues.find(top);
            // Where no dialogue file was read, the name is not judged. Otherwise both an unknown
            // location and an unknown name in a known location are reported.
            if (!mDialogueFiles.empty() && (dialogues == mDialogues.end() || !dialogues->second.count(name)))
                Report(path, number, what + "no dialogue '" + name + "' of the location '" + top + "' in dialog.xml");
            break;
        }
        case cftool::cArgKind::kHandler: {
            // Splits at the first dot: "Kitchen.OnOpen" becomes the script "kitchen" and the
            // function "OnOpen". The function keeps its case, because Lua tells names apart by it.
            const size_t dot = name.find('.');
            if (dot == std::string::npos) {
                Report(path, number, what + "the handler '" + name + "' is not LOCATION.FUNCTION");
                break;
            }
            CheckFunction(path, number, what, LowerCase(name.substr(0, dot)), name.substr(dot + 1));
            break;
        }
        case cftool::cArgKind::kFunction: CheckFunction(path, number, what, location, name); break;
        }
    }

    // Tells a missing script from a missing function in an existing one, so that the message
    // points at the right file.
    void CheckFunction(const std::string& path, int number, const std::string& what, const std::string& location,
                       const std::string& function)
    {
        // A script that does not compile is reported already.
        if (mBrokenScripts.count(location))
            return;
        const auto script = mScriptFunctions.find(location);
        if (script == mScriptFunctions.end())
            Report(path, number, what + "no script '" + location + "' for the function '" + function + "'");
        else if (!script->second.count(function))
            Report(path, number, what + "no function '" + function + "' in the script '" + location + "'");
    }

    // The keys of every language pack: a key one pack lacks shows as its
    // name in that language.
    void CollectTextKeys(const std::string& root, const std::vector<const cResourcesContainer*>& containers)
    {
        if (platform::FolderExists(root))
            for (const platform::FolderEntry& entry : platform::ListFolder(root + "\\lang_pack*"))
                if (entry.isFolder ||
                    cftool::ClassifyContentPath(root + "\\" + entry.name) == cftool::cPathKind::kPack) {
                    mLanguagePacks.push_back(std::make_unique<cResourcesContainer>(root + "\\" + entry.name));
                    AddTextKeys(entry.name, *mLanguagePacks.back());
                    // An entry is made even for a pack without fonts, so that CheckConfigFont can
                    // see that it lacks one.
                    std::set<std::string>& fonts = mPackFonts[entry.name];
                    for (const auto& resource : mLanguagePacks.back()->GetResources())
                        if (resource->GetTypeKey() == GetFontTypeKey())
                            fonts.insert(LowerCase(resource->GetName().GetString()));
                }
        // Without language packs, as when a single list is checked, the texts of all given lists
        // are put together under the name of the root.
        if (mTextKeys.empty())
            for (const cResourcesContainer* container : containers)
                AddTextKeys(platform::TranslatePath(root), *container);
    }

    void AddTextKeys(const std::string& pack, const cResourcesContainer& container)
    {
        // The entry is made before any text is found. A language pack without texts thus counts as
        // one that lacks each key asked for, instead of being ignored.
        std::set<std::string>& keys = mTextKeys[pack];
        for (const auto& resource : container.GetResources())
            if (resource->GetTypeKey() == GetTextsTypeKey()) {
                auto* texts = static_cast<cTextsResource*>(resource.get());
                // A reference is held while the items are read and given back after the loop; the
                // two calls have to stay paired.
                texts->AddRef();
                for (const cTextItem& item : texts->GetItems())
                    keys.insert(cTextKey{item.chapter, item.section, item.item}.ToString());
                texts->DecRef();
            }
    }

    // Gives one report for each pack that lacks the key, so a text missing in two of three
    // languages is two problems.
    void CheckTextKey(const std::string& where, int line, const cTextKey& key, const std::string& what = "")
    {
        for (const auto& [pack, keys] : mTextKeys)
            if (!keys.count(key.ToString()))
                Report(where, line, what + "no text '" + key.ToString() + "' in " + pack);
    }

    // The line of the record's name in its description, searched from the
    // line of the record before it.
    int LineOf(const cSource* source, const std::string& name)
    {
        if (!source || name.empty())
            return 0;
        const std::string needle = "name=\"" + name + "\"";
        size_t at = source->text.find(needle, mSearchFrom);
        // A name not found further on is looked for once more from the top, which covers records
        // that do not follow the order of the text.
        if (at == std::string::npos)
            at = source->text.find(needle);
        if (at == std::string::npos)
            return 0;
        // Set only on a match, so a name that is not found leaves the position for the next record
        // as it was.
        mSearchFrom = at + needle.size();
        return int(std::count(source->text.begin(), source->text.begin() + long(at), '\n')) + 1;
    }

    void CheckScene(cNameId name)
    {
        // A scene from a pack has no loose source; its name then stands in for the path and its
        // problems come without lines.
        const auto found = mSources.find(name.GetString());
        const cSource* source = found == mSources.end() ? nullptr : &found->second;
        const std::string where = source ? source->path : name.GetString();
        cResourceHandle<cResourceScene> scene(name);
        if (!scene || !scene->GetRoot()) {
            Report(where, "the scene description does not load");
            return;
        }
        // The position belongs to the text of one description, so it starts afresh with each
        // scene.
        mSearchFrom = 0;
        // Names have to be unique among the children of one parent only, so each level gets a set
        // of its own.
        std::set<std::string> siblings;
        for (const cSceneDescription& child : scene->GetRoot()->children)
            CheckRecord(child, where, source, siblings);
    }

    // Checks one object of a loaded scene: its name among its siblings, the model items it refers
    // to, its sounds and its texts, and then its children in the same way. CheckElement looked at
    // the written form; this looks at what the reader made of it.
    void CheckRecord(const cSceneDescription& record, const std::string& where, const cSource* source,
                     std::set<std::string>& siblings)
    {
        const std::string name = record.name.IsValid() ? record.name.GetString() : "?";
        // Called once for each record and before its children, since each call moves the search
        // position on.
        const int line = LineOf(source, record.name.IsValid() ? record.name.GetString() : std::string());
        const std::string what = "'" + name + "': ";
        // Objects are found by name: the second of a name is never found,
        // and a search for both asks for one thing less.
        if (record.name.IsValid() && !siblings.insert(name).second)
            Report(where, line, what + "a second object of this name beside the first: the game finds only one");
        for (const cSceneReference& reference : record.references)
            CheckReference(where, line, what, reference);
        for (const cSceneProperty& property : record.properties) {
            const std::string propertyName = property.name.GetString();
            // The sounds of buttons and dials.
            if ((propertyName == "click_snd" || propertyName == "select_snd" || propertyName == "release_snd") &&
                !property.text.empty() && !mResourceNames.count(LowerCase(property.text))) {
                Report(where, line, what + propertyName + ": no sound '" + property.text + "'");
                // A sound's property holds no text key, so nothing below applies to it.
                continue;
            }
            // A hidden object shows on the search panel by the text of its name.
            cTextKey key;
            if (property.name.GetString() == "text_id")
                key.Parse(property.text);
            else if (property.name.GetString() == "ispy" && !property.text.empty() && record.name.IsValid())
                key = cTextKey(cNameId("ispy"), cNameId("ispy"), record.name);
            else
                continue;
            CheckTextKey(where, line, key);
        }
        // The same name under two different parents is allowed, so the children do not share the
        // siblings' set.
        std::set<std::string> children;
        for (const cSceneDescription& child : record.children)
            CheckRecord(child, where, source, children);
    }

    // Tells a missing model from a missing entry in it. The property decides which of the model's
    // lists is searched.
    void CheckReference(const std::string& where, int line, const std::string& what, const cSceneReference& reference)
    {
        const std::string property = reference.property.GetString();
        const std::string target = reference.resource.GetString() + "." + reference.item.GetString();
        const cModelNames* model = Model(reference.resource);
        if (!model) {
            Report(where, line,
                   what + property + " '" + target + "': no model '" + reference.resource.GetString() + "'");
            return;
        }
        const std::string item = reference.item.GetString();
        bool found = false;
        if (property == "motion")
            found = model->motions.count(item) != 0;
        else if (property == "collision")
            found = model->collisions.count(item) || model->items.count(item);
        else
            found = model->items.count(item) != 0;
        if (!found)
            Report(where, line,
                   what + property + " '" + target + "': the model has no such " +
                       (property == "motion" ? "motion" : "item"));
    }

    void CheckModelTextures(cNameId name)
    {
        const cModelNames* model = Model(name);
        const cResource* resource = cGSceneResource::GetRegistry().Find(name);
        // The file's path when the model is registered, otherwise just the name, so that the
        // report has a place in either case.
        const std::string where = resource ? Shown(resource->GetFileOrName()) : name.GetString();
        if (!model) {
            Report(where, "the model does not load");
            return;
        }
        // The names come from the model's file and are looked up in the registry of textures, so a
        // resource of another kind does not satisfy them.
        for (const std::string& texture : model->textures)
            if (!cTextureResource::GetRegistry().Find(cNameId(texture)))
                Report(where, "no texture '" + texture + "'");
    }

    // A model's names, read from its file as the game reads it but without
    // the device objects the game builds for drawing it; null without such
    // a model or when its file is refused.
    struct cModelNames {
        std::set<std::string> items, motions, collisions;
        // In the order of the file and with repeats kept, unlike the sets above, which serve only
        // for lookups.
        std::vector<std::string> textures;
    };
    const cModelNames* Model(cNameId name)
    {
        // Each model is read once, however many objects refer to it. A stored null is an answer
        // too: the model is known to be missing or refused.
        const auto known = mModels.find(name.GetString());
        if (known != mModels.end())
            return known->second.get();
        // The empty entry is made before reading, so any failure below leaves the null behind and
        // the file is not tried again. A reference into a std::map stays valid when other entries
        // are added.
        std::unique_ptr<cModelNames>& names = mModels[name.GetString()];
        const cResource* resource = cGSceneResource::GetRegistry().Find(name);
        cMemoryStream bytes;
        cGSceneFileData data;
        std::string error;
        // The tests run from left to right and stop at the first failure, so the bytes are parsed
        // only after they were copied in full.
        if (!resource || !resource->GetAccessor() || !resource->GetAccessor()->CopyTo(bytes) ||
            !ReadGSceneFile(bytes.GetData(), bytes.GetSize(), data, &error))
            return nullptr;
        names = std::make_unique<cModelNames>();
        // An index outside the table of names gives an empty text, so a damaged record cannot read
        // past the table's end.
        auto text = [&data](uint32_t index) { return index < data.names.size() ? data.names[index] : std::string(); };
        for (const cGSceneItemRecord& item : data.items)
            names->items.insert(text(item.nameIndex));
        for (const cGSceneMotionRecord& motion : data.motions)
            names->motions.insert(text(motion.nameIndex));
        for (const cGSceneCollisionRecord& collision : data.collisions)
            names->collisions.insert(text(collision.nameIndex));
        for (const uint32_t texture : data.textures)
            names->textures.push_back(text(texture));
        return names.get();
    }

    // The textures the particle templates name: the library draws an
    // emitter without its texture as nothing at all.
    void CheckParticleTextures(const std::string& root)
    {
        const std::string folder = platform::TranslatePath(root + "\\particles");
        // The library has to be started before the groups are loaded, and it is released at the
        // end, after the last use of its groups, emitters and texture names.
        cftool::InitFlume();
        Flume_AddEmitterGroups(folder.c_str(), false);
        for (IEmitterGroup* group = Flume_GetFirstEmitterGroup(); group; group = Flume_GetNextEmitterGroup(group))
            for (int i = 0; i < group->GetEmitterCount(); ++i) {
                IEmitter* emitter = group->GetEmitter(i);
                int count = 0;
                // The library gives the number of names through the argument. It starts at 0 and
                // the loop also tests the pointer, so an emitter that gives nothing is passed
                // over.
                const char** names = emitter ? emitter->GetTexture(&count) : nullptr;
                for (int k = 0; names && k < count; ++k)
                    if (names[k] && *names[k] && !mResourceNames.count(LowerCase(names[k]))) {
                        std::string near;
                        // Goes through all resource names for the first close one. This is slow
                        // for large content, but it happens only for a name that is missing.
                        for (const std::string& known : mResourceNames)
                            if (near.empty() && cftool::NearlyEqual(LowerCase(names[k]), known))
                                near = " (did you mean '" + known + "'?)";
                        Report(folder + "/" + group->GetName() + ".bin", std::string("emitter '") + emitter->GetName() +
                                                                             "': no texture '" + names[k] + "'" + near +
                                                                             ": its particles are not drawn");
                    }
            }
        Flume_Release();
    }

    // An empty text means that the resource decodes; anything else is printed against its file.
    void ReportMedia(const cResource& resource, const std::string& problem)
    {
        if (problem.empty())
            return;
        Report(Shown(resource.GetFileOrName()), problem);
    }

    // A file's path as the folder was named on the command line: the lists
    // hold their files by absolute paths. A resource's name, never
    // absolute, stays as it is.
    std::string Shown(const std::string& path) const
    {
        // With the root "game" in the folder /work, the file "/work/game/lang/a.png" is shown as
        // "game/lang/a.png". Normalising takes out steps such as "./", which the stored paths
        // would not match.
        const std::string absolute = std::filesystem::absolute(mRoot).lexically_normal().string();
        // The slash after the prefix is tested too, so that "/work/game2/a.png" is not taken for a
        // file of "/work/game".
        if (path.size() > absolute.size() && path.compare(0, absolute.size(), absolute) == 0 &&
            path[absolute.size()] == '/')
            return mRoot + path.substr(absolute.size());
        return path;
    }

    // The configuration as the game application base reads it.
    void CheckConfig()
    {
        // The configuration is asked for by its resource name, so a loose one and a packed one are
        // found alike. Without it there is nothing more to check here.
        cResourceHandle<cXmlResource> config("config");
        if (!config || !config->GetDocument()) {
            Report("config", "no game configuration");
            return;
        }
        const std::string where = Shown(config->GetFileOr("config"));
        const cXmlNode& root = config->GetDocument()->root;
        // The configuration has two levels: the element's name tells what its children list, and
        // each child names one entry.
        for (const cXmlNode* element = root.firstChild; element; element = element->next) {
            const std::string kind = element->name.GetString();
            for (const cXmlNode* child = element->firstChild; child; child = child->next) {
                const std::string name = Attribute(*child, "name");
                if (kind == "fonts" && !name.empty())
                    CheckConfigFont(where, LowerCase(name));
                if (kind == "texts" && !cTextsResource::GetRegistry().Find(cNameId(name)))
                    Report(where, "texts: no text table '" + name + "'");
                // The scene is written on the parent and applies to all cursors in it, so it is
                // handed down with each child.
                if (kind == "cursors")
                    CheckCursor(where, Attribute(*element, "scene"), *child);
            }
            if (kind == "title" && Attribute(*element, "name").empty())
                Report(where, "title: no window title");
        }
    }

    // The game opens one language pack: a font of the language packs must
    // be in each, or that language's text is drawn in another font.
    void CheckConfigFont(const std::string& where, const std::string& name)
    {
        if (!cFontResource::GetRegistry().Find(cNameId(name))) {
            Report(where, "fonts: no font '" + name + "'");
            return;
        }
        // Whether the font comes from the language packs at all. If none has it, it belongs to a
        // list that is open in each language and the packs need not hold it. If one of two packs
        // has it, the other is reported.
        const bool packs = std::any_of(mPackFonts.begin(), mPackFonts.end(),
                                       [&](const auto& pack) { return pack.second.count(name) > 0; });
        for (const auto& [pack, fonts] : mPackFonts)
            if (packs && !fonts.count(name))
                Report(where, "fonts: no font '" + name + "' in " + pack +
                                  ": the game in that language draws its text in another font");
    }

    void CheckCursor(const std::string& where, const std::string& sceneName, const cXmlNode& cursor)
    {
        const std::string name = Attribute(cursor, "name");
        cResourceHandle<cResourceScene> scene(sceneName.c_str());
        // Stays false when the scene does not load, so a wrong scene name is reported through its
        // cursors. Only the scene's direct children are compared, and by exact spelling.
        bool drawn = false;
        if (scene && scene->GetRoot())
            for (const cSceneDescription& child : scene->GetRoot()->children)
                drawn = drawn || child.name.GetString() == name;
        if (!drawn)
            Report(where, "cursors: cursor '" + name + "' has no object in the scene '" + sceneName + "'");
        // Cursor files are raw data once the cursor service names their
        // extensions; a build without it has no such kind yet.
        const std::string file = Attribute(cursor, "res_id");
        // Asks the resource manager whether the extension has a type; if not, cursor files are no
        // resources and would all seem to be missing.
        const bool cursorFiles = cResourceManager::Acquire()->FindExtensionType("cur").IsValid();
        if (cursorFiles && !file.empty() && !cDataAccessorResource::GetRegistry().Find(cNameId(file)))
            Report(where, "cursors: cursor '" + name + "': no cursor file '" + file + "'");
    }

    // A missing attribute and an empty one give the same result; callers that must tell them apart
    // use FindAttribute.
    static std::string Attribute(const cXmlNode& node, const char* name)
    {
        const cXmlNode* attribute = node.FindAttribute(name);
        return attribute ? attribute->text.str() : std::string();
    }

    std::map<std::string, std::set<std::string>> mTextKeys; // language pack -> its keys
    // Owns the packs opened for the text keys and keeps them open as long as the checker lives.
    std::vector<std::unique_ptr<cResourcesContainer>> mLanguagePacks;
    std::map<std::string, std::set<std::string>> mPackFonts;     // language pack -> its fonts
    std::map<std::string, std::unique_ptr<cModelNames>> mModels; // null: no such model
    // The translated form of the argument, set before the constructor's body runs. ListOf and
    // Shown depend on it.
    std::string mRoot;
    std::map<std::string, cSource> mSources;              // description name -> where it is written
    std::map<std::string, std::string> mDescriptionPaths; // language pack/name -> its first file
    // The text is kept besides the path, for the search through its rows.
    std::vector<cSource> mDialogs;
    struct cSubtitleKey {
        std::string path;
        // The line of the subtitle's own tag, found while the text was at hand.
        int line;
        std::string key;
    };
    std::vector<cSubtitleKey> mSubtitleKeys;
    std::map<std::string, std::string> mZoomParents;             // close-up -> the location that opens it
    std::map<std::string, std::set<std::string>> mDialogues;     // location -> its dialogues
    std::map<std::string, cftool::cDialogueFile> mDialogueFiles; // dialog.xml -> its dialogues
    // By lower-case base name, like the scripts in the maps beside it.
    std::set<std::string> mBrokenScripts;
    std::map<std::string, std::set<std::string>> mScriptFunctions; // script -> the functions it defines
    std::vector<cSource> mScripts;
    std::map<std::string, cftool::cScriptFile> mScriptUses; // script -> what its code uses
    // Names of every type together, so a lookup here says that something of this name exists, not
    // of which kind it is.
    std::set<std::string> mResourceNames;
    // Lower case and without the extension, so the name sought has to be put in lower case first.
    std::set<std::string> mParticles;
    bool mParticleFolder = false;
    // Where LineOf goes on in the current description; CheckScene sets it back for each scene.
    size_t mSearchFrom = 0;
    size_t mFiles = 0;
    size_t mFileCount = 0;
    int mProblems = 0;
};

// The resource lists of a game's folder, by the start of their names.
const char* const kListNames[] = {"game_pack", "lang_pack", "audio_pack", "splash", "add_textures"};

// Gives the exit code: 2 for a wrong call, 1 when the content does not open or has problems, 0
// otherwise. The command's name is passed in because two commands share this code and each shows
// its own name.
int Run(const char* command, int argc, char** argv)
{
    // The count holds the arguments after the command's name, so argv[0] is the folder or pack
    // itself.
    if (argc != 1) {
        std::fprintf(stderr, "usage: cftool %s FOLDER_OR_PACK\n", command);
        return 2;
    }
    // A game's folder is read as the game reads it: each list, a folder or
    // a pack file, on its own; nothing else there is content (the particle
    // templates, a packed copy).
    std::vector<cContentList> containers;
    if (platform::FolderExists(argv[0]))
        for (const platform::FolderEntry& entry : platform::ListFolder(std::string(argv[0]) + "\\*")) {
            const std::string path = std::string(argv[0]) + "\\" + entry.name;
            // A list is recognised by the start of its name, so "lang_pack_en" and "game_pack"
            // both match.
            const bool list = std::any_of(std::begin(kListNames), std::end(kListNames),
                                          [&](const char* name) { return entry.name.rfind(name, 0) == 0; });
            // A folder with a list's name is taken as it is; a file must also be a pack.
            if (!list || (!entry.isFolder && cftool::ClassifyContentPath(path) != cftool::cPathKind::kPack))
                continue;
            if (const cResourcesContainer* opened = cftool::OpenContent(command, path))
                containers.push_back({path, opened});
        }
    // No list was found inside, so the argument itself is the content: a pack file, or the folder
    // of a single list.
    if (containers.empty()) {
        const cResourcesContainer* container = cftool::OpenContent(command, argv[0]);
        if (!container)
            return 1;
        containers.push_back({argv[0], container});
    }
    // The whole check runs in this constructor, and its reports are printed before the summary
    // below.
    const cChecker checker(argv[0], containers);
    const int problems = checker.Problems();
    // The summary goes to standard output and the problems to standard error, so the two can be
    // redirected apart.
    std::printf("%s: %zu files, %d problem%s\n", argv[0], checker.Files(), problems, problems == 1 ? "" : "s");
    return problems ? 1 : 0;
}

int RunCheck(int argc, char** argv)
{
    return Run("check", argc, argv);
}

int RunRefs(int argc, char** argv)
{
    return Run("refs", argc, argv);
}

// Constructed before main, which is how the command gets into the table that FindCommand searches.
cftool::Registrar gCheck{{"check", "FOLDER_OR_PACK",
                          "checks the content before playing: XML, comments, elements, attributes, scripts (their "
                          "globals, arguments and events), duplicates, pictures, sounds and movies, and that every "
                          "object kind, model, texture, text key and dialogue (in every language pack), font, cursor, "
                          "handler and name the game asks for exists; FILE:LINE: PROBLEM on stderr (-v: the fixed "
                          "names checked)",
                          &RunCheck}};
// A second name for the same work; only the name in its messages differs.
cftool::Registrar gRefs{{"refs", "FOLDER_OR_PACK", "the same as check", &RunRefs}};

} // namespace
