#pragma once
// System cursors over SDL2: one colour cursor per frame; animated cursors
// step when Animate is called (SDL has no animated cursors of its own).

#include <memory>
#include <string>

#include "platform/cursor/cursor_system.h"

namespace platform {

class SdlCursorSystem final : public CursorSystem {
public:
    // Null when SDL video cannot be had; the reason goes to `error`.
    static std::unique_ptr<SdlCursorSystem> Create(std::string* error);
    // The factory above would hide the cursor maker.
    using CursorSystem::Create;
    ~SdlCursorSystem() override;

protected:
    void* MakeNative(const CursorImage& frame, std::string* error) override;
    void* MakeArrow() override;
    void FreeNative(void* native) override;
    void ShowNative(void* native) override;

private:
    SdlCursorSystem() = default;
};

} // namespace platform
