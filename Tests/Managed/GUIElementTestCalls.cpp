// Internal calls of the managed test host for the GUI element, text mesh and vertex light script API
// tests: the render manager's window, the hidden mesh a text mesh builds into, and the device's
// fixed-function light slots as a recording device keeps them.
#include "Tests/Managed/GUIElementTestCalls.h"

#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Export/ScriptingExportUtility.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Filters/Misc/TextMesh.h"
#include "Runtime/GfxDevice/recording/GfxDeviceRecording.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Mono/MonoInternalCalls.h"
#include "Runtime/Mono/MonoUtility.h"

#include <mono/utils/mono-publib.h>

#include <memory>

namespace
{
void GUIElementNative_SetWindowRect(const Rectf* rect)
{
    if (RenderManager* manager = GetRenderManagerPtr())
        manager->SetWindowRect(*rect);
}

MonoObject* GUIElementNative_TextMeshMesh(MonoObject* textMesh)
{
    TextMesh* native = ManagedObjectToNative<TextMesh>(textMesh);
    return native != nullptr ? GetManagedWrapper(native->GetMesh()) : nullptr;
}

// A recording device becomes the process's device when there is none yet; true when the device is
// a recording one (false when another device came first).
mono_bool GUIElementNative_UseRecordingDevice()
{
    if (GetGfxDevicePtr() == nullptr)
        SetGfxDevice(std::make_unique<GfxDeviceRecording>());
    return dynamic_cast<GfxDeviceRecording*>(GetGfxDevicePtr()) != nullptr;
}

// Whether the recording device's light slot is on, with the position and colour it was given.
mono_bool GUIElementNative_DeviceLightSlot(int index, Vector3f* position, ColorRGBAf* color)
{
    const GfxDeviceRecording* device = dynamic_cast<GfxDeviceRecording*>(GetGfxDevicePtr());
    if (device == nullptr || index < 0 || index >= GfxDeviceRecording::kLightSlotCount)
        return false;
    const GfxRecordedLightSlot& slot = device->GetLightSlot(index);
    *position = Vector3f(slot.data.position.x, slot.data.position.y, slot.data.position.z);
    *color = ColorRGBAf(slot.data.color.x, slot.data.color.y, slot.data.color.z, slot.data.color.w);
    return slot.enabled;
}
} // namespace

void AddGUIElementTestInternalCalls()
{
    AddInternalCall("TalmarTests.GUIElementNative::SetWindowRect", (const void*)&GUIElementNative_SetWindowRect);
    AddInternalCall("TalmarTests.GUIElementNative::TextMeshMesh", (const void*)&GUIElementNative_TextMeshMesh);
    AddInternalCall("TalmarTests.GUIElementNative::UseRecordingDevice",
                    (const void*)&GUIElementNative_UseRecordingDevice);
    AddInternalCall("TalmarTests.GUIElementNative::DeviceLightSlot", (const void*)&GUIElementNative_DeviceLightSlot);
}
