/*
 * Keeps cursors in a map from id to their native frames and steps, and tracks which one is shown.
 * Create and Arrow fill the map, Show picks an entry and notes its start time, and Animate works
 * out the current step from the time passed since then. The backend's four virtual methods do the
 * native work. The natives belong to the map entry until Destroy or ReleaseAll frees them.
 */
#include "platform/cursor/cursor_system.h"

namespace platform {

CursorId CursorSystem::Create(const CursorAnimation& animation, std::string* error)
{
    if (animation.frames.empty() || animation.steps.empty()) {
        if (error)
            *error = "cursor without pictures";
        return 0;
    }
    Entry entry;
    for (const CursorAnimation::Step& step : animation.steps) {
        // Checked here once, so that ShowFrame can index the natives without a test.
        if (step.frame >= animation.frames.size()) {
            if (error)
                *error = "cursor step outside its pictures";
            return 0;
        }
        entry.cycleMs += step.milliseconds;
    }
    entry.steps = animation.steps;
    for (const CursorImage& frame : animation.frames) {
        void* native = MakeNative(frame, error);
        if (!native) {
            // The entry is not in the map yet, so the natives made so far have to be freed here or
            // they would leak.
            for (void* made : entry.natives)
                FreeNative(made);
            return 0;
        }
        entry.natives.push_back(native);
    }
    const CursorId id = mNextId++;
    // Zero means no cursor, so the counter skips it when it wraps.
    if (mNextId == 0)
        mNextId = 1;
    mCursors.emplace(id, std::move(entry));
    return id;
}

CursorId CursorSystem::Arrow()
{
    if (mArrow != 0)
        return mArrow;
    void* native = MakeArrow();
    if (!native)
        return 0;
    Entry entry;
    entry.natives.push_back(native);
    entry.steps.push_back({0, 0});
    mArrow = mNextId++;
    mCursors.emplace(mArrow, std::move(entry));
    return mArrow;
}

bool CursorSystem::Destroy(CursorId id)
{
    auto found = mCursors.find(id);
    if (found == mCursors.end() || id == mArrow)
        return false;
    // The arrow must be up before the natives are freed, or the one on screen would be freed in
    // use. Arrow may insert into the map here, which leaves map iterators such as found valid. If
    // no arrow can be made, the id is 0 and the pointer is hidden.
    if (mShown == id)
        Show(Arrow(), mShownSince);
    for (void* native : found->second.natives)
        FreeNative(native);
    mCursors.erase(found);
    return true;
}

void CursorSystem::ShowFrame(const Entry& entry, int32_t frame)
{
    mShownFrame = frame;
    ShowNative(entry.natives[static_cast<size_t>(frame)]);
}

bool CursorSystem::Show(CursorId id, uint64_t nowMs)
{
    if (id == 0) {
        mShown = 0;
        mShownFrame = -1;
        ShowNative(nullptr);
        return true;
    }
    auto found = mCursors.find(id);
    if (found == mCursors.end())
        return false;
    mShown = id;
    mShownSince = nowMs;
    ShowFrame(found->second, static_cast<int32_t>(found->second.steps.front().frame));
    return true;
}

void CursorSystem::Animate(uint64_t nowMs)
{
    auto found = mCursors.find(mShown);
    if (found == mCursors.end())
        return;
    const Entry& entry = found->second;
    // A zero cycle would divide by zero below.
    if (entry.steps.size() < 2 || entry.cycleMs == 0)
        return;
    // Steps of 100, 200 and 50 ms make a cycle of 350. After 800 ms the remainder is 100, which
    // uses up step 0 and lands at the start of step 1. The remainder is below the steps' sum, so
    // the loop ends inside the list; steps of 0 ms are passed over.
    uint64_t into = (nowMs >= mShownSince ? nowMs - mShownSince : 0) % entry.cycleMs;
    size_t step = 0;
    while (into >= entry.steps[step].milliseconds) {
        into -= entry.steps[step].milliseconds;
        ++step;
    }
    const auto frame = static_cast<int32_t>(entry.steps[step].frame);
    if (frame != mShownFrame)
        ShowFrame(entry, frame);
}

// Has to run in the backend's destructor, since FreeNative and ShowNative can no longer be reached
// from the base destructor.
void CursorSystem::ReleaseAll()
{
    if (mShown != 0)
        ShowNative(nullptr);
    for (auto& [id, entry] : mCursors)
        for (void* native : entry.natives)
            FreeNative(native);
    mCursors.clear();
    mShown = 0;
    mArrow = 0;
    mShownFrame = -1;
}

namespace {

// What a headless native cursor is: the picture's width, so that tests can
// tell frames apart.
struct HeadlessNative {
    int32_t width;
};

} // namespace

void* HeadlessCursorSystem::MakeNative(const CursorImage& frame, std::string* error)
{
    if (mRefuse) {
        if (error)
            *error = "cursor refused";
        return nullptr;
    }
    ++mLive;
    return new HeadlessNative{frame.width};
}

void* HeadlessCursorSystem::MakeArrow()
{
    ++mLive;
    // A width of -1 tells the arrow from pictures.
    return new HeadlessNative{-1};
}

void HeadlessCursorSystem::FreeNative(void* native)
{
    --mLive;
    delete static_cast<HeadlessNative*>(native);
}

void HeadlessCursorSystem::ShowNative(void* native)
{
    mVisible = native != nullptr;
    mShownWidth = native ? static_cast<HeadlessNative*>(native)->width : 0;
}

} // namespace platform
