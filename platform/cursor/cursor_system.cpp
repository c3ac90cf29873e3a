#include "platform/cursor/cursor_system.h"

namespace platform {

CursorId CursorSystem::CreateFromFile(const uint8_t* data, size_t size, std::string* error)
{
    CursorAnimation animation;
    if (!DecodeCursorFile(data, size, &animation, error))
        return 0;
    return Create(animation, error);
}

CursorId CursorSystem::Create(const CursorAnimation& animation, std::string* error)
{
    if (animation.frames.empty() || animation.steps.empty()) {
        if (error)
            *error = "cursor without pictures";
        return 0;
    }
    Entry entry;
    for (const CursorAnimation::Step& step : animation.steps) {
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
            for (void* made : entry.natives)
                FreeNative(made);
            return 0;
        }
        entry.natives.push_back(native);
    }
    const CursorId id = nextId_++;
    if (nextId_ == 0)
        nextId_ = 1;
    cursors_.emplace(id, std::move(entry));
    return id;
}

CursorId CursorSystem::Arrow()
{
    if (arrow_ != 0)
        return arrow_;
    void* native = MakeArrow();
    if (!native)
        return 0;
    Entry entry;
    entry.natives.push_back(native);
    entry.steps.push_back({0, 0});
    arrow_ = nextId_++;
    cursors_.emplace(arrow_, std::move(entry));
    return arrow_;
}

bool CursorSystem::Destroy(CursorId id)
{
    auto found = cursors_.find(id);
    if (found == cursors_.end() || id == arrow_)
        return false;
    if (shown_ == id)
        Show(Arrow(), shownSince_);
    for (void* native : found->second.natives)
        FreeNative(native);
    cursors_.erase(found);
    return true;
}

void CursorSystem::ShowFrame(const Entry& entry, int32_t frame)
{
    shownFrame_ = frame;
    ShowNative(entry.natives[static_cast<size_t>(frame)]);
}

bool CursorSystem::Show(CursorId id, uint64_t nowMs)
{
    if (id == 0) {
        shown_ = 0;
        shownFrame_ = -1;
        ShowNative(nullptr);
        return true;
    }
    auto found = cursors_.find(id);
    if (found == cursors_.end())
        return false;
    shown_ = id;
    shownSince_ = nowMs;
    ShowFrame(found->second, static_cast<int32_t>(found->second.steps.front().frame));
    return true;
}

void CursorSystem::Animate(uint64_t nowMs)
{
    auto found = cursors_.find(shown_);
    if (found == cursors_.end())
        return;
    const Entry& entry = found->second;
    if (entry.steps.size() < 2 || entry.cycleMs == 0)
        return;
    uint64_t into = (nowMs >= shownSince_ ? nowMs - shownSince_ : 0) % entry.cycleMs;
    size_t step = 0;
    while (into >= entry.steps[step].milliseconds) {
        into -= entry.steps[step].milliseconds;
        ++step;
    }
    const auto frame = static_cast<int32_t>(entry.steps[step].frame);
    if (frame != shownFrame_)
        ShowFrame(entry, frame);
}

void CursorSystem::ReleaseAll()
{
    if (shown_ != 0)
        ShowNative(nullptr);
    for (auto& [id, entry] : cursors_)
        for (void* native : entry.natives)
            FreeNative(native);
    cursors_.clear();
    shown_ = 0;
    arrow_ = 0;
    shownFrame_ = -1;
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
    if (refuse_) {
        if (error)
            *error = "cursor refused";
        return nullptr;
    }
    ++live_;
    return new HeadlessNative{frame.width};
}

void* HeadlessCursorSystem::MakeArrow()
{
    ++live_;
    return new HeadlessNative{-1};
}

void HeadlessCursorSystem::FreeNative(void* native)
{
    --live_;
    delete static_cast<HeadlessNative*>(native);
}

void HeadlessCursorSystem::ShowNative(void* native)
{
    visible_ = native != nullptr;
    shownWidth_ = native ? static_cast<HeadlessNative*>(native)->width : 0;
}

} // namespace platform
