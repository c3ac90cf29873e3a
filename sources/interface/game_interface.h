#pragma once
// The in-game interface: the window over every location and minigame. It
// holds its parts, each in its own file: the bottom panel's buttons
// (cBottomPanel), the inventory strip (cInventoryPanel), the hidden-object
// search it owns and its panel, the day map (cDayMap), the tooltip with the
// task lines (cTooltip), the hint button (cHintButton), the label and
// picture that follow the mouse (cCursorLabel), short fades of scene objects
// (cInterfaceFades), effects started by scripts (cInterfaceEffects) and the
// items flying into the inventory (cFlightList). At most one exists; built
// from the scene description "gui" by its window link. Main thread only.

#include "basic/source/string_util.h"
#include "game_scene/source/window.h"
#include "graphics/source/directx/gscene_item_ref.h"
#include "sources/interface/bottom_panel.h"
#include "sources/interface/cursor_label.h"
#include "sources/interface/day_map.h"
#include "sources/interface/flight_list.h"
#include "sources/interface/hint_button.h"
#include "sources/interface/interface_effects.h"
#include "sources/interface/interface_fades.h"
#include "sources/interface/inventory_panel.h"
#include "sources/interface/tooltip.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class cIspyManager;

class cGameInterface : public cWindow {
public:
    // The interface's parts sort at kSort, its own drawing (the cursor
    // label, flights) at kSort + 1; a window the player opens over the game
    // (the in-game menu, the diary) sorts at kWindowSort, above both and
    // above any minigame.
    static constexpr int32_t kSort = 20;
    static constexpr int32_t kWindowSort = 30;
    enum ModeBits : uint16_t {
        kInventoryShown = 1,
        kIspyPanelShown = 2,
        kMapOpen = 4,
        kTaskLinesShown = 8,
    };
    static constexpr float kFadeSeconds = cInterfaceFades::kSeconds;
    using Fade = cInterfaceFades::Fade;

    // Built from the scene description of its name.
    cGameInterface(cNameId name, cSceneObject* parent);
    ~cGameInterface() override;

    // The interface while it exists, else null.
    static cGameInterface* Get() { return gInterface; }

    bool ProcessInput() override;
    void Collect(cRenderList& list, const cRenderContext** context) override;
    void Update(float dt) override;
    void Render() override;
    void Show() override;
    void Hide() override;

    // ---- the parts
    cBottomPanel& GetPanel() { return mPanel; }
    cDayMap& GetDayMap() { return mDayMap; }
    cTooltip& GetTooltip() { return mTooltip; }
    cHintButton& GetHintButton() { return mHintButton; }
    cCursorLabel& GetCursorLabel() { return mCursor; }
    cInterfaceFades& GetFadeList() { return mFades; }
    cInterfaceEffects& GetEffects() { return mEffects; }
    cInventoryPanel& GetInventory() { return mInventory; }
    cIspyManager* GetIspySearch() const { return mSearch.get(); }

    // ---- mode: which of strip, search panel, map and task lines show;
    // each part sets its own bits.
    bool TestMode(uint16_t bits) const { return (mModeFlags & bits) != 0; }
    void SetMode(uint16_t bits, bool on) { mModeFlags = on ? (mModeFlags | bits) : (mModeFlags & ~bits); }
    uint16_t GetModeFlags() const { return mModeFlags; }

    // ---- panel
    void SetButtonState(const std::string& name, bool on) { mPanel.SetButtonState(name, on); }
    void ShowIspyPanel(bool on) { mPanel.ShowIspyPanel(on); }
    void ShowInventoryStrip(bool on) { mPanel.ShowInventoryStrip(on); }
    void SetMinigameMode(bool on) { mPanel.SetMinigameMode(on); }
    void ApplyStoredButtons(const std::array<uint8_t, 4>& states) { mPanel.ApplyStoredButtons(states); }
    // The mouse is over a shown button or an enabled map icon.
    bool IsMouseOver() { return mPanel.IsMouseOverButton() || mDayMap.IsMouseOverIcon(); }

    // ---- map
    void OpenMap(bool open) { mDayMap.Open(open); }
    void UpdateMap(const std::string& day) { mDayMap.ShowDay(day); }
    void SetMapIcon(int32_t location, bool available) { mDayMap.SetIcon(location, available); }
    cSceneObject* GetAvailableMapIcon(int32_t index) const { return mDayMap.GetAvailableIcon(index); }
    void EnableMapButton(bool on) { mDayMap.EnableButton(on); }
    // The location calls it when it runs: the map opens again unless the
    // player closed it.
    void OnLocationRun() { mDayMap.OnLocationRun(); }
    cSceneObject* GetMap() const { return mDayMap.GetMap(); }
    const std::string& GetHoveredMapIcon() const { return mDayMap.GetHoveredIcon(); }

    // ---- effects: the id (1 or more), or -1 without such an effect
    int32_t SpawnEffect(const std::string& name, const cVector3& position, bool loop, float scale)
    {
        return mEffects.Spawn(name, position, loop, scale);
    }
    // Any thread.
    int32_t ReserveEffectId() { return mEffects.ReserveId(); }
    bool SpawnEffectAs(int32_t id, const std::string& name, const cVector3& position, bool loop, float scale)
    {
        return mEffects.SpawnAs(id, name, position, loop, scale);
    }
    void StopEffect(int32_t id) { mEffects.Stop(id); }

