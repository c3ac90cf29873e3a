#pragma once
// System mouse cursors made from cursor pictures, and the one shown over
// the application window. Cursors are known by id, as the system's cursor
// handles are: an id that was destroyed is simply unknown, never dangling.
// SdlCursorSystem is the real one; HeadlessCursorSystem stands in for it
// in tests. Main thread only.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/cursor/cursor_image.h"

namespace platform {

using CursorId = uint32_t; // 0: no cursor

class CursorSystem {
public:
    CursorSystem() = default;
    CursorSystem(const CursorSystem&) = delete;
    CursorSystem& operator=(const CursorSystem&) = delete;
    // A backend's destructor calls ReleaseAll.
    virtual ~CursorSystem() = default;

    // A cursor from decoded pictures; 0 when they hold no step to show or
    // the system refuses one, with the reason in `error`.
    CursorId Create(const CursorAnimation& animation, std::string* error);
    // The system's standard arrow, made on first use; it is never destroyed.
    CursorId Arrow();
    // False for an unknown id and for the arrow. The cursor shown is
    // replaced by the arrow first.
    bool Destroy(CursorId id);
    bool Exists(CursorId id) const { return mCursors.count(id) != 0; }
    size_t Count() const { return mCursors.size(); }

    // Shows the cursor over the window from the time given (milliseconds of
    // any steady clock) on; 0 hides the pointer. False for an unknown id,
    // which changes nothing.
    bool Show(CursorId id, uint64_t nowMs);
    CursorId Shown() const { return mShown; }
    // Moves an animated cursor that is shown on to its step for the time.
    void Animate(uint64_t nowMs);
    // The frame on screen now; -1 when none.
    int32_t ShownFrame() const { return mShownFrame; }

protected:
    // One system cursor per frame; null when the system refuses.
    virtual void* MakeNative(const CursorImage& frame, std::string* error) = 0;
    virtual void* MakeArrow() = 0;
    virtual void FreeNative(void* native) = 0;
    // Null hides the pointer.
    virtual void ShowNative(void* native) = 0;

    void ReleaseAll();

private:
    struct Entry {
        std::vector<void*> natives; // one per frame
        std::vector<CursorAnimation::Step> steps;
        uint64_t cycleMs = 0; // the steps' sum
    };

    void ShowFrame(const Entry& entry, int32_t frame);

    std::map<CursorId, Entry> mCursors;
    CursorId mNextId = 1;
    CursorId mArrow = 0;
    CursorId mShown = 0;
    int32_t mShownFrame = -1;
    uint64_t mShownSince = 0;
};

// Keeps what it is told. Frames are counted, not made.
class HeadlessCursorSystem final : public CursorSystem {
public:
    ~HeadlessCursorSystem() override { ReleaseAll(); }

    // Test controls.
    void RefuseNextCursors(bool refuse) { mRefuse = refuse; }
    int32_t LiveFrames() const { return mLive; }
    bool PointerVisible() const { return mVisible; }
    // The size of the picture on screen; 0 by 0 when hidden.
    int32_t ShownWidth() const { return mShownWidth; }

protected:
    void* MakeNative(const CursorImage& frame, std::string* error) override;
    void* MakeArrow() override;
    void FreeNative(void* native) override;
    void ShowNative(void* native) override;

private:
    bool mRefuse = false;
    int32_t mLive = 0;
    bool mVisible = true;
    int32_t mShownWidth = 0;
};

} // namespace platform
