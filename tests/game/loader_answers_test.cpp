// A location built by a loader runs its "onLoadLocation" on the loader's
// thread; the script functions it calls there answer as on the main thread,
// and what only the main thread may do follows once the loader is done.

#include "tests/game/game_interface_fixture.h"

#include "platform/shell/message_box.h"
#include "sources/location/scene_loaders.h"
#include "tests/resource_man/resource_test_support.h"

namespace {

using interface_test::InterfaceTest;
using location_test::At;

const char* const kLoftScript = R"(
function onLoadLocation(id)
  particle = game_play_particle("spark", 1, 2, 3, false, 1)
  crate_particle = game_play_particle_item("spark", "crate", false, 1)
  nothing_to_do = game_check_loc()
  any_count = game_in_inventory("rope", 0)
  two_nails = game_in_inventory("nail", 2)
  three_nails = game_in_inventory("nail", 3)
  zoom = loc_sub_loc(id, "loft_zoom")
  zoom_again = loc_sub_loc(id, "loft_zoom")
  after_zoom = game_check_loc()
end
)";

// Slips an author makes: a misspelt effect, a misspelt object, a word
// for a number.
const char* const kShedScript = R"(
function onLoadLocation(id)
  game_play_particle("sprak", 1, 2, 3, false, 1)
  game_play_particle_item("spark", "crtae", false, 1)
  game_play_particle("spark", "left", 2, 3, false, 1)
end
)";

class LoaderAnswersThread : public InterfaceTest {
protected:
    void SetUp() override
    {
        // Written before the fixture opens the folder.
        Scene("loft", "<object name=\"crate\" " + At(100, 200, 10) + "/>\n");
        Scene("loft_zoom", "<object name=\"lid\" " + At(0, 0, 10) + "/>\n");
        Write("loft.lua", kLoftScript);
        Write("loft_zoom.lua", "");
        Scene("shed", "<object name=\"crate\" " + At(100, 200, 10) + "/>\n");
        Write("shed.lua", kShedScript);
        InterfaceTest::SetUp();
        cTextManager::GetInstance()->AddText(cNameId("default"), cNameId("default"), cNameId("nothingtodo"),
                                             u"Nothing here");
        // The game's own interface, through its link.
        mGame->GetInterfaceLink().Show();
        mScene->FlushQueue();
        mGui = dynamic_cast<cGameInterface*>(mGame->GetInterface());
        ASSERT_NE(mGui, nullptr);
    }
    void TearDown() override
    {
        cTextManager::GetInstance()->AddText(cNameId("default"), cNameId("default"), cNameId("nothingtodo"), u"");
        InterfaceTest::TearDown();
    }

