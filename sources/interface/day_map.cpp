/*
 * Runs the map under the interface's map button: which day's map is current, which icons show and
 * take clicks, and when it opens and closes. The wish to be open (mWanted) is kept apart from the
 * owner's kMapOpen bit, which tells whether the map is open; Open records the wish and Update
 * tries again while something stands in the way. Icon availability lives in the stored variables
 * "map1" to "map7", read by ShowDay and written by SetIcon. Attach has to come before ShowDay,
 * because the days' maps are looked up under the button it finds.
 */
#include "sources/interface/day_map.h"

#include "game_scene/source/effect_sound.h"
#include "game_scene/source/game_scene.h"
#include "sources/game.h"
#include "sources/game_progress.h"
#include "sources/interface/game_interface.h"
#include "sources/interface/interface_util.h"
#include "sources/location/game_location.h"

#include <algorithm>

namespace {

// The icon's location is the current one.
bool IsIconOfCurrentLocation(cSceneObject* icon)
{
    // With no game or no current location the answer is false, so no icon is held back as the
    // current one.
    cGame* game = cGame::GetGame();
    cGameLocation* current = game ? game->GetCurrentLocation() : nullptr;
    return current && icon->GetProperties().GetString("scene") == current->GetLocationName();
}

bool IsUnderRay(cSceneObject* icon, const cRay& ray)
{
    // The ray is brought into the icon's own space, so its local box can be tested wherever the
    // icon stands.
    return icon->GetCollision().GetLocalBox().IntersectsSegment(icon->GetTransform().GetLocalRay(ray));
}

} // namespace

void cDayMap::Attach()
{
    mButton = mOwner.FindByMarker("map_button");
    if (!mButton)
        return;
    mButton->SetEnabled(true);
    mButton->SetVisible(true);
    // The press is taken by the child "map_icon", not by the button itself, which is also the
    // parent of the days' maps.
    if (cSceneObject* press = mButton->FindChild("map_icon"))
        press->SetEventHandler(interface_util::ClickEvent(),
                               interface_util::ClickHandler(&mOwner, &cGameInterface::OnMapClick));
}

void cDayMap::SetIconsEnabled(bool enabled)
{
    if (!mMap)
        return;
    mMap->SetEnabled(enabled);
    // An icon the story has not given is invisible and stays disabled even when the map opens; so
    // does the icon of the location the player is already in.
    for (int32_t n = 1; n <= kIconCount; ++n)
        if (cSceneObject* icon = mMap->FindChild(interface_util::Numbered("map%d", n).c_str()))
            icon->SetEnabled(enabled && icon->IsVisible() && !IsIconOfCurrentLocation(icon));
}

void cDayMap::Open(bool open)
{
    // Recorded before any check, so an opening refused below is not lost: UpdateWish makes it
    // later.
    mWanted = open;
    if (open) {
        // TestMode is true when at least one of the bits is set, so a shown search panel or an
        // already open map is enough to skip the clip.
        if (!mOwner.TestMode(cGameInterface::kIspyPanelShown | cGameInterface::kMapOpen) &&
            !interface_util::IsPlayingOn(mButton, "open", "close")) {
            interface_util::PlayClip(mOwner, "open");
            mOwner.SetMode(cGameInterface::kMapOpen, true);
        }
        // Also reached when the map was open already, which brings an icon SetIcon has just shown
        // in line with the others.
        SetIconsEnabled(true);
        return;
    }
    if (mOwner.TestMode(cGameInterface::kMapOpen) && !interface_util::IsPlayingOn(mButton, "close", "open"))
        Close();
}

void cDayMap::Close()
{
    // mWanted is left alone here: a caller that closes the map directly leaves the wish standing
    // and UpdateWish can reopen it, while Open(false) has cleared it first.
    interface_util::PlayClip(mOwner, "close");
    mOwner.SetMode(cGameInterface::kMapOpen, false);
    // The label of a hovered icon goes with the map, whichever way it closes.
    mOwner.SetCursorText(std::string(), std::string(), std::string());
    // UpdateHover sets the label only when the name changes; without this, a map reopened under a
    // resting mouse would show no label.
    mHoveredIcon.clear();
    SetIconsEnabled(false);
}

void cDayMap::ShowDay(const std::string& day)
{
    if (mMap)
        for (int32_t n = kIconCount; n >= 1; --n)
            if (cSceneObject* object = mMap->FindChild(interface_util::Numbered("map_%d", n).c_str()))
                object->SetEnabled(false);
    // An empty day, a missing button or an unknown day leaves mMap null, and nothing is stored.
    // The other methods test for that.
    mMap = mButton && !day.empty() ? mButton->FindChild(day.c_str()) : nullptr;
    if (!mMap)
        return;
    // Pictures are hidden under both spellings, for n = 3 "map_day_3" and "map_day_3d". This has
    // to come before the day's map is shown, which may be one of them.
    for (int32_t n = 1; n <= kIconCount; ++n) {
        if (cSceneObject* picture = mButton->FindChild(interface_util::Numbered("map_day_%d", n).c_str()))
            picture->SetVisible(false);
        if (cSceneObject* picture = mButton->FindChild(interface_util::Numbered("map_day_%dd", n).c_str()))
            picture->SetVisible(false);
    }
    mMap->SetVisible(true);
    // Kept in the store so that a newly built interface shows the same day again; UpdateHover also
    // uses it as the section of the label's text.
    if (cGameProgress* store = cGameProgress::Current)
        store->variables["global"]["CurDayName"] = day;
    for (int32_t n = 1; n <= kIconCount; ++n) {
        const std::string name = interface_util::Numbered("map%d", n);
        cSceneObject* icon = mMap->FindChild(name.c_str());
        if (!icon)
            continue;
        // Set on unavailable icons too, so SetIcon later only has to show and enable them. The
        // unary plus turns the lambda into a plain function pointer.
        icon->SetEventHandler(interface_util::ClickEvent(), interface_util::LinkHandler(+[](cSceneObject* clicked) {
                                  if (cGame* game = cGame::GetGame())
                                      game->OnMapButton(clicked);
                              }));
        // Only the exact text "true" makes an icon available; with another value it is disabled
        // and hidden.
        const bool available = interface_util::GlobalVariable(name) == "true";
        icon->SetEnabled(available);
        icon->SetVisible(available);
    }
}

