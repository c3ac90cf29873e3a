#include "game_windows_fixture.h"

#include "game_scene/source/component.h"
#include "game_scene/source/profile_manager.h"
#include "sources/input_codes.h"
#include "sources/ispy/ispy_manager.h"
#include "tests/game_scene/model_fixture.h"
#include "tests/resource_man/resource_test_support.h"

#include <memory>

using namespace windows_test;

namespace {

class IspyManagerTest : public GameWindowsTest {
protected:
    // Five objects over the same square (0..100): "far" at z 10, "near" and
    // "twin" at 5, "front" (never a target) at 1 and "back" at 20; "cup" and
    // "mug" elsewhere share a description, and "apple_1" carries the marker
    // "apple" of an item target. "closet" and "drawer" open as zooms.
    // Along the bottom, geometries of the model "props", each pressed where
    // its model says: "lamp" drawn, "globe" drawn without its missing
    // texture; "ghost" and "pear_1" (marker "pear") name items the model
    // lacks, "stray" a model file that is not there, and "blank" no model at
    // all. "spot" lacks its item too but keeps a square of its own to press.
    void SetUp() override
    {
        GameWindowsTest::SetUp();
        Write("props.gscene", ModelFileBytes("<gscene><item name=\"lamp\"><quad width=\"100\" height=\"100\"/></item>"
                                             "<item name=\"globe\" texture=\"no_such_globe\"><quad width=\"100\" "
                                             "height=\"100\"/></item></gscene>"));
        Scene("room", "<object name=\"far\" " + At(0, 0, 10) + "/><object name=\"near\" " + At(0, 0, 5) +
                          "/><object name=\"twin\" " + At(0, 0, 5) + "/><object name=\"front\" " + At(0, 0, 1) +
                          "/><object name=\"back\" " + At(0, 0, 20) + "/><object name=\"cup\" " + At(300, 0, 10) +
                          "/><object name=\"mug\" " + At(500, 0, 10) + "/><object name=\"apple_1\" marker=\"apple\" " +
                          At(700, 0, 10) + "/>" + Geometry("lamp", "props.lamp", 0) +
                          Geometry("globe", "props.globe", 150) + Geometry("ghost", "props.ghost", 300) +
                          Geometry("stray", "gone.stray", 450) + "<geometry name=\"blank\" " + At(600, 600, 10) + "/>" +
                          "<geometry name=\"pear_1\" marker=\"pear\" model=\"props.pear\" " + At(750, 600, 10) + "/>" +
                          Geometry("spot", "props.spot", 900));
        Write("room.lua", kCountingScript);
        Scene("closet", "<object name=\"box\" " + At(100, 300, 10) + "/>");
        Write("closet.lua", kCountingScript);
        Scene("drawer", "<object name=\"ring\" " + At(300, 300, 10) + "/>");
        Write("drawer.lua", kCountingScript);
        Open();
        Text("ispy", "cup", u"Cup");
        Text("ispy", "mug", u"Cup");
        Text("ispy", "apple", u"Apple");
        Text("ispy", "far", u"Far");
        for (const char* name : {"lamp", "globe", "ghost", "stray", "blank", "spot", "pear"})
            Text("ispy", name, u"Prop");
        mLocation = Build("room");
        for (const char* name : {"lamp", "globe", "ghost", "stray", "blank", "pear_1"}) {
            cSceneObject* object = Object(name);
            object->GetCollision().SetModel(object->GetComponent()->GetModel());
        }
        RunToWorking(mLocation);
        mLocation->UpdateWorldState(true, true);
        // The interface's own search, which the game and the locations reach.
        mSearch = Gui()->GetIspySearch();
    }

