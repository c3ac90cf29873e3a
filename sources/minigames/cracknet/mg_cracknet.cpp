/*
 * Runs the lock puzzle: symbols in the scene and link letters in mGrid are turned alike, and the
 * letters decide what is linked. LoadLevel shows one panel, builds the grid from the symbols found
 * there and shuffles both. A click in ProcessInput starts a Turn; when UpdateTurns ends it, the
 * grid changes, ComputeConnections searches the level's endpoints again and BuildTracks derives
 * the lines for the impulses. Once all endpoints are linked, a pause runs and UpdateLevelChange
 * loads the next level or calls Win. Timed spawns in Update send effects along the routes, and
 * UpdateImpulses moves and removes them.
 */
#include "sources/minigames/cracknet/mg_cracknet.h"

#include "basic/source/random.h"
#include "flume.h"
#include "sound/source/dsound/snd.h"
#include "sources/game_text.h"
#include "sources/minigames/mini_game_registry.h"
#include "sources/minigames/missing_part.h"
#include "sources/minigames/world_turn.h"
#include "sources/objects/game_particles.h"
#include "sources/objects/mouse_box.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr float kQuarterTurn = -1.5707964f; // clockwise
constexpr int kTurnMs = 500;
constexpr int kSparkMs = 5000;
constexpr int kImpulseMs = 1000;
constexpr int kLevelPauseMs = 2000;
constexpr int kMarkers = 6;

// The letters serve twice, as part of the object names in SymbolPath and as the starting links in
// BuildGrid, so they must match the names in the scene exactly.
const char* const kSymbolLinks[cMgCracknet::kSymbolTypes] = {"ur",  "rd",  "dl",  "ul",  "ud",  "rl",
                                                             "url", "urd", "rdl", "udl", "urdl"};

std::string Numbered(const char* format, int n)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, n);
    return buffer;
}

void PlayEffectSound(const char* name)
{
    cSnd::GetInstance()->GetEffects().Play(cSndResourceHandle(name), false);
}

const cNameId& CloseClip()
{
    static const cNameId id("close");
    return id;
}

// The cell a symbol stands on, from the row and column digits that end its
// name: row digit r, column digit c give (c, r - 1).
bool CellOfName(const std::string& name, uint32_t& x, uint32_t& y)
{
    if (name.size() < 2)
        return false;
    const int r = name[name.size() - 2] - '0';
    const int c = name[name.size() - 1] - '0';
    // Columns 0 and 6 hold the endpoints, so a name can only reach columns 1 to 5. "simvol_ur_123"
    // has row digit 2 and column digit 3, which gives the cell (3, 1).
    if (r < 1 || r > 5 || c < 1 || c > 5)
        return false;
    x = uint32_t(c);
    y = uint32_t(r - 1);
    return true;
}

cVector3 Lerp(const cVector3& a, const cVector3& b, float t)
{
    return {(1.0f - t) * a.x + t * b.x, (1.0f - t) * a.y + t * b.y, (1.0f - t) * a.z + t * b.z};
}

// Points equal within 0.01 in x and y.
bool SamePoint(const cVector3& a, const cVector3& b)
{
    return std::fabs(a.x - b.x) <= 0.01f && std::fabs(a.y - b.y) <= 0.01f;
}

bool IsBeginningOf(const std::vector<cVector3>& shorter, const std::vector<cVector3>& longer)
{
    // Only a strictly longer route counts, so a route is never the beginning of itself or of an
    // equal one.
    if (shorter.size() >= longer.size())
        return false;
    for (size_t i = 0; i < shorter.size(); ++i)
        if (!SamePoint(shorter[i], longer[i]))
            return false;
    return true;
}

} // namespace

cMgCracknet::cMgCracknet(cNameId name, cSceneObject* parent) : cMiniGame(name, parent, false)
{
    // Each level looks these up again: a missing one is said once, here.
    for (int l = 0; l < kLevels; ++l)
        FindNeededChild(*this, Numbered("zamki_%d", 2 * l + 2));
    for (const char* background : {"fon_ser", "fon_zelen"})
        FindNeededChild(*this, background);
    for (int n = 1; n <= kMarkers; ++n)
        FindNeededChild(*this, Numbered("break_net_unlock0%d", n));
    LoadLevel(0);
    mEffectCounter = 0;
    mSparkTimer.Start(kSparkMs, false, false);
    mImpulseTimer.Start(kImpulseMs, false, false);
    mLevelCompletePending = false;
}

cMgCracknet::~cMgCracknet() = default;

// ---- tables

