/*
 * Puts table texts into the interface's text line, fades single objects and switches the cursor by
 * name. The interface is looked up through cGame on each call and may be missing: a text is then
 * not shown, and a fade becomes a plain switch of visibility. The cursor functions share one
 * stored name, which decides whether a change is let through. A suffix arrives as UTF-8 and is
 * decoded character by character before it joins the 16-bit text.
 */
#include "sources/game_text.h"

#include "basic/source/name_path.h"
#include "basic/source/text_manager.h"
#include "basic/source/win32/text_helpers.h"
#include "game_scene/source/window.h"
#include "sources/game.h"
#include "sources/game_cursor.h"
#include "sources/interface/game_interface.h"

namespace {

constexpr char16_t kReplacement = u'\xFFFD';

void Transparent(cSceneObject* object)
{
    object->GetTransform().SetLocalColor({1.0f, 1.0f, 1.0f, 0.0f});
}

} // namespace

bool ShowGameText(const std::string& section, const std::string& group, const std::string& key,
                  const std::string& suffix)
{
    std::u16string text =
        cTextManager::GetInstance()->GetText(cTextKey(cNameId(section), cNameId(group), cNameId(key)));
    if (!suffix.empty())
        text += GameUtf8ToWide(suffix);
    cGame* game = cGame::GetGame();
    cWindow* gui = game ? game->GetInterface() : nullptr;
    cSceneObject* line = gui ? gui->GetChildList().FindByMarker(cNameId("gametext")) : nullptr;
    if (!line)
        return false;
    line->GetProperties().SetString("text", WideToUtf8(text));
    return true;
}

void FadeObject(cSceneObject* object, bool hide)
{
    if (!object)
        return;
    cGame* game = cGame::GetGame();
    if (game && game->GetInterface()) {
        if (object->IsVisible() && hide) {
            object->SetEnabled(false);
            Transparent(object);
            if (cGameInterface* gui = cGameInterface::Get())
                gui->QueueFade(true, object);
        } else if (!object->IsVisible() && !hide) {
            // Made visible before the fade, since a hidden object would show nothing of it, and
            // then transparent so that it does not flash up at full strength first.
            object->SetVisible(true);
            Transparent(object);
            if (cGameInterface* gui = cGameInterface::Get())
                gui->QueueFade(false, object);
        }
        return;
    }
    if (object->IsVisible() == hide)
        object->SetVisible(!hide);
    // An earlier fade may have left the alpha at 0, which would keep the object unseen though
    // visible.
    object->GetTransform().SetLocalColor({1.0f, 1.0f, 1.0f, 1.0f});
}

// A name other than "cursor" and "active", once set, blocks further changes here until
// ResetGameCursor, which has no such check.
bool SetGameCursor(const std::string& name)
{
    const std::string& current = GetGameCursorName();
    // "menu" until the first reset: locations cannot change it.
    if (current == name || (current != "cursor" && current != "active"))
        return false;
    SetGameCursorName(name);
    SelectCursor(name);
    return true;
}

bool ResetGameCursor()
{
    if (GetGameCursorName() == "cursor")
        return false;
    SetGameCursorName("cursor");
    SelectCursor("cursor");
    return true;
}

size_t DecodeUtf8Char(const char* bytes, size_t available, char16_t& unit)
{
    if (available == 0) {
        unit = 0;
        return 0;
    }
    const auto* p = reinterpret_cast<const unsigned char*>(bytes);
    const unsigned lead = p[0];
    if (lead < 0x80) {
        unit = char16_t(lead);
        return 1;
    }
    if (lead < 0xC0) {
        unit = kReplacement;
        return 0;
    }
    const size_t need = lead < 0xE0 ? 2 : 3;
    // Cut short by the end (or a zero byte): one replacement, and the rest
    // of the text is used up.
    for (size_t k = 1; k < need; ++k) {
        if (k >= available || p[k] == 0) {
            unit = kReplacement;
            return k;
        }
    }
    // C3 A9 gives 0xC0 | 0x29 = 0xE9. E2 82 AC gives 0x2000 | 0x80 | 0x2C = 0x20AC, as the cast
    // drops the lead's bits above the sixteenth.
    if (need == 2)
        unit = char16_t(((lead << 6) & 0x7FF) | (p[1] & 0x3F));
    else
        unit = char16_t((lead << 12) | ((p[1] << 6) & 0xFFF) | (p[2] & 0x3F));
    return need;
}

std::u16string GameUtf8ToWide(const std::string& text)
{
    std::u16string out;
    size_t at = 0;
    while (at < text.size() && text[at] != 0) {
        char16_t unit = 0;
        const size_t used = DecodeUtf8Char(text.data() + at, text.size() - at, unit);
        out.push_back(unit);
        // Nothing was used up, so going on would decode the same byte forever.
        if (used == 0)
            break; // an invalid lead byte ends the text
        // The length test tells a cut sequence from a real U+FFFD in the text: EF BF BD decodes to
        // the same unit but uses all 3 bytes, and reading goes on.
        const bool cut = unit == kReplacement && used < (static_cast<unsigned char>(text[at]) < 0xE0 ? 2u : 3u);
        at += used;
        if (cut)
            break;
    }
    return out;
}
