// The language pack's text table: the description read as the pack's
// container reads it, its rows taken into the game's text table (over the
// sample texts), then shown: each in the interface's tooltip and in the
// panel line by its key, with frames drawn between.
#include "tests/fuzz/fuzz_support.h"

#include "tests/fuzz/fuzz_game_world.h"

#include "basic/source/win32/text_helpers.h"
#include "resource_man/source/resource_handle.h"
#include "resource_man/source/texts_resource.h"
#include "sources/interface/game_interface.h"

void FuzzOne(const uint8_t* data, size_t size)
{
    fuzz::cGameWorld& world = fuzz::cGameWorld::Get();
    const std::string chapters(reinterpret_cast<const char*>(data), size);
    world.Open(
        {{"fuzz_texts.resource", "<resource name=\"fuzz_texts\" type=\"texts\">\n" + chapters + "\n</resource>\n"}});
    {
        cResourceHandle<cTextsResource> texts(cNameId("fuzz_texts"));
        if (texts) {
            cTextManager::GetInstance()->AddTexts(texts->GetItems());
            int shown = 0;
            for (const cTextItem& item : texts->GetItems()) {
                if (++shown > 16)
                    break;
                if (cGameInterface* gui = cGameInterface::Get())
                    gui->ShowTooltip(WideToUtf8(item.text));
                world.GetGame().ShowPanelText(item.chapter.GetString(), item.section.GetString(),
                                              item.item.GetString());
                world.Play(2, data, size, false);
            }
        }
    }
    world.Play(10, data, size);
    world.Close();
}