    // Builds the location on a loader thread while the game's frames run,
    // then one more frame for what the script queued.
    cGameLocation* Load(const char* name)
    {
        cGameLocation* built = nullptr;
        const cFunctorRef completion =
            MakeHandler([&](cSceneObject* object) { built = dynamic_cast<cGameLocation*>(object); });
        StartSceneLoader<cLocationLoader>(cNameId(name), mScene->GetRoot(), completion, false);
        for (int i = 0; i < 1000 && (!built || cSceneLoaderBase::IsLoading()); ++i) {
            mGame->Update(0.016f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        mGame->Update(0.016f);
        return built;
    }
    static std::string Global(cGameLocation* location, const char* name)
    {
        lua_State* lua = location->GetScript()->GetLuaState();
        lua_getglobal(lua, name);
        std::string text = lua_isnil(lua, -1) ? "nil" : lua_tostring(lua, -1);
        lua_pop(lua, 1);
        return text;
    }
    bool HasEffect(const std::string& id) const { return mGui->FindChild(("part_" + id).c_str()) != nullptr; }
};

TEST_F(LoaderAnswersThread, ScriptFunctionsAnswerAsOnTheMainThreadAndTheirWorkFollows)
{
    mStore->itemCounts["nail"] = 2;
    cGameLocation* loft = Load("loft");
    ASSERT_NE(loft, nullptr);
    ASSERT_NE(loft->GetScript(), nullptr);

    // Effects: the ids they started under.
    const std::string particle = Global(loft, "particle");
    const std::string crate = Global(loft, "crate_particle");
    EXPECT_GE(std::stoi(particle), 1);
    EXPECT_GE(std::stoi(crate), 1);
    EXPECT_NE(particle, crate);
    EXPECT_TRUE(HasEffect(particle));
    EXPECT_TRUE(HasEffect(crate));
    // The next effect takes the next number.
    EXPECT_EQ(mGui->SpawnEffect("spark", {0, 0, 0}, false, 1.0f), std::max(std::stoi(particle), std::stoi(crate)) + 1);

    // Nothing to do: the answer, then the tooltip once the loader is done.
    EXPECT_EQ(Global(loft, "nothing_to_do"), "1");
    EXPECT_EQ(Text("tooltip"), "Nothing here");
    EXPECT_EQ(Global(loft, "after_zoom"), "0"); // a zoom is asked for

    // Held (1) or not (0); any count of nothing at all is held.
    EXPECT_EQ(Global(loft, "any_count"), "1");
    EXPECT_EQ(Global(loft, "two_nails"), "1");
    EXPECT_EQ(Global(loft, "three_nails"), "0");

    // The zoom opens when the location runs, under the id the script got.
    const std::string zoom = Global(loft, "zoom");
    EXPECT_EQ(Global(loft, "zoom_again"), zoom);
    ASSERT_NE(zoom, "nil");
    RunToWorking(loft);
    ASSERT_NE(loft->GetZoom(), nullptr);
    EXPECT_EQ(loft->GetZoom()->GetLocationName(), "loft_zoom");
    EXPECT_EQ(std::to_string(loft->GetZoom()->GetId()), zoom);
    EXPECT_NE(loft->GetZoom()->GetId(), loft->GetId());
}

// The box names only the template; the log names the script line that
// asked, whether the script ran on the loader's thread or on the main one,
// and says it before the box waits for the player.
TEST_F(LoaderAnswersThread, AMissingEffectObjectOrNumberIsLoggedWithTheScriptLine)
{
    LogCapture log;
    std::vector<std::string> boxes;
    std::vector<std::string> loggedByThen;
    platform::SetMessageBoxesHeadless(true);
    platform::SetMessageBoxHook([&](platform::MessageBoxIcon, const std::string&, const std::string& text) {
        boxes.push_back(text);
        loggedByThen.push_back(log.All());
    });
    cGameLocation* shed = Load("shed");
    ASSERT_NE(shed, nullptr);
    EXPECT_EQ(boxes, std::vector<std::string>{"Can't found particles effect named sprak!"});
    ASSERT_EQ(loggedByThen.size(), 1u);
    EXPECT_NE(loggedByThen[0].find("Particles: no effect template 'sprak' (" + mFolder.Str() +
                                   "/shed.lua:3, function onLoadLocation)"),
              std::string::npos)
        << loggedByThen[0];
    EXPECT_EQ(log.Count("game_play_particle_item: no object 'crtae' in the current location or its close-up ("), 1u)
        << log.All();
    EXPECT_EQ(log.Count("shed.lua:4, function onLoadLocation)"), 1u) << "the line of the call: " << log.All();
    EXPECT_EQ(log.Count("game_play_particle: argument 2 is the text \"left\", not a number: it reads as 0 (" +
                        mFolder.Str() + "/shed.lua:5, function onLoadLocation)"),
              1u)
        << log.All();

    RunToWorking(shed);
    log.Clear();
    loggedByThen.clear();
    lua_State* lua = shed->GetScript()->GetLuaState();
    ASSERT_EQ(luaL_dostring(lua, "\n\ngame_play_particle('sprak', 1, 2, 3, false, 1)"), 0);
    EXPECT_EQ(boxes.size(), 2u);
    ASSERT_EQ(loggedByThen.size(), 1u);
    EXPECT_NE(loggedByThen[0].find("Particles: no effect template 'sprak' ([string \"...\"]:3)"), std::string::npos)
        << loggedByThen[0];
    // The place the loader's queued work ran under is gone with it.
    EXPECT_EQ(cScriptServer::CallerPlace(), "");
    // The template that exists says nothing.
    log.Clear();
    ASSERT_EQ(luaL_dostring(lua, "game_play_particle_item('spark', 'crate', false, 1)"), 0);
    EXPECT_EQ(log.Count("Particles"), 0u) << log.All();
    EXPECT_EQ(log.Count("game_play_particle"), 0u) << log.All();
    platform::SetMessageBoxHook(nullptr);
    platform::SetMessageBoxesHeadless(false);
}

} // namespace
