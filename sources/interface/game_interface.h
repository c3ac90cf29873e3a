#pragma once
// The in-game interface: the window over every location and minigame with
// the bottom panel's buttons, the inventory strip, the hidden-object panel
// (whose search it owns), the day maps, the tooltip with the task lines and
// the hint charge, effects started by scripts, a label and a picture that
// follow the mouse, short fades of scene objects and the items flying into
// the inventory. At most one exists; built from the scene description
// "gui" by its window link. Main thread only.

#include "basic/source/critical_section.h"
#include "basic/source/string_util.h"
#include "game_scene/source/window.h"
#include "graphics/source/default/text_mesh.h"
#include "graphics/source/directx/gscene_item_ref.h"
#include "sources/interface/flying_item.h"
#include "sources/interface/inventory_panel.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class cGameParticles;
class cIspyManager;
class IEmitterGroup;

// Seconds for a hint charge from 0 to 1; the difficulty choice sets it.
extern float gHintRechargeTime;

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
    static constexpr float kFadeSeconds = 0.3f;
    // A queued fade of one object, ended by the update when its time is up.
    struct Fade {
        bool hide;
        float remaining;
        cSceneObject* object;
    };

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

    // ---- panel
    void SetButtonState(const std::string& name, bool on);
    void ShowIspyPanel(bool on);
    void ShowInventoryStrip(bool on);
    void OpenMap(bool open);
    void UpdateMap(const std::string& day);
    void SetMapIcon(int32_t location, bool available);
    cSceneObject* GetAvailableMapIcon(int32_t index) const;
    void SetMinigameMode(bool on);
    bool TestMode(uint16_t bits) const { return (mModeFlags & bits) != 0; }
    bool IsMouseOver();
    // The map button takes clicks (a location enables it once it runs).
    void EnableMapButton(bool on);
    // The location calls it when it runs: the map opens again unless the
    // player closed it.
    void OnLocationRun();
    // The stored states of hint, map button, goals and diary, as a started
    // or loaded game gives them; the map stays closed.
    void ApplyStoredButtons(const std::array<uint8_t, 4>& states);

    // ---- effects: the id (1 or more), or -1 without such an effect
    int32_t SpawnEffect(const std::string& name, const cVector3& position, bool loop, float scale);
    // The id the next effect takes, kept for an effect a loader thread's
    // script asks for and the main thread starts later with SpawnEffectAs.
    // Any thread.
    int32_t ReserveEffectId();
    // Starts an effect under a reserved id; false without such an effect.
    bool SpawnEffectAs(int32_t id, const std::string& name, const cVector3& position, bool loop, float scale);
    void StopEffect(int32_t id);

    // ---- cursor
    void SetCursorPicture(const cGSceneItemRef& picture);
    void ClearCursorPicture() { mCursorPicture.Reset(); }
    bool HasCursorPicture() const { return mCursorPicture.GetItem() != nullptr; }
    const cGSceneItemRef& GetCursorPicture() const { return mCursorPicture; }
    void SetCursorText(const std::string& chapter, const std::string& section, const std::string& name);
    bool HasCursorText() const { return mCursorLabel.GetVertexCount() > 0; }
    // The label's text, also where no font draws it.
    const std::u16string& GetCursorText() const { return mCursorText; }
    // The picture of the object's model follows the cursor; null, or an
    // object without a model, clears it.
    void SetCursorPictureOf(cSceneObject* object);
    void SetCursorPictureOffset(const cVector3& offset) { mCursorPictureOffset = offset; }
    const cVector3& GetCursorPictureOffset() const { return mCursorPictureOffset; }
    // The item on the cursor: the held slot's, else one a location attached.
    std::string GetHeldItemName() const;
    void SetHeldItemName(const std::string& name) { mHeldItemName = name; }

    // ---- fades
    void QueueFade(bool hide, cSceneObject* object);
    void FlushFades();
    void RemoveFadesUnder(cSceneObject* object);
    bool HasPendingFade(const std::string& name, bool hide) const;
    const std::vector<Fade>& GetFades() const { return mFades; }

    // ---- tooltip, task lines, hints
    void ShowTooltip(const std::string& text);
    void HideTooltip();
    void ShowTaskLines(bool on);
    void UseHint();
    float GetTooltipTime() const { return mTooltipTime; }
    bool IsTooltipActive() const { return mTooltipActive; }
    float GetHintHighlightTime() const { return mHintHighlightTime; }
    // The hint effect shows once this has run past one second.
    void SetHintHighlightTime(float seconds) { mHintHighlightTime = seconds; }

    // ---- click handlers
    void OnBaggageClick(cSceneObject* clicked);
    void OnMapClick(cSceneObject* clicked);
    void OnExitClick(cSceneObject* clicked);
    void OnGoalsClick(cSceneObject* clicked);
    void OnHintClick(cSceneObject* clicked);
    void OnArrowRight(cSceneObject* clicked);
    void OnArrowLeft(cSceneObject* clicked);

    // ---- inventory
    cInventoryPanel& GetInventory() { return mInventory; }
    void AddFlyingItem(cFlyingItem item) { mFlying.push_back(std::move(item)); }
    // Count pieces of the item fly from start to target with the picture
    // "inventory.<item>", at once.
    void AddFlyingItem(const std::string& item, int32_t count, const cMatrix& start, const cMatrix& target);
    bool IsItemFlying(const std::string& item) const;
    const std::vector<cFlyingItem>& GetFlyingItems() const { return mFlying; }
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

    // ---- the search, built with the interface
    cIspyManager* GetIspySearch() const { return mSearch.get(); }
    // A finished search whose completion is still pending is delivered
    // (leaving for the main menu, the end of the run).
    void DeliverPendingSearch();

    cSceneObject* GetMap() const { return mMap; }
    const std::string& GetHoveredMapIcon() const { return mHoveredMapIcon; }
    uint16_t GetModeFlags() const { return mModeFlags; }

