#pragma once

#include "platform/shell/message_box.h"

#include <string>
#include <vector>

// While it lives, message boxes are noted as "caption|text" instead of
// shown (minigames report the parts their description lacks that way, the
// game a save it cannot write). The hook goes with it, so a test that stops
// at a failed assertion leaves none behind for the next.
class cMessageRecorder {
public:
    cMessageRecorder()
    {
        platform::SetMessageBoxesHeadless(true);
        platform::SetMessageBoxHook([this](platform::MessageBoxIcon, const std::string& caption,
                                           const std::string& text) { messages.push_back(caption + "|" + text); });
    }
    ~cMessageRecorder()
    {
        platform::SetMessageBoxHook(nullptr);
        platform::SetMessageBoxesHeadless(false);
    }
    cMessageRecorder(const cMessageRecorder&) = delete;
    cMessageRecorder& operator=(const cMessageRecorder&) = delete;

    std::vector<std::string> messages;
};
