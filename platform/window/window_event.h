#pragma once
// One message of the application window's queue, already in the shape the
// application service handles.
#include <cstdint>
#include <string>

namespace platform {

enum class EventKind : uint8_t {
    kNone,
    kQuit,         // posted quit; code = exit code
    kDestroyed,    // the window went away (after the default close course)
    kActivate,     // input focus gained (code 1) or lost (code 0)
    kCloseRequest, // the system close command: title-bar close, Alt+F4, SIGTERM
    kPaint,        // part of the client area must be redrawn
    kMoved,        // x, y = new client origin
    kResized,      // x, y = new client size
    kKeyDown,      // scancode, keyCode; systemKey when Alt is held or for F10
    kKeyUp,
    kTextInput,       // text = typed characters (UTF-16)
    kMouseWheel,      // y = notches away from the user, x = notches to the right
    kMouseMotion,     // x, y = client position
    kMouseButtonDown, // button: 0 left, 1 right, 2 middle, 3 and 4 extra
    kMouseButtonUp,
    kOther, // anything the service does not handle; code = backend's type
};

struct WindowEvent {
    EventKind kind = EventKind::kNone;
    int32_t code = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t scancode = 0; // SDL scancode of a key event
    uint8_t keyCode = 0;  // the same key as a DirectInput key code
    uint8_t button = 0;
    bool systemKey = false;
    bool repeat = false;
    std::u16string text;

    static WindowEvent Of(EventKind kind, int32_t code = 0)
    {
        WindowEvent e;
        e.kind = kind;
        e.code = code;
        return e;
    }
};

} // namespace platform