const char* cMgCracknet::SymbolType(int type)
{
    return kSymbolLinks[type];
}

std::string cMgCracknet::SymbolPath(int level, int type, int row, int column)
{
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, "zamki_%d\\simvol_%s_%d%d%d", 2 * level + 2, kSymbolLinks[type], level + 1,
                  row, column);
    return buffer;
}

// Rows count downwards while scene y grows upwards, hence the subtraction: the hub (3, 2) lands at
// x = 2 * 90 + 340 = 520 and y = 585 - 180 = 405.
cVector3 cMgCracknet::GridToScene(const cVector3& grid)
{
    return {(grid.x - 1.0f) * 90.0f + 340.0f, 585.0f - grid.y * 90.0f, -460.0f};
}

// Spreads the pairs over rows 0 to 4, with the left side mirrored. Level 2 gives k = 0, 2, 4 for
// its three pairs, so the left rows are 4, 2, 0 and the right ones 0, 2, 4. Level 0 has a single
// pair, and the max keeps its division from being by zero.
uint32_t cMgCracknet::EndpointRow(int level, int pair, bool left)
{
    const int k = 4 * pair / std::max(level, 1);
    return uint32_t(left ? 4 - k : k);
}

// Uses the same k as EndpointRow, so the two must change together. Left rows 0, 2, 4 give markers
// 1, 2, 3 and right rows 0, 2, 4 give markers 4, 5, 6.
int cMgCracknet::EndpointMarker(int level, int pair, bool left)
{
    const int k = 4 * pair / std::max(level, 1);
    return left ? (4 - k) / 2 + 1 : k / 2 + 4;
}

cGameParticles* cMgCracknet::Particles(const std::string& name) const
{
    return dynamic_cast<cGameParticles*>(FindChild(name.c_str()));
}

// ---- levels

void cMgCracknet::LoadLevel(int level)
{
    for (int n = 1; n <= kMarkers; ++n) {
        if (cSceneObject* marker = FindChild(Numbered("break_net_unlock0%d", n).c_str()))
            marker->SetVisible(false);
        // A start or respawn still pending would light the solved level's
        // marker again over the new level.
        if (cGameParticles* effect = StopUnlockEffect(n))
            effect->CancelRestart();
    }
    if (cSceneObject* grey = FindChild("fon_ser"))
        grey->SetVisible(true);
    if (cSceneObject* green = FindChild("fon_zelen"))
        green->SetVisible(false);
    for (int l = 0; l < kLevels; ++l) {
        if (cSceneObject* panel = FindChild(Numbered("zamki_%d", 2 * l + 2).c_str())) {
            panel->SetVisible(l == level);
            panel->SetEnabled(l == level);
        }
    }
    mLevel = level;
    // The grid comes first: Shuffle turns each symbol and its cell by the same steps, starting
    // from the links that the names state.
    BuildGrid(level);
    Shuffle(level);
}

void cMgCracknet::BuildGrid(int level)
{
    // Every cell, so that no piece of the last level stays behind.
    mGrid.Clear();
    mGrid.Cell(CrackNetGrid::kHubX, CrackNetGrid::kHubY) = "urdl";
    for (int pair = 0; pair <= level; ++pair) {
        // An endpoint has a single link towards the panel, so a route can only reach it through
        // the cell beside it.
        mGrid.Cell(0, EndpointRow(level, pair, true)) = "r";
        mGrid.Cell(6, EndpointRow(level, pair, false)) = "l";
    }
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 5; ++c)
            for (int type = 0; type < kSymbolTypes; ++type)
                if (FindByPath(SymbolPath(level, type, r, c).c_str())) {
                    // The scene decides the layout: the first type whose object exists fills the
                    // cell. A cell without an object keeps what it had, which is nothing except at
                    // the hub.
                    mGrid.Cell(uint32_t(c), uint32_t(r - 1)) = kSymbolLinks[type];
                    break;
                }
}

void cMgCracknet::RotateSymbol(const std::string& path, bool turnObject)
{
    if (turnObject) {
        // A missing object ends the call before the grid is touched. Shuffle asks for all eleven
        // types in each cell, and the ones that are not there must not turn the links.
        cSceneObject* symbol = FindByPath(path.c_str());
        if (!symbol)
            return;
        // The local matrix: the same turn wherever the panels only move and
        // turn in the screen's plane, and right already while the world
        // matrices of a new minigame are not worked out yet.
        cTransformNode& transform = symbol->GetTransform();
        transform.SetLocalMatrix(TurnInPlace(transform.GetLocalMatrix(), kQuarterTurn));
    }
    uint32_t x = 0, y = 0;
    if (CellOfName(path, x, y))
        RotateLinks(mGrid.Cell(x, y));
}

