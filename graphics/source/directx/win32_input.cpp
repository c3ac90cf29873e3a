/*
 * Keeps the input devices in a list, with parallel arrays of pointers to their state, movement and
 * position records, all indexed by device number. Initialize replaces the source and adds the
 * standard devices, Update has each device refresh itself, and the key queries then compare a
 * device's current state with its previous one. Slots start out pointing at shared spare records,
 * which stay in place where a device supplies none of its own.
 */
#include "graphics/source/directx/win32_input.h"

#include "basic/source/win32/log.h"
#include "basic/source/win32/win32_data.h"
#include "graphics/source/directx/input_devices.h"
#include "platform/input/input_source.h"

namespace {

constexpr uint32_t kReservedDevices = 10;

template <class T>
void Append(cPodArray<T>& array, T value)
{
    // A full array grows by kReservedDevices: at count 10 and capacity 10, room for 20 is reserved
    // before the eleventh element is stored.
    const uint32_t n = array.GetCount();
    if (n == array.GetCapacity())
        array.Reserve(n + kReservedDevices);
    array[n] = value;
    array.SetCount(n + 1);
}

} // namespace

cWin32Input::cWin32Input()
{
    mDevices.Reserve(kReservedDevices);
    mStates.Reserve(kReservedDevices);
    mDeltas.Reserve(kReservedDevices);
    mPositions.Reserve(kReservedDevices);
}

cWin32Input::~cWin32Input()
{
    // This runs before the members are destroyed, so the source still exists while the devices
    // that read it are deleted.
    RemoveDevices();
}

void cWin32Input::RemoveDevices()
{
    for (cInputDevice* device : mDevices)
        delete device;
    // The four arrays are emptied together, so no device number can still reach a record of a
    // deleted device.
    mDevices.SetCount(0);
    mStates.SetCount(0);
    mDeltas.SetCount(0);
    mPositions.SetCount(0);
}

bool cWin32Input::Initialize()
{
    platform::Window* window = cWin32Data::GetInstance()->GetTopLevelWindow();
    if (!window) {
        CF_LOG_INFO("cWin32Input::Initialize: no application window\n");
        return false;
    }
    return Initialize(cWin32Data::Platform().CreateInputSource(*window));
}

bool cWin32Input::Initialize(std::unique_ptr<platform::InputSource> source)
{
    if (!source)
        return false;
    // The old devices refer to the old source.
    RemoveDevices();
    mSource = std::move(source);

    AddDevice(std::make_unique<cWin32Keyboard>(*mSource));
    // The keyboard was added first to an empty list, so its state is entry 0. The modifiers device
    // is built on that pointer, and therefore has to come after the keyboard.
    const cInputState* keyboard = CountDevices(cInputDevice::kKindKeyboard) ? mStates[0] : nullptr;
    AddDevice(std::make_unique<cWin32KeyModifiers>(keyboard));
    AddDevice(std::make_unique<cWin32Mouse>(*mSource));
    return true;
}

int cWin32Input::AddDevice(std::unique_ptr<cInputDevice> device)
{
    if (!device)
        return -1;
    // The 1 stands for the new device: with a maximum of 1 and one already held, 2 > 1 refuses it.
    if (CountDevices(device->GetKind()) + 1 > device->GetMaxCount())
        return -1;
    // A device that cannot be made still takes its slot; its reads fail.
    device->Create();

    const int index = static_cast<int>(mDevices.GetCount());
    cInputDevice* owned = device.release();
    Append(mDevices, owned);
    Append(mStates, &mEmptyState);
    Append(mDeltas, &mSpareVector);
    Append(mPositions, &mSpareVector);
    // These calls receive the addresses of array elements, so they come after all four appends
    // have made the slots and filled in the spare records.
    owned->GetState(&mStates[index]);
    owned->GetPosition(&mPositions[index]);
    owned->GetDelta(&mDeltas[index]);
    return index;
}

int cWin32Input::CountDevices(int kind) const
{
    int n = 0;
    for (const cInputDevice* device : mDevices)
        if (device->GetKind() == kind)
            ++n;
    return n;
}

void cWin32Input::Update(float seconds)
{
    // The order matters: the keyboard comes before the modifiers device, which was given the
    // keyboard's state.
    for (cInputDevice* device : mDevices)
        device->Update(seconds);
}

const cInputState* cWin32Input::FindState(uint32_t code) const
{
    const uint32_t device = InputDeviceOfCode(code);
    return device < mStates.GetCount() ? mStates[device] : nullptr;
}

bool cWin32Input::IsKeyPressed(uint32_t code) const
{
    const cInputState* state = FindState(code);
    if (!state)
        return false;
    const uint32_t key = InputKeyOfCode(code);
    // A current value of 1 after a previous 0 is a press; 1 after 1 is a key still held and
    // answers false.
    return state->current[key] != 0 && state->current[key] != state->previous[key];
}

bool cWin32Input::IsKeyReleased(uint32_t code) const
{
    const cInputState* state = FindState(code);
    if (!state)
        return false;
    const uint32_t key = InputKeyOfCode(code);
    return state->current[key] == 0 && state->current[key] != state->previous[key];
}

bool cWin32Input::GetText(std::u16string& text) const
{
    // Only the first keyboard is asked, and its answer is returned directly. The last line is
    // reached only when there is no source or no keyboard, and then reports on text the caller
    // passed in.
    for (uint32_t i = 0; mSource && i < mDevices.GetCount(); ++i) {
        if (mDevices[i]->GetKind() != cInputDevice::kKindKeyboard)
            continue;
        std::span<const uint8_t, 256> keys(mStates[i]->current, cInputState::kSize);
        return mSource->AppendTypedText(keys, &text);
    }
    return !text.empty();
}

bool cWin32Input::GetTypedText(std::u16string& text) const
{
    // Unlike GetText, this collects from every cWin32Keyboard in the list; the cast skips the
    // other devices.
    for (const cInputDevice* device : mDevices)
        if (const auto* keyboard = dynamic_cast<const cWin32Keyboard*>(device))
            text += keyboard->GetTyped();
    return !text.empty();
}

const cInputState& cWin32Input::GetState(uint32_t device) const
{
    return device < mStates.GetCount() ? *mStates[device] : mEmptyState;
}

const cVector3& cWin32Input::GetPosition(uint32_t device) const
{
    return device < mPositions.GetCount() ? *mPositions[device] : mSpareVector;
}

const cVector3& cWin32Input::GetDelta(uint32_t device) const
{
    return device < mDeltas.GetCount() ? *mDeltas[device] : mSpareVector;
}
