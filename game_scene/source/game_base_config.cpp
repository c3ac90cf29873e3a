// The game configuration resource "config" and the settings object of
// cGameBase.

#include "game_scene/source/game_base.h"

#include "basic/source/config.h"
#include "basic/source/number_convert.h"
#include "basic/source/text_manager.h"
#include "basic/source/win32/log.h"
#include "basic/source/win32/text_helpers.h"
#include "basic/source/win32/win32_data.h"
#include "basic/source/xml/xml_document.h"
#include "game_scene/source/cursor.h"
#include "game_scene/source/game_scene.h"
#include "graphics/source/default/direct_graphics_text.h"
#include "graphics/source/directx/direct_graphics.h"
#include "platform/os/file.h"
#include "resource_man/source/resource_handle.h"
#include "resource_man/source/texts_resource.h"
#include "resource_man/source/xml_resource.h"
#include "sound/source/dsound/snd.h"

namespace {

// An attribute interned as it stands; no name (-1) when it is absent.
cNameId NameAttribute(const cXmlNode* node, const char* attribute)
{
    const cXmlNode* found = node->FindAttribute(attribute);
    return found ? cNameId(found->text) : cNameId();
}

void ApplyFonts(const cXmlNode& fonts)
{
    cDirectGraphicsText* text = cDirectGraphicsText::GetInstance();
    for (const cXmlNode* font = fonts.firstChild; font; font = font->next) {
        const std::string name = GetXmlAttributeText(font, "name", std::string());
        if (name.empty())
            continue;
        const int32_t id = ParseLeadingInt(GetXmlAttributeText(font, "id", "0").c_str());
        text->AddFont(id, cNameId(LowerCase(name)));
    }
}

// The scene of the drawn cursors first: loading it drops every cursor it
// has no object for.
void ApplyCursors(const cXmlNode& cursors)
{
    cCursor* service = cCursor::GetInstance();
    service->Load(NameAttribute(&cursors, "scene"));
    for (const cXmlNode* entry = cursors.firstChild; entry; entry = entry->next) {
        const float speed = float(ParseLeadingDouble(GetXmlAttributeText(entry, "speed", "0").c_str()));
        service->AddCursor(NameAttribute(entry, "name"), NameAttribute(entry, "animation"),
                           NameAttribute(entry, "res_id"), speed);
    }
}

void ApplyTexts(const cXmlNode& texts)
{
    cTextManager* table = cTextManager::GetInstance();
    for (const cXmlNode* entry = texts.firstChild; entry; entry = entry->next) {
        // Referenced only while its rows are copied: the first reference
        // loads the table, the last unloads it again.
        cResourceHandle<cTextsResource> handle(NameAttribute(entry, "name"));
        if (handle)
            table->AddTexts(handle->GetItems());
    }
}

cConfigVideoMode ToSettingsMode(const cDisplayMode& mode)
{
    return {mode.width, mode.height, mode.bitsPerPixel, mode.fullScreen, mode.wide};
}

// The device's mode once it has been made; before that (and in pack mode,
// which makes none) what the settings asked for, so that a run without a
// device saves the player's choice unchanged.
cConfigVideoMode DeviceModeOr(const cDisplayMode& (cDirectGraphics::*mode)() const,
                              const std::shared_ptr<const cConfig*>& settings)
{
    if (cDirectGraphics::IsCreated() && cDirectGraphics::GetDevice())
        return ToSettingsMode((cDirectGraphics::GetInstance()->*mode)());
    return *settings ? (*settings)->GetRequestedMode() : cConfigVideoMode();
}

} // namespace

bool cGameBase::ApplyGameConfig()
{
    const cNameId fonts("fonts");
    const cNameId cursors("cursors");
    const cNameId texts("texts");
    const cNameId title("title");

    cResourceHandle<cXmlResource> config("config");
    const cXmlDocument* document = config ? config->GetDocument() : nullptr;
    if (!document) {
        CF_LOG_ERROR("the game configuration \"config\" is missing\n");
        return false;
    }
    for (const cXmlNode* element = document->root.firstChild; element; element = element->next) {
        if (element->name == fonts)
            ApplyFonts(*element);
        else if (element->name == cursors)
            ApplyCursors(*element);
        else if (element->name == texts)
            ApplyTexts(*element);
        else if (element->name == title)
            cWin32Data::GetInstance()->SetTitle(GetXmlAttributeText(element, "name", "game"));
    }
    return true;
}

std::unique_ptr<cConfig> cGameBase::CreateSettings(bool fullScreenDefault)
{
    // The mode hooks fall back on the settings' own requested mode, which
    // exists only once the object does.
    auto self = std::make_shared<const cConfig*>(nullptr);
    cConfigHooks hooks;
    hooks.designMode = [self] { return DeviceModeOr(&cDirectGraphics::GetDesignMode, self); };
    hooks.currentMode = [self] { return DeviceModeOr(&cDirectGraphics::GetCurrentMode, self); };
    hooks.getSoundVolume = [] { return cSnd::GetInstance()->GetEffects().GetVolume(); };
    hooks.setSoundVolume = [](float volume) { cSnd::GetInstance()->GetEffects().SetVolume(volume); };
    hooks.getMusicVolume = [] { return cSnd::GetInstance()->GetMusic().GetVolume(); };
    hooks.setMusicVolume = [](float volume) { cSnd::GetInstance()->GetMusic().SetVolume(volume); };
    HookCursorSettings(hooks);
    hooks.getLowQuality = [] { return IsLowQuality(); };
    hooks.setLowQuality = [](bool on) { SetLowQuality(on); };

    auto settings = std::make_unique<cConfig>(kCompanyFolder, kProductFolder, fullScreenDefault, std::move(hooks));
    *self = settings.get();
    // Saves killed before their rename leave their temporaries; nothing
    // else removes them.
    for (const std::string& name : platform::RemoveStaleTemporaries(settings->GetFolder()))
        CF_LOG_INFO("removed %s, left by a save that did not finish\n", name.c_str());
    return settings;
}