    // Lists the targets in the store and lets the search rebuild.
    void Search(std::initializer_list<const char*> ispy, std::initializer_list<const char*> items = {})
    {
        // As the list generation does: the objects asked for take presses.
        for (const char* name : ispy)
            if (cSceneObject* object = Object(name))
                object->SetEnabled(true);
        for (const char* marker : items)
            if (cSceneObject* object = mLocation->FindByMarker(marker))
                object->SetEnabled(true);
        mStore->ispyTargets.assign(ispy.begin(), ispy.end());
        mStore->itemTargets.assign(items.begin(), items.end());
        mStore->searchChanged = true;
        mSearch->Update(0.016f);
    }
    cSceneObject* Object(const char* name) { return mLocation->FindObject(name); }
    // A press at the common square with that object picked by the location.
    cSceneObject* Press(const char* pickedName, float x = 50)
    {
        cSceneObject* picked = pickedName ? Object(pickedName) : nullptr;
        const bool found = PressAt(x, 50, [&] { return mSearch->OnClick(*mLocation, picked); });
        return found ? picked : nullptr;
    }
    // F3 down for one frame, offered to the search by that location (the
    // room by default).
    bool PressCheatKey(cGameLocation* from = nullptr)
    {
        cSceneObject* picked = nullptr;
        mMouse->SetKey(kKeyF3, true);
        cWin32Input::GetInstance()->Update(0.016f);
        const bool found = mSearch->OnClick(from ? *from : *mLocation, picked);
        mMouse->SetKey(kKeyF3, false);
        cWin32Input::GetInstance()->Update(0.016f);
        return found;
    }
    std::string Line(size_t i) { return LineText(mSearch->GetPanelLines().at(i)); }
    static std::string Geometry(const char* name, const char* model, float x)
    {
        return std::string("<geometry name=\"") + name + "\" model=\"" + model + "\" " + At(x, 600, 10) + "/>";
    }

    cGameLocation* mLocation = nullptr;
    cIspyManager* mSearch = nullptr; // the interface's
};

} // namespace

TEST_F(IspyManagerTest, APressFindsTheNearestCountingTargetAndThePickedOneUnlessALaterOneIsNearer)
{
    const struct {
        std::initializer_list<const char*> targets;
        const char* picked;
        const char* hiddenOrDisabled;
        const char* found; // null: the press finds nothing
    } cases[] = {
        {{"far", "near"}, nullptr, nullptr, "near"},
        {{"near", "twin"}, nullptr, nullptr, "near"},
        {{"twin", "near"}, nullptr, nullptr, "twin"},
        {{"far", "near"}, "far", nullptr, "near"},
        {{"near", "far"}, "far", nullptr, "far"},
        {{"far"}, "front", nullptr, nullptr},
        {{"far"}, "back", nullptr, "far"},
        {{"far"}, nullptr, "hide:far", nullptr},
        {{"far"}, nullptr, "disable:far", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(*c.targets.begin()) + " picked " + (c.picked ? c.picked : "none"));
        for (const char* name : {"far", "near", "twin"}) {
            Object(name)->SetVisible(true);
            Object(name)->SetEnabled(true);
        }
        Search(c.targets);
        if (c.hiddenOrDisabled) {
            const std::string what = c.hiddenOrDisabled;
            cSceneObject* object = Object(what.substr(what.find(':') + 1).c_str());
            if (what.rfind("hide", 0) == 0)
                object->SetVisible(false);
            else
                object->SetEnabled(false);
        }
        cSceneObject* found = Press(c.picked);
        EXPECT_EQ(found, c.found ? Object(c.found) : nullptr);
        mSearch->ClearPanel();
    }
}

TEST_F(IspyManagerTest, CountsOnThePanelFallAndFoundNamesLeaveTheStore)
{
    Search({"cup", "mug", "far"});
    EXPECT_TRUE(PanelShown());
    // Descriptions in key order: "Cup" twice, then "Far"; lines 3 to 5 empty.
    EXPECT_EQ(Line(0), "Cup x 2");
    EXPECT_EQ(Line(1), "Far");
    EXPECT_EQ(Line(2), "");
    EXPECT_EQ(Line(4), "");

    EXPECT_EQ(Press(nullptr, 350), Object("cup"));
    EXPECT_EQ(Line(0), "Cup");
    EXPECT_EQ(mStore->ispyTargets, (std::list<std::string>{"mug", "far"}));
    EXPECT_EQ(Fades(), (std::vector<std::string>{"cup:hide"}));
    // The found effect stands on the object, in front of everything.
    const cMatrix& flash = mSearch->GetFoundEffect()->GetTransform().GetWorldMatrix();
    EXPECT_FLOAT_EQ(flash.m[3][0], 300.0f);
    EXPECT_FLOAT_EQ(flash.m[3][2], -1000.0f);
    EXPECT_TRUE(mSearch->GetFoundEffect()->IsVisible());

    EXPECT_EQ(Press(nullptr, 550), Object("mug"));
    EXPECT_EQ(mSearch->GetDescriptions().at(u"Cup"), 0);
    EXPECT_EQ(Line(0), "Cup"); // the line stays until the panel is cleared
    EXPECT_EQ(mStore->ispyTargets, (std::list<std::string>{"far"}));
}

