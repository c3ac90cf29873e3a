/*
 * Runs a puzzle of coloured lines whose colours are swapped until each line carries its own again.
 * The constructor creates the lines with their own colours, and Shuffle mixes these. Two clicks on
 * different sources exchange the colours of their lines through SwapLines, with Select tinting the
 * chosen source in between. Update starts random pulses, advances the lines and calls Win once all
 * of them are finished in their own colours.
 */
#include "sources/minigames/dragon/mg_dragon.h"

#include "basic/source/random.h"
#include "sources/minigames/mini_game_registry.h"
#include "sources/minigames/missing_part.h"
#include "sources/objects/mouse_box.h"

#include <string>
#include <utility>

namespace {

constexpr int kFirstPulseMs = 10;
constexpr int kPulsePauseMs = 200;

} // namespace

const std::array<uint32_t, cMgDragon::kLineCount>& cMgDragon::OwnColors()
{
    static const std::array<uint32_t, kLineCount> colors = {
        0xFFFF1000u, 0xFFFFFF40u, 0xFF1088EFu, 0xFF00BA36u, 0xFFFF0054u, 0xFF1016DFu,
    };
    return colors;
}

cMgDragon::cMgDragon(cNameId name, cSceneObject* parent) : cMiniGame(name, parent, true)
{
    for (int i = 0; i < kLineCount; ++i) {
        mLines[size_t(i)] = std::make_unique<cMgDragonLine>(*this, i + 1, OwnColors()[size_t(i)]);
        mLines[size_t(i)]->Restart();
        mSources[size_t(i)] = FindRequiredChild(*this, "source" + std::to_string(i + 1));
    }
    Shuffle();
    mPulseTimer.Start(kFirstPulseMs, false, false);
}

cMgDragon::~cMgDragon() = default;

void cMgDragon::Shuffle()
{
    // Seeded from the clock, so each opening deals its own colours; a run
    // on a fixed clock (a replay) deals the same.
    GameSrand(uint32_t(cTimer::Now()));
    // Swaps only move colours between lines; none is lost or doubled, which keeps the puzzle
    // solvable.
    for (int k = 0; k < kShuffleSwaps; ++k) {
        const int i = GameRand() % kLineCount;
        const int j = GameRand() % kLineCount;
        if (i == j)
            continue;
        const uint32_t color = mLines[size_t(i)]->GetColor();
        mLines[size_t(i)]->SetColor(mLines[size_t(j)]->GetColor());
        mLines[size_t(j)]->SetColor(color);
    }
}

void cMgDragon::SwapLines(int a, int b)
{
    cMgDragonLine& first = *mLines[size_t(a)];
    cMgDragonLine& second = *mLines[size_t(b)];
    const uint32_t color = first.GetColor();
    first.SetColor(second.GetColor());
    second.SetColor(color);
    // Both lines start over with their new colours, and Update counts a line as solved only while
    // IsFinished holds.
    first.Restart();
    second.Restart();
}

bool cMgDragon::ProcessInput()
{
    if (IsMouseReleased())
        ClickSources();
    return cWindow::ProcessInput();
}

void cMgDragon::ClickSources()
{
    for (int i = 0; i < kLineCount; ++i) {
        cSceneObject* source = mSources[size_t(i)];
        if (!source || !IsMouseOverBox(source))
            continue;
        if (mSelected < 0) {
            Select(i);
            return;
        }
        // A second click on the chosen source changes nothing; it stays selected.
        if (mSelected != i) {
            SwapLines(mSelected, i);
            Select(-1);
        }
    }
}

void cMgDragon::Select(int index)
{
    // The old source gets its colour back before mSelectedColor is overwritten. There is only one
    // slot, so the other order would lose that colour.
    if (mSelected >= 0)
        mSources[size_t(mSelected)]->GetTransform().SetLocalColor(mSelectedColor);
    mSelected = index;
    if (index < 0)
        return;
    cTransformNode& transform = mSources[size_t(index)]->GetTransform();
    mSelectedColor = transform.GetLocalColor();
    const cColor line = cColor::FromARGB(mLines[size_t(index)]->GetColor());
    transform.SetLocalColor(
        {line.r * mSelectedColor.r, line.g * mSelectedColor.g, line.b * mSelectedColor.b, mSelectedColor.a});
}

void cMgDragon::PulseQuads()
{
    if (mPulseTimer.GetProgress() <= 0.999f)
        return;
    for (int k = 0; k < kPulsesPerBeat; ++k) {
        cMgDragonLine& line = *mLines[size_t(GameRand() % kLineCount)];
        // With an empty list the modulo below would divide by zero.
        if (!line.GetFlowQuads().empty())
            line.StartPulse(size_t(GameRand()) % line.GetFlowQuads().size());
    }
    // The next pause is 0 to 199 ms long.
    mPulseTimer.Start(GameRand() % kPulsePauseMs, false, false);
}

void cMgDragon::Update(float dt)
{
    PulseQuads();
    bool solved = true;
    for (const std::unique_ptr<cMgDragonLine>& line : mLines) {
        // Updated before the test, so every line moves on even when an earlier one is not solved.
        line->Update(dt);
        solved = solved && line->IsFinished() && line->GetColor() == line->GetOwnColor();
    }
    // mSolved keeps Win from being called again in later frames.
    if (solved && !mSolved) {
        Win();
        mSolved = true;
    }
    cWindow::Update(dt);
}