void cDayMap::SetIcon(int32_t location, bool available)
{
    // The name takes a single digit.
    const std::string name = "map" + std::string(1, char('0' + std::clamp(location, 0, 9)));
    // Out of range numbers were clamped above: 12 gives "map9" and -1 gives "map0", names the
    // loops over 1 to 7 never reach.
    cSceneObject* icon = mMap ? mMap->FindChild(name.c_str()) : nullptr;
    // A location script gives its icon again at every load: only a new
    // icon sounds and opens the map.
    if (icon && interface_util::GlobalVariable(name) == (available ? "true" : "false") &&
        icon->IsVisible() == available)
        return;
    PlayEffectSound(cSndResourceHandle("new_ico_map"));
    if (icon) {
        icon->SetEnabled(IsIconOfCurrentLocation(icon) ? false : available);
        // Has to come before Open below, whose SetIconsEnabled enables only icons that are already
        // visible.
        icon->SetVisible(available);
        if (cGameProgress* store = cGameProgress::Current)
            store->variables["global"][name] = available ? "true" : "false";
    }
    Open(true);
}

cSceneObject* cDayMap::GetAvailableIcon(int32_t index) const
{
    // The index counts from zero while the names count from one: 0 is "map1", 6 is "map7", and 7
    // gives null.
    if (!mMap || index < 0 || index >= kIconCount)
        return nullptr;
    const std::string name = interface_util::Numbered("map%d", index + 1);
    if (interface_util::GlobalVariable(name) != "true")
        return nullptr;
    return mMap->FindChild(name.c_str());
}

void cDayMap::EnableButton(bool on)
{
    if (cSceneObject* button = mOwner.FindByMarker("map_button"))
        button->SetEnabled(on);
}

void cDayMap::OnLocationRun()
{
    if (mWanted)
        Open(true);
}

bool cDayMap::IsMouseOverIcon() const
{
    if (!mMap)
        return false;
    const cRay& ray = cGameScene::GetInstance()->GetMouseRay();
    for (int32_t n = 1; n <= kIconCount; ++n) {
        cSceneObject* icon = mMap->FindChild(interface_util::Numbered("map%d", n).c_str());
        if (icon && icon->IsEnabled() && IsUnderRay(icon, ray))
            return true;
    }
    return false;
}

void cDayMap::Update()
{
    // The wish goes first, so a map opened here already has its mode bit set when UpdateHover
    // tests it in the same frame.
    UpdateWish();
    UpdateHover();
}

void cDayMap::UpdateWish()
{
    // An opening dropped while the map's last clip still played (a clip
    // played while its button was hidden ends only once it shows) is made
    // when the clip is over.
    if (mWanted && mMap && !mOwner.TestMode(cGameInterface::kMapOpen | cGameInterface::kIspyPanelShown) && mButton &&
        mButton->IsVisible() && !interface_util::IsPlayingOn(mButton, "open", "close"))
        Open(true);
}

void cDayMap::UpdateHover()
{
    if (!mMap || !mOwner.TestMode(cGameInterface::kMapOpen))
        return;
    const cRay& ray = cGameScene::GetInstance()->GetMouseRay();
    cSceneObject* hovered = nullptr;
    // Icons of a map that is not on screen (its button hidden) describe nothing.
    const bool shown = mMap->IsVisible() && (!mButton || mButton->IsVisible());
    // Every icon is described, the sixth and seventh as the first five: a
    // story's later locations take those places.
    for (int32_t n = 1; shown && n <= kIconCount; ++n) {
        cSceneObject* icon = mMap->FindChild(interface_util::Numbered("map%d", n).c_str());
        // Tests visible, not enabled as IsMouseOverIcon does, so the current location's disabled
        // icon is still named. The loop runs on after a hit: where the boxes of "map2" and "map5"
        // overlap, "map5" wins.
        if (icon && icon->IsVisible() && IsUnderRay(icon, ray))
            hovered = icon;
    }
    if (hovered) {
        const std::string name = hovered->GetName().GetString();
        if (name != mHoveredIcon) {
            mOwner.SetCursorText("map_description", interface_util::GlobalVariable("CurDayName"), name);
            mHoveredIcon = name;
        }
    } else if (!mHoveredIcon.empty()) {
        // Reached only when this class set the label itself, so a label set by another part is not
        // wiped every frame.
        mOwner.SetCursorText(std::string(), std::string(), std::string());
        mHoveredIcon.clear();
    }
}