    // ---- cursor
    void SetCursorPicture(const cGSceneItemRef& picture) { mCursor.SetPicture(picture); }
    void ClearCursorPicture() { mCursor.ClearPicture(); }
    bool HasCursorPicture() const { return mCursor.HasPicture(); }
    const cGSceneItemRef& GetCursorPicture() const { return mCursor.GetPicture(); }
    void SetCursorText(const std::string& chapter, const std::string& section, const std::string& name)
    {
        mCursor.SetText(chapter, section, name);
    }
    bool HasCursorText() const { return mCursor.HasText(); }
    const std::u16string& GetCursorText() const { return mCursor.GetText(); }
    void SetCursorPictureOf(cSceneObject* object) { mCursor.SetPictureOf(object); }
    void SetCursorPictureOffset(const cVector3& offset) { mCursor.SetPictureOffset(offset); }
    const cVector3& GetCursorPictureOffset() const { return mCursor.GetPictureOffset(); }
    // The item on the cursor: the held slot's, else one a location attached.
    std::string GetHeldItemName() const;
    void SetHeldItemName(const std::string& name) { mHeldItemName = name; }

    // ---- fades
    void QueueFade(bool hide, cSceneObject* object) { mFades.Queue(hide, object); }
    void FlushFades() { mFades.Flush(); }
    void RemoveFadesUnder(cSceneObject* object) { mFades.RemoveUnder(object); }
    bool HasPendingFade(const std::string& name, bool hide) const { return mFades.IsPending(name, hide); }
    const std::vector<Fade>& GetFades() const { return mFades.GetFades(); }

    // ---- tooltip, task lines, hints
    void ShowTooltip(const std::string& text) { mTooltip.Show(text); }
    void HideTooltip() { mTooltip.Hide(); }
    void ShowTaskLines(bool on) { mTooltip.ShowTaskLines(on); }
    float GetTooltipTime() const { return mTooltip.GetTime(); }
    bool IsTooltipActive() const { return mTooltip.IsActive(); }
    void UseHint() { mHintButton.Use(); }
    float GetHintHighlightTime() const { return mHintButton.GetHighlightTime(); }
    void SetHintHighlightTime(float seconds) { mHintButton.SetHighlightTime(seconds); }

    // ---- click handlers
    void OnBaggageClick(cSceneObject* clicked);
    // Each press opens the map or closes it, whoever opened it.
    void OnMapClick(cSceneObject*) { mDayMap.Open(!TestMode(kMapOpen)); }
    void OnExitClick(cSceneObject* clicked);
    void OnGoalsClick(cSceneObject* clicked);
    void OnHintClick(cSceneObject*) { mHintButton.OnClick(); }
    void OnArrowRight(cSceneObject*) { mInventory.ScrollBack(); }
    void OnArrowLeft(cSceneObject*) { mInventory.ScrollForward(); }
    // The current location's script hears what the player pressed
    // ("onInterface").
    void CallLocationInterface(const char* what);

    // ---- inventory
    cFlightList& GetFlights() { return mFlights; }
    void AddFlyingItem(cFlyingItem item) { mFlights.Add(std::move(item)); }
    void AddFlyingItem(const std::string& item, int32_t count, const cMatrix& start, const cMatrix& target)
    {
        mFlights.Add(item, count, start, target);
    }
    bool IsItemFlying(const std::string& item) const { return mFlights.IsFlying(item); }
    const std::vector<cFlyingItem>& GetFlyingItems() const { return mFlights.GetItems(); }
    cSceneObject* GetClipRect() const { return mClipRect; }
    // The strip's "clip_rect" is under the mouse ray.
    bool IsClipRectUnderMouse() const;
    cSceneObject* GetInventoryPanelObject() const { return mInventoryObject; }

    // ---- minigames and windows
    void SetOpenMinigame(cWindow* minigame) { mOpenMinigame = minigame; }
    cWindow* GetOpenMinigame() const { return mOpenMinigame; }
    void OnMinigameDeleted(cWindow* minigame);
    void SetFoundItemsWindow(cWindow* window) { mFoundItemsWindow = window; }
    cWindow* GetFoundItemsWindow() const { return mFoundItemsWindow; }
    // The window is going: no pointer to it stays behind.
    void ForgetFoundItemsWindow(const cWindow* window);
    // The "text" of the descendant marked "gametext" (UTF-8).
    void SetGameText(const std::string& text);

    // A finished search whose completion is still pending is delivered
    // (leaving for the main menu, the end of the run).
    void DeliverPendingSearch();

private:
    void UpdateGameTextLine();

    static inline cGameInterface* gInterface = nullptr;

    std::unique_ptr<cIspyManager> mSearch;
    cInventoryPanel mInventory;
    cBottomPanel mPanel;
    cDayMap mDayMap;
    cTooltip mTooltip;
    cHintButton mHintButton;
    cCursorLabel mCursor;
    cInterfaceFades mFades;
    cInterfaceEffects mEffects;
    cFlightList mFlights;
    cSceneObject* mInventoryObject = nullptr;
    cSceneObject* mClipRect = nullptr;
    uint16_t mModeFlags = 0;
    cWindow* mOpenMinigame = nullptr;
    cWindow* mFoundItemsWindow = nullptr;
    std::string mHeldItemName;
};
