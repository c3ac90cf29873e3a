#pragma once
// The day map of the in-game interface: the map button, the map of the
// current day under it with its seven location icons, and whether the map
// is to be open. An icon shows once the story gives its location; hovering
// it names the location at the cursor. Main thread only.

#include <cstdint>
#include <string>

class cGameInterface;
class cSceneObject;

class cDayMap {
public:
    static constexpr int32_t kIconCount = 7;

    explicit cDayMap(cGameInterface& owner) : mOwner(owner) {}
    cDayMap(const cDayMap&) = delete;
    cDayMap& operator=(const cDayMap&) = delete;

    // Finds the map button in the built interface, shows it and takes its
    // press.
    void Attach();
    // The player's or the story's wish; the map opens where nothing covers
    // it and stays closed until then.
    void Open(bool open);
    // Closes an open map now: its clip, its mode bit, its label, its icons.
    void Close();
    // The day's map (a child of the button) becomes the map, with the icons
    // the store's variables make available.
    void ShowDay(const std::string& day);
    // A location's icon (its single digit) becomes available or goes.
    void SetIcon(int32_t location, bool available);
    cSceneObject* GetAvailableIcon(int32_t index) const;
    // The map button takes clicks (a location enables it once it runs).
    void EnableButton(bool on);
    // A location reached opens the map again, unless the player closed it.
    void OnLocationRun();
    // The player's mouse is over an enabled icon.
    bool IsMouseOverIcon() const;
    // Opens a map its wish left waiting, then names the hovered icon.
    void Update();

    cSceneObject* GetMap() const { return mMap; }
    cSceneObject* GetButton() const { return mButton; }
    bool IsWanted() const { return mWanted; }
    const std::string& GetHoveredIcon() const { return mHoveredIcon; }
    // The icons take clicks while the map is open; the current location's
    // never does.
    void SetIconsEnabled(bool enabled);

private:
    void UpdateWish();
    void UpdateHover();

    cGameInterface& mOwner;
    cSceneObject* mButton = nullptr;
    cSceneObject* mMap = nullptr;
    // The map is to be open where nothing covers it: the last Open's wish
    // (the player's press, a new icon, a hint), kept while a search panel
    // or a minigame closes the map; a new interface starts closed.
    bool mWanted = false;
    std::string mHoveredIcon;
};