bool cMgCracknet::IsAnyEndpointLinked(int level)
{
    for (int pair = 0; pair <= level; ++pair) {
        if (mGrid.HubSearch(0, EndpointRow(level, pair, true), nullptr))
            return true;
        if (mGrid.HubSearch(6, EndpointRow(level, pair, false), nullptr))
            return true;
    }
    return false;
}

void cMgCracknet::Shuffle(int level)
{
    for (int attempt = 0; attempt < kShuffleTries; ++attempt) {
        for (int r = 1; r <= 5; ++r)
            for (int c = 1; c <= 5; ++c)
                for (int type = 0; type < kSymbolTypes; ++type) {
                    const std::string path = SymbolPath(level, type, r, c);
                    // The die is thrown anew before each turn and must beat n. As GameRand() % 5
                    // is never above 4, the loop ends at n = 4 at the latest, after four turns.
                    for (int n = 0; GameRand() % 5 > n; ++n)
                        RotateSymbol(path, true);
                }
        // A failed attempt is not undone; the next one turns the symbols on from where they stand.
        if (!IsAnyEndpointLinked(level))
            return;
    }
    // A layout the dice keep linking: turn the symbols next to the linked
    // endpoints instead of trying for ever.
    BreakEndpointLinks(level);
}

void cMgCracknet::BreakEndpointLinks(int level)
{
    for (int pair = 0; pair <= level; ++pair)
        for (const bool left : {true, false}) {
            const uint32_t row = EndpointRow(level, pair, left);
            const uint32_t x = left ? 0 : 6;
            const int column = left ? 1 : 5;
            std::string path;
            // Finds the symbol beside the endpoint: row 4 on the left means row digit 5 and column
            // digit 1.
            for (int type = 0; type < kSymbolTypes && path.empty(); ++type)
                if (FindByPath(SymbolPath(level, type, int(row) + 1, column).c_str()))
                    path = SymbolPath(level, type, int(row) + 1, column);
            // One turn at least; a symbol linked on every side stays linked.
            for (int turn = 0; turn < 3 && !path.empty() && mGrid.HubSearch(x, row, nullptr); ++turn)
                RotateSymbol(path, true);
        }
}

// ---- connections

void cMgCracknet::SetUnlockMarker(bool show, int marker)
{
    cSceneObject* object = FindChild(Numbered("break_net_unlock0%d", marker).c_str());
    // Sounds only for a marker that was hidden, since ComputeConnections sets the level's markers
    // again after each turn.
    if (show && object && !object->IsVisible())
        PlayEffectSound("mg_crack_net3");
    if (object)
        object->SetVisible(show);
    if (!show)
        StopUnlockEffect(marker);
    else if (cGameParticles* effect = Particles(Numbered("p_break_net_unlock0%d", marker)))
        effect->PlayAnimation(CloseClip());
}

cGameParticles* cMgCracknet::StopUnlockEffect(int marker)
{
    cGameParticles* effect = Particles(Numbered("p_break_net_unlock0%d", marker));
    if (!effect)
        return nullptr;
    effect->Stop();
    // Stopping ends the particles; what the start clip lit in the effect's
    // own pictures holds its last frame until the clip is rewound.
    effect->GetControllers().Play(CloseClip());
    effect->GetControllers().Stop(CloseClip());
    return effect;
}

// Searches all endpoints afresh, because one turn can open some routes and break others. The list
// holds only linked endpoints, so its size tells UpdateTurns whether the level is solved.
void cMgCracknet::ComputeConnections()
{
    mConnections.clear();
    for (int pair = 0; pair <= mLevel; ++pair)
        for (const bool left : {true, false}) {
            const uint32_t x = left ? 0 : 6;
            const uint32_t y = EndpointRow(mLevel, pair, left);
            std::vector<cVector3> route;
            if (mGrid.HubSearch(x, y, &route)) {
                // HubSearch leaves the target out, so the endpoint is added here to complete the
                // line.
                route.push_back({float(x), float(y), 0.0f});
                mConnections.push_back(std::move(route));
                SetUnlockMarker(true, EndpointMarker(mLevel, pair, left));
            } else {
                SetUnlockMarker(false, EndpointMarker(mLevel, pair, left));
            }
        }
}