private:
    struct Effect {
        cGameParticles* object;
        IEmitterGroup* group;
        uint32_t groupId;
        int32_t effectId;
    };

    cSceneObject* Element(const char* marker) const;
    void SetElementState(cSceneObject* element, bool on);
    bool IsPlayingOn(const cSceneObject* object, const char* a, const char* b) const;
    void Play(const char* clip);
    void Stop(const char* clip);
    void SetMapIconsEnabled(bool enabled);
    // Closes an open map now: its clip, its mode bit, its label, its icons.
    void CloseMap();
    void LandFlyingItems();
    void EndFade(const Fade& fade);
    void StopHintFill();
    void CallLocationInterface(const char* what);
    void UpdateHintCharge(float dt);
    void UpdateTaskLines();
    void UpdateTooltip(float dt);
    void UpdateHintHighlight(float dt);
    void UpdateMapWish();
    void UpdateGameTextLine();
    void UpdateMapHover();
    void UpdateEffects();
    void ShowChargeDisplay();

    static inline cGameInterface* gInterface = nullptr;

    std::unique_ptr<cIspyManager> mSearch;
    cInventoryPanel mInventory;
    cSceneObject* mInventoryObject = nullptr;
    std::vector<Fade> mFades;
    std::vector<cFlyingItem> mFlying;
    cSceneObject* mDiary = nullptr;
    cSceneObject* mHint = nullptr;
    cSceneObject* mMapButton = nullptr;
    cSceneObject* mBaggage = nullptr;
    cSceneObject* mGoals = nullptr;
    cSceneObject* mMap = nullptr;
    cSceneObject* mMenu = nullptr;
    uint16_t mModeFlags = 0;
    // The map is to be open where nothing covers it: the last OpenMap's
    // wish (the player's press, a new icon, a hint), kept while a search
    // panel or a minigame closes the map; a new interface starts closed.
    bool mMapWanted = false;
    cWindow* mOpenMinigame = nullptr;
    cSceneObject* mExit = nullptr;
    cTextMesh mCursorLabel;
    std::u16string mCursorText;
    cGSceneItemRef mCursorPicture;
    cSceneObject* mClipRect = nullptr;
    std::string mHoveredMapIcon;
    float mHintHighlightTime = -1.0f;
    cSceneObject* mTooltip = nullptr;
    float mTooltipTime = -1.0f;
    bool mTooltipActive = false;
    cCriticalSection mEffectLock; // guards mEffectCounter
    int32_t mEffectCounter = 1;
    std::vector<Effect> mEffects;
    cVector3 mCursorPictureOffset{50.0f, -50.0f, 0.0f};
    cWindow* mFoundItemsWindow = nullptr;
    std::string mHeldItemName;
};
