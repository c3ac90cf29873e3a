#pragma once
// Crack-net: three levels of turning conduit symbols on a lock panel until
// every endpoint at the panel's edges is linked to the hub in the middle.
// Linked endpoints light their unlock markers; impulses run along the
// linked routes every second and sparks along all linked conduit every
// five seconds. After the third level the minigame is won.

#include "basic/source/timer.h"
#include "graphics/source/directx/matrix.h"
#include "sources/minigames/cracknet/crack_net_grid.h"
#include "sources/minigames/mini_game.h"

#include <list>
#include <string>
#include <utility>
#include <vector>

class cGameParticles;
class IEmitterGroup;

class cMgCracknet : public cMiniGame {
public:
    static constexpr int kLevels = 3;
    static constexpr int kSymbolTypes = 11;
    // A shuffle that leaves an endpoint linked is tried again this often.
    static constexpr int kShuffleTries = 64;

    cMgCracknet(cNameId name, cSceneObject* parent);
    ~cMgCracknet() override;

    bool ProcessInput() override;
    void Update(float dt) override;

    // The link sets of the symbol types, in table order.
    static const char* SymbolType(int type);
    // "zamki_N\simvol_TYPE_LRC" of a level, row digit and column digit.
    static std::string SymbolPath(int level, int type, int row, int column);
    // The scene position of a grid cell.
    static cVector3 GridToScene(const cVector3& grid);
    // The cell of pair j's endpoint on the left or right edge, and its
    // unlock marker (1 to 6).
    static uint32_t EndpointRow(int level, int pair, bool left);
    static int EndpointMarker(int level, int pair, bool left);

    // ---- the steps, also driven by tests
    void LoadLevel(int level);
    void BuildGrid(int level);
    void Shuffle(int level);
    void RotateSymbol(const std::string& path, bool turnObject);
    void SetUnlockMarker(bool show, int marker);
    void ComputeConnections();
    void BuildTracks();
    void SpawnImpulse(const std::string& effect, int stepMs, bool reverse, bool gridPoints, float scale,
                      const std::vector<cVector3>& route);
    void SpawnNetImpulses();
    void SpawnSparks();
    bool FindClickedSymbol(int level, std::string& path);
    // Any endpoint of the level linked to the hub.
    bool IsAnyEndpointLinked(int level);

    // ---- state read by tests
    int GetLevel() const { return mLevel; }
    CrackNetGrid& GetGrid() { return mGrid; }
    const std::vector<std::vector<cVector3>>& GetConnections() const { return mConnections; }
    const std::vector<std::pair<std::vector<cVector3>, std::vector<cVector3>>>& GetTracks() const { return mTracks; }
    bool IsLevelCompletePending() const { return mLevelCompletePending; }
    size_t GetTurnCount() const { return mTurns.size(); }
    size_t GetImpulseCount() const { return mImpulses.size(); }
    int GetEffectCounter() const { return mEffectCounter; }

private:
    struct Impulse {
        cGameParticles* object = nullptr; // a child of the minigame
        IEmitterGroup* group = nullptr;
        uint32_t groupId = 0;
        bool groupTaken = false;
        std::vector<cVector3> points; // scene positions
        int index = 0;                // -1 once the route is run
        bool reverse = false;
        cTimer step;
    };
    struct Turn {
        cTimer timer;
        cSceneObject* symbol = nullptr; // owned by the tree
        cMatrix start;
    };

    void UpdateTurns();
    void UpdateLevelChange();
    void UpdateImpulses();
    // The endpoint cells' routes to the hub are all broken.
    void BreakEndpointLinks(int level);
    cGameParticles* Particles(const std::string& name) const;
    // Stops the unlock effect of a marker and puts out its glow; the
    // effect, or null when the description has none.
    cGameParticles* StopUnlockEffect(int marker);

    int mLevel = 0;
    CrackNetGrid mGrid;
    std::vector<std::vector<cVector3>> mConnections; // grid points, hub first
    std::vector<std::pair<std::vector<cVector3>, std::vector<cVector3>>> mTracks;
    cTimer mSparkTimer;
    cTimer mImpulseTimer;
    cTimer mLevelTimer;
    bool mLevelCompletePending = false;
    int mEffectCounter = 0;
    std::list<Impulse> mImpulses;
    std::list<Turn> mTurns;
};