void cMgCracknet::BuildTracks()
{
    mTracks.clear();
    for (const std::vector<cVector3>& connection : mConnections) {
        std::vector<cVector3> scene;
        for (const cVector3& point : connection)
            scene.push_back(GridToScene(point));
        std::pair<std::vector<cVector3>, std::vector<cVector3>> track;
        OffsetPath(5.0f, scene, track.first);
        OffsetPath(-5.0f, scene, track.second);
        mTracks.push_back(std::move(track));
    }
}

// ---- effects

void cMgCracknet::SpawnImpulse(const std::string& effect, int stepMs, bool reverse, bool gridPoints, float scale,
                               const std::vector<cVector3>& route)
{
    if (route.empty())
        return;
    auto* object = new cGameParticles(cNameId(Numbered("part_%d", mEffectCounter++)), this);
    cPropertyTable& properties = object->GetProperties();
    properties.SetString("effect", effect);
    properties.SetString("onStart", "close");
    properties.SetString("isloop", "true");
    properties.SetString("offset", "0");
    cMatrix world = MatrixScaling(scale, scale, scale);
    world.SetTranslation({300.0f, 300.0f, -460.0f});
    object->GetTransform().SetWorldMatrix(world);
    object->OnLoad();
    object->Play(CloseClip().GetString(), 1.0f, true);

    Impulse impulse;
    impulse.object = object;
    for (const cVector3& point : route)
        impulse.points.push_back(gridPoints ? GridToScene(point) : point);
    impulse.reverse = reverse;
    // Routes begin at the hub, so a reverse run starts at the far end and travels back to it.
    impulse.index = reverse ? int(impulse.points.size()) - 1 : 0;
    if (impulse.points.size() < 2)
        impulse.index = -1; // nothing to run along

    impulse.step.Start(stepMs, false, false);
    mImpulses.push_back(std::move(impulse));
}

void cMgCracknet::SpawnNetImpulses()
{
    for (const auto& track : mTracks) {
        // The two lines of a track carry opposite traffic: the first towards the hub, the second
        // away from it.
        SpawnImpulse("net_impulse", 200, true, false, 1.0f, track.first);
        SpawnImpulse("net_impulse", 200, false, false, 1.0f, track.second);
    }
}

void cMgCracknet::SpawnSparks()
{
    std::vector<std::vector<cVector3>> routes;
    for (uint32_t x = 1; x <= 5; ++x)
        for (uint32_t y = 0; y < CrackNetGrid::kRows; ++y) {
            if (x == CrackNetGrid::kHubX && y == CrackNetGrid::kHubY)
                continue;
            std::vector<cVector3> route;
            if (mGrid.HubSearch(x, y, &route)) {
                route.push_back({float(x), float(y), 0.0f});
                routes.push_back(std::move(route));
            }
        }
    for (size_t i = 0; i < routes.size(); ++i) {
        // Each linked cell yields its own route, so one straight conduit would get several sparks.
        // A route that is the beginning of another is dropped: hub to (3, 1) goes when hub to (3,
        // 1) to (3, 0) is there too.
        const bool contained = std::any_of(routes.begin(), routes.end(), [&](const std::vector<cVector3>& other) {
            return IsBeginningOf(routes[i], other);
        });
        if (!contained)
            SpawnImpulse("break_system", 200, false, true, 2.0f, routes[i]);
    }
}

bool cMgCracknet::FindClickedSymbol(int level, std::string& path)
{
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 5; ++c)
            for (int type = 0; type < kSymbolTypes; ++type) {
                const std::string candidate = SymbolPath(level, type, r, c);
                cSceneObject* symbol = FindByPath(candidate.c_str());
                if (symbol && IsMouseOverBox(symbol)) {
                    path = candidate.substr(0, 255);
                    return true;
                }
            }
    return false;
}

// ---- input and update

bool cMgCracknet::ProcessInput()
{
    std::string path;
    if (IsMousePressed() && FindClickedSymbol(mLevel, path)) {
        PlayEffectSound("mg_crack_net");
        cSceneObject* symbol = FindByPath(path.c_str());
        // A symbol that is already turning takes no second turn. Its start matrix would otherwise
        // be taken halfway, and it would come to rest at an odd angle.
        const bool turning =
            std::any_of(mTurns.begin(), mTurns.end(), [&](const Turn& turn) { return turn.symbol == symbol; });
        if (!turning) {
            Turn turn;
            turn.timer.Start(kTurnMs, false, false);
            turn.symbol = symbol;
            turn.start = symbol->GetTransform().GetWorldMatrix();
            mTurns.push_back(turn);
        }
    }
    return cWindow::ProcessInput();
}

