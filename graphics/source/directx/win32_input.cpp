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
    const uint32_t n = array.GetCount();
    if (n == array.GetCapacity())
        array.Reserve(n + kReservedDevices);
    array[n] = value;
    array.SetCount(n + 1);
}

} // namespace

cWin32Input::cWin32Input()
{
    m_devices.Reserve(kReservedDevices);
    m_states.Reserve(kReservedDevices);
    m_deltas.Reserve(kReservedDevices);
    m_positions.Reserve(kReservedDevices);
}

cWin32Input::~cWin32Input()
{
    RemoveDevices();
}

void cWin32Input::RemoveDevices()
{
    for (cInputDevice* device : m_devices)
        delete device;
    m_devices.SetCount(0);
    m_states.SetCount(0);
    m_deltas.SetCount(0);
    m_positions.SetCount(0);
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
    m_source = std::move(source);

    AddDevice(std::make_unique<cWin32Keyboard>(*m_source));
    const cInputState* keyboard = CountDevices(cInputDevice::kKindKeyboard) ? m_states[0] : nullptr;
    AddDevice(std::make_unique<cWin32KeyModifiers>(keyboard));
    AddDevice(std::make_unique<cWin32Mouse>(*m_source));
    return true;
}

int cWin32Input::AddDevice(std::unique_ptr<cInputDevice> device)
{
    if (!device)
        return -1;
    if (CountDevices(device->GetKind()) + 1 > device->GetMaxCount())
        return -1;
    // A device that cannot be made still takes its slot; its reads fail.
    device->Create();

    const int index = static_cast<int>(m_devices.GetCount());
    cInputDevice* owned = device.release();
    Append(m_devices, owned);
    Append(m_states, &m_emptyState);
    Append(m_deltas, &m_spareVector);
    Append(m_positions, &m_spareVector);
    owned->GetState(&m_states[index]);
    owned->GetPosition(&m_positions[index]);
    owned->GetDelta(&m_deltas[index]);
    return index;
}

int cWin32Input::CountDevices(int kind) const
{
    int n = 0;
    for (const cInputDevice* device : m_devices)
        if (device->GetKind() == kind)
            ++n;
    return n;
}

void cWin32Input::Update(float seconds)
{
    for (cInputDevice* device : m_devices)
        device->Update(seconds);
}

const cInputState* cWin32Input::FindState(uint32_t code) const
{
    const uint32_t device = InputDeviceOfCode(code);
    return device < m_states.GetCount() ? m_states[device] : nullptr;
}

bool cWin32Input::IsKeyPressed(uint32_t code) const
{
    const cInputState* state = FindState(code);
    if (!state)
        return false;
    const uint32_t key = InputKeyOfCode(code);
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
    for (uint32_t i = 0; m_source && i < m_devices.GetCount(); ++i) {
        if (m_devices[i]->GetKind() != cInputDevice::kKindKeyboard)
            continue;
        std::span<const uint8_t, 256> keys(m_states[i]->current, cInputState::kSize);
        return m_source->AppendTypedText(keys, &text);
    }
    return !text.empty();
}

const cInputState& cWin32Input::GetState(uint32_t device) const
{
    return device < m_states.GetCount() ? *m_states[device] : m_emptyState;
}

const cVector3& cWin32Input::GetPosition(uint32_t device) const
{
    return device < m_positions.GetCount() ? *m_positions[device] : m_spareVector;
}

const cVector3& cWin32Input::GetDelta(uint32_t device) const
{
    return device < m_deltas.GetCount() ? *m_deltas[device] : m_spareVector;
}
