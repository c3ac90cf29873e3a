#pragma once
// The input service: the keyboard, the modifier keys and the mouse, read
// once per frame, each with this frame's state and the last. Main thread
// only.

#include <memory>
#include <string>

#include "basic/source/pod_array.h"
#include "basic/source/singleton.h"
#include "graphics/source/directx/input_device.h"

namespace platform {
class InputSource;
}

// The mouse's device number: Initialize adds the keyboard, the modifier
// keys and the mouse, in this order.
inline constexpr uint32_t kMouseDevice = 2;

class cWin32Input : public cSingleton<cWin32Input> {
public:
    // Public so that tests can make a service of their own.
    cWin32Input();
    ~cWin32Input() override;

    const char* GetName() const override { return "cWin32Input"; }

    // Reads the application window's keyboard and mouse through the
    // program's platform. False when there is no application window.
    bool Initialize();
    // The same over a given source (tests, tools). False for none. Called
    // again, it replaces the devices and the source.
    bool Initialize(std::unique_ptr<platform::InputSource> source);

    // Takes the device; -1 (and the device is deleted) when the service
    // already holds as many of its kind as the kind allows.
    int AddDevice(std::unique_ptr<cInputDevice> device);
    int CountDevices(int kind) const;
    uint32_t GetDeviceCount() const { return mDevices.GetCount(); }

    // Every device in the order they were added.
    void Update(float seconds);

    // Down now and up in the last frame (or the reverse). Codes naming no
    // device answer false.
    bool IsKeyPressed(uint32_t code) const;
    bool IsKeyReleased(uint32_t code) const;

    // Appends the characters of the keys being held through the keyboard
    // layout; true when the text is not empty afterwards.
    bool GetText(std::u16string& text) const;
    // Appends the characters of the keys that went down since the last
    // update, in the order typed (Backspace as '\b'), however many came in
    // one frame; true when the text is not empty afterwards.
    bool GetTypedText(std::u16string& text) const;

    // The records of device i; for a device without position or movement
    // (and an index out of range) a shared all-zero record.
    const cInputState& GetState(uint32_t device) const;
    const cVector3& GetPosition(uint32_t device) const;
    const cVector3& GetDelta(uint32_t device) const;

    platform::InputSource* GetSource() const { return mSource.get(); }

private:
    void RemoveDevices();
    const cInputState* FindState(uint32_t code) const;

    cInputState mEmptyState;
    cVector3 mSpareVector;
    cPodArray<cInputDevice*> mDevices; // owned
    cPodArray<cInputState*> mStates;
    cPodArray<cVector3*> mDeltas;
    cPodArray<cVector3*> mPositions;
    // What the devices read; outlives them.
    std::unique_ptr<platform::InputSource> mSource;
};