void cMgCracknet::UpdateTurns()
{
    for (auto it = mTurns.begin(); it != mTurns.end();) {
        // Worked out from the start matrix in each frame, not from the last frame's result, so
        // rounding errors do not add up. It comes before the finish check so that the last
        // position is set as well.
        it->symbol->GetTransform().SetWorldMatrix(TurnInPlace(it->start, kQuarterTurn * it->timer.GetProgress()));
        if (!it->timer.IsFinished()) {
            ++it;
            continue;
        }
        // The links change only now, at the end of the animation; until then searches see the old
        // position.
        uint32_t x = 0, y = 0;
        if (CellOfName(it->symbol->GetName().GetString(), x, y))
            RotateLinks(mGrid.Cell(x, y));
        it = mTurns.erase(it);
        ComputeConnections();
        BuildTracks();
        // There are mLevel + 1 pairs with two ends each: 2 connections on level 0, 4 on level 1
        // and 6 on level 2.
        if (int(mConnections.size()) == 2 * mLevel + 2) {
            SetEnabled(false);
            if (cGameParticles* done = Particles(Numbered("p_level_%d_complited", mLevel + 1)))
                done->PlayAnimation(CloseClip());
            mLevelTimer.Start(kLevelPauseMs, false, false);
            PlayEffectSound("mg_crack_net3456");
            mLevelCompletePending = true;
            // How many of the levels' locks are open.
            ShowGameText(GetTypeName(), "mg_start", "done", std::to_string(mLevel + 1) + "/" + std::to_string(kLevels));
        }
    }
}

void cMgCracknet::UpdateLevelChange()
{
    // The flag lets each finished pause act once; it is cleared at the end.
    if (!mLevelTimer.IsFinished() || !mLevelCompletePending)
        return;
    if (mLevel == kLevels - 1) {
        if (cSceneObject* grey = FindChild("fon_ser"))
            grey->SetVisible(false);
        if (cSceneObject* green = FindChild("fon_zelen"))
            green->SetVisible(true);
        Win();
    } else {
        // LoadLevel does not touch the tracks. Without this, SpawnNetImpulses would go on using
        // the solved level's lines until the first turn of the new level ends.
        mTracks.clear();
        LoadLevel(mLevel + 1);
        SetEnabled(true);
    }
    mLevelCompletePending = false;
}

void cMgCracknet::UpdateImpulses()
{
    for (auto it = mImpulses.begin(); it != mImpulses.end();) {
        Impulse& impulse = *it;
        const int last = int(impulse.points.size()) - 1;
        if (impulse.step.IsFinished() && impulse.index != -1) {
            impulse.index += impulse.reverse ? -1 : 1;
            // With four points a forward run has legs from index 0, 1 and 2, and reaching 3 ends
            // it. A reverse run starts at 3 and ends on reaching 0. The point read below as next
            // therefore always exists.
            if (impulse.reverse ? impulse.index <= 0 : impulse.index >= last)
                impulse.index = -1;
            impulse.step.Restart(false);
        }
        if (impulse.index != -1) {
            const float t = impulse.step.GetProgress();
            const int next = impulse.reverse ? impulse.index - 1 : impulse.index + 1;
            cMatrix world = MatrixScaling(3.0f, 3.0f, 3.0f);
            world.SetTranslation(Lerp(impulse.points[size_t(impulse.index)], impulse.points[size_t(next)], t));
            impulse.object->GetTransform().SetWorldMatrix(world);
            ++it;
            continue;
        }
        if (!impulse.groupTaken) {
            impulse.groupTaken = true;
            impulse.group = impulse.object->GetEmitterGroup(&impulse.groupId);
            if (impulse.group)
                impulse.group->Stop();
        }
        // The stopped copy fades out; the object goes once the library has
        // freed it.
        if (!impulse.group || !impulse.group->IsExist(impulse.groupId)) {
            impulse.object->MarkForDelete();
            it = mImpulses.erase(it);
        } else {
            ++it;
        }
    }
}

void cMgCracknet::Update(float dt)
{
    // Turns and the level change come before the spawns, which then read the grid and the tracks
    // in their new state. Impulses spawned here first move in the next frame.
    UpdateTurns();
    UpdateLevelChange();
    UpdateImpulses();
    if (mSparkTimer.IsFinished()) {
        SpawnSparks();
        mSparkTimer.Restart(false);
    }
    if (mImpulseTimer.IsFinished()) {
        SpawnNetImpulses();
        mImpulseTimer.Restart(false);
    }
    cWindow::Update(dt);
}