// Six descriptions on five lines: the sixth is listed once a line's own
// targets are all found; with none waiting, a found line stays.
TEST_F(IspyManagerTest, ALineWhoseTargetsAreFoundTakesUpADescriptionNotYetListed)
{
    Text("ispy", "near", u"Near");
    Text("ispy", "back", u"Back");
    Text("ispy", "front", u"Front");
    Search({"cup", "far", "near", "back", "front"}, {"apple"});
    const std::vector<std::string> first = {"Apple", "Back", "Cup", "Far", "Front"};
    for (size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(Line(i), first[i]) << "line " << i;

    EXPECT_EQ(Press(nullptr, 350), Object("cup"));
    EXPECT_EQ(Line(2), "Near") << "the found line takes up what was not listed";
    EXPECT_EQ(Line(0), "Apple");
    EXPECT_EQ(Line(4), "Front");

    EXPECT_EQ(Press(nullptr, 750), Object("apple_1"));
    EXPECT_EQ(Line(0), "Apple") << "nothing waits: the found line stays";
    EXPECT_EQ(Line(2), "Near");
}

TEST_F(IspyManagerTest, TheLastFindRaisesTheCompletionOnceOnTheNextUpdate)
{
    mStore->eventHandlers["onIspyComplete"] = "room.done";
    Search({"cup"});
    EXPECT_EQ(Press(nullptr, 350), Object("cup"));
    EXPECT_TRUE(mSearch->IsCompletionPending());
    EXPECT_EQ(Trace(mLocation), "");
    EXPECT_TRUE(PanelShown()) << "the panel stays until the next update";

    mSearch->Update(0.016f);
    EXPECT_EQ(Trace(mLocation), "done;");
    EXPECT_FALSE(mSearch->IsCompletionPending());
    EXPECT_FALSE(PanelShown());
    mSearch->Update(0.016f);
    mSearch->Complete();
    EXPECT_EQ(Trace(mLocation), "done;");

    // 1.5 s after the completion the diary element takes its stored state.
    mStore->buttonStates[3] = 1;
    cSceneObject* diary = Gui()->FindByMarker("diary");
    diary->SetEnabled(false);
    for (int i = 0; i < 100; ++i)
        mSearch->Update(0.016f);
    EXPECT_TRUE(diary->IsEnabled());
}

TEST_F(IspyManagerTest, APendingCompletionIsDeliveredOnTheWayToTheMainMenuAndAtTheEndOfTheRun)
{
    mStore->eventHandlers["onIspyComplete"] = "room.done";
    // End of the run.
    Search({"cup"});
    Press(nullptr, 350);
    ASSERT_TRUE(mSearch->IsCompletionPending());
    mGame->FinishInterface();
    EXPECT_EQ(Trace(mLocation), "done;");
    EXPECT_FALSE(mSearch->IsCompletionPending());

    // Leaving for the main menu.
    ClearTrace(mLocation);
    mStore->eventHandlers["onIspyComplete"] = "room.done";
    Search({"mug"});
    Press(nullptr, 550);
    ASSERT_TRUE(mSearch->IsCompletionPending());
    Gui()->DeliverPendingSearch();
    EXPECT_EQ(Trace(mLocation), "done;");
}

TEST_F(IspyManagerTest, TheHintLandsOnTheFirstRemainingTargetAndEmptiesTheCharge)
{
    mStore->hintCharge = 0.8f;
    Search({"missing", "mug", "cup"});
    ASSERT_EQ(mSearch->GetTargets().size(), 3u);
    EXPECT_EQ(mSearch->GetTargets()[0], nullptr);
    ASSERT_TRUE(mSearch->Hint());
    const cMatrix& at = mSearch->GetHintEffect()->GetTransform().GetWorldMatrix();
    EXPECT_FLOAT_EQ(at.m[3][0], 500.0f);
    EXPECT_FLOAT_EQ(at.m[3][2], -1000.0f);
    EXPECT_FLOAT_EQ(mStore->hintCharge, 0.0f);

    mSearch->ClearPanel();
    EXPECT_FALSE(mSearch->Hint());

    // Only a name the scene lacks: the hint shows in place and finds
    // nothing, and the search stays open.
    mSearch->GetHintEffect()->SetVisible(false);
    Search({"missing"});
    EXPECT_EQ(mSearch->GetTargets().size(), 1u);
    EXPECT_FALSE(mSearch->Hint());
    EXPECT_TRUE(mSearch->GetHintEffect()->IsVisible());
    mSearch->Update(0.016f);
    EXPECT_FALSE(mSearch->IsCompletionPending());
}

TEST_F(IspyManagerTest, ItemTargetsAreCountedAndFoundUnderTheirMarker)
{
    mStore->eventHandlers["onIspyComplete"] = "room.done";
    // The item's object has a text of its own name, the word of another
    // line: finding it lowers the line it was listed under, not that one.
    Text("ispy", "apple_1", u"Cup");
    Search({"cup"}, {"apple"});
    EXPECT_EQ(Line(0), "Apple");
    EXPECT_EQ(Line(1), "Cup");
    EXPECT_EQ(Press(nullptr, 750), Object("apple_1"));
    EXPECT_EQ(mSearch->GetDescriptions().at(u"Apple"), 0);
    EXPECT_EQ(mSearch->GetDescriptions().at(u"Cup"), 1);
    EXPECT_TRUE(mStore->itemTargets.empty());
    EXPECT_EQ(Press(nullptr, 350), Object("cup"));
    mSearch->Update(0.016f);
    EXPECT_EQ(Trace(mLocation), "done;");
}

TEST_F(IspyManagerTest, TheCheatKeyFindsEverythingWithoutScriptOrSoundAndCompletes)
{
    mStore->eventHandlers["onIspyComplete"] = "room.done";
    cProfileManager::GetInstance()->SetCheatMode(true);
    Search({"cup", "missing", "mug"});
    EXPECT_FALSE(PressCheatKey());
    EXPECT_TRUE(mSearch->GetTargets().empty());
    EXPECT_EQ(Fades(), (std::vector<std::string>{"cup:hide", "mug:hide"}));
    mSearch->Update(0.016f);
    EXPECT_EQ(Trace(mLocation), "done;");
}

TEST_F(IspyManagerTest, ADeletedLocationLeavesNoTargetBehindForTheCheatOrTheHint)
{
    Search({"cup", "mug"});
    ASSERT_EQ(mSearch->GetTargets().size(), 2u);
    delete mLocation;
    mLocation = nullptr;
    EXPECT_TRUE(mSearch->GetTargets().empty());
    EXPECT_FALSE(mSearch->Hint());
    // The next press comes from the location shown after it.
    cGameLocation* next = Build("closet");
    RunToWorking(next);
    cProfileManager::GetInstance()->SetCheatMode(true);
    EXPECT_FALSE(PressCheatKey(next));
    EXPECT_FALSE(mSearch->IsCompletionPending());
}

// The location the press came from hears of the find, when it is a zoom:
// the room itself has no "onItemFound" to call, and of a zoom in a zoom only
// the inner one, where the target lies, hears.
TEST_F(IspyManagerTest, AFindInAZoomCallsThatZoomsOnItemFound)
{
    const struct {
        int depth; // zooms open over the room
        const char* target;
        float x, y;
        const char* roomHears;
        const char* closetHears;
        const char* drawerHears;
    } cases[] = {
        {0, "cup", 350, 50, "", "", ""},
        {1, "box", 150, 350, "", "found:box;", ""},
        {2, "ring", 350, 350, "", "", "found:ring;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.depth);
        std::vector<cGameLocation*> chain{mLocation};
        for (const char* name : {"closet", "drawer"}) {
            if (static_cast<int>(chain.size()) > c.depth)
                break;
            mStore->locations[chain.back()->GetLocationName()].openZoom = name;
            cGameLocation* zoom = chain.back()->OpenZoom();
            ASSERT_NE(zoom, nullptr);
            for (cSceneObject* child : zoom->GetChildList().GetChildren())
                GiveBox(child);
            chain.push_back(zoom);
        }
        for (int i = 0; i < 3; ++i)
            mScene->Update(0.016f);
        cGameLocation* inner = chain.back();
        inner->UpdateWorldState(true, true);
        inner->FindObject(c.target)->SetEnabled(true);
        for (cGameLocation* location : chain)
            ClearTrace(location);

        Search({c.target});
        ASSERT_EQ(mSearch->GetTargets().size(), 1u);
        cSceneObject* picked = nullptr;
        EXPECT_TRUE(PressAt(c.x, c.y, [&] { return mSearch->OnClick(*inner, picked); }));
        EXPECT_EQ(picked, inner->FindObject(c.target));
        const char* heard[] = {c.roomHears, c.closetHears, c.drawerHears};
        for (size_t i = 0; i < chain.size(); ++i)
            EXPECT_EQ(Trace(chain[i]), heard[i]) << chain[i]->GetLocationName();
        mSearch->Complete();
        mLocation->CloseZoom();
    }
}

// A line a script prints while the room's search runs (loc_print) waits
// under the search's list in the bottom panel, and shows once nothing is
// left to find; a minigame's own line shows over the list.
TEST_F(IspyManagerTest, ThePrintedLineWaitsWhileTheSearchListShows)
{
    cSceneObject* line = Gui()->FindByMarker("gametext");
    ASSERT_NE(line, nullptr);
    Search({"cup"});
    ASSERT_TRUE(mSearch->HasTargets());
    Gui()->SetGameText("arrived");
    Gui()->Update(0.016f);
    EXPECT_TRUE(mSearch->HasTargets());
    EXPECT_FALSE(line->IsVisible()) << "the printed line lies over the search list";
    mGame->SetMinigameActive(true);
    Gui()->Update(0.016f);
    EXPECT_TRUE(line->IsVisible()) << "a minigame's line is hidden";
    mGame->SetMinigameActive(false);
    Gui()->Update(0.016f);
    EXPECT_FALSE(line->IsVisible());
    mSearch->ClearPanel();
    Gui()->Update(0.016f);
    EXPECT_TRUE(line->IsVisible());
}

// A target the player cannot see (its model or the model's item did not
// load, or it names none) would keep the search open for ever: it leaves
// the search and the store with one line naming the location and the
// object. One drawn without its texture, or a hotspot with an area of its
// own, can still be pressed and stays.
TEST_F(IspyManagerTest, ATargetWithoutAPictureLeavesTheSearchWithOneLine)
{
    const struct {
        const char* name;
        bool stays;
    } cases[] = {
        {"lamp", true}, {"globe", true}, {"spot", true}, {"ghost", false}, {"stray", false}, {"blank", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        Search({c.name, "cup"});
        const std::string line = std::string("Search in room: '") + c.name + "' has no picture";
        EXPECT_EQ(log.Count(line), c.stays ? 0u : 1u) << log.All();
        EXPECT_EQ(mSearch->GetTargets().size(), c.stays ? 2u : 1u);
        EXPECT_EQ(mStore->ispyTargets.size(), c.stays ? 2u : 1u);
        EXPECT_EQ(Line(0), "Cup");
        EXPECT_EQ(Line(1), c.stays ? "Prop" : "");
        // A later rebuild neither asks for it again nor says it again.
        mStore->searchChanged = true;
        mSearch->Update(0.016f);
        EXPECT_EQ(log.Count(line), c.stays ? 0u : 1u) << log.All();
        EXPECT_EQ(mSearch->GetTargets().size(), c.stays ? 2u : 1u);
        mSearch->ClearPanel();
    }
}

TEST_F(IspyManagerTest, ASearchLeftWithNothingToSeeCanStillBeFinished)
{
    mStore->eventHandlers["onIspyComplete"] = "room.done";
    // An item target by marker, beside one drawn without its texture that
    // is pressed where its model lies.
    Search({"ghost", "globe"}, {"pear"});
    EXPECT_TRUE(mStore->itemTargets.empty());
    EXPECT_EQ(mSearch->GetTargets(), (std::vector<cSceneObject*>{Object("globe")}));
    cSceneObject* picked = nullptr;
    EXPECT_TRUE(PressAt(175, 625, [&] { return mSearch->OnClick(*mLocation, picked); }));
    EXPECT_EQ(picked, Object("globe"));
    mSearch->Update(0.016f);
    EXPECT_EQ(Trace(mLocation), "done;");

    // Only unseeable targets: the search ends on the next update.
    ClearTrace(mLocation);
    mStore->eventHandlers["onIspyComplete"] = "room.done";
    Search({"ghost", "stray"});
    EXPECT_TRUE(mSearch->GetTargets().empty());
    mSearch->Update(0.016f);
    EXPECT_EQ(Trace(mLocation), "done;");
    EXPECT_FALSE(PanelShown());
    EXPECT_FALSE(mSearch->IsCompletionPending());
}
