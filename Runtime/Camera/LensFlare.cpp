// LensFlare: defaults, stored form and the flare manager's slot of the behaviour.
#include "Runtime/Camera/LensFlare.h"

#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/FlareManager.h"
#include "Runtime/Serialize/TransferFunctions.h"

// Keeps one flare manager slot in step with this component. Attaching obtains the slot, and
// setters, transform messages and reloads then push the whole record again through
// UpdateFlareRecord, which does nothing while no slot is held.
IMPLEMENT_CLASS_HAS_INIT(LensFlare)
IMPLEMENT_OBJECT_SERIALIZE(LensFlare)

namespace
{
void OnLensFlareTransformChanged(void* receiver, int, MessageData&)
{
    static_cast<LensFlare*>(static_cast<Object*>(receiver))->UpdateFlareRecord();
}
} // namespace

void LensFlare::InitializeClass()
{
    RegisterMessageHandler(CLASS_LensFlare, kTransformChanged, &OnLensFlareTransformChanged, ClassID_int);
}

void LensFlare::Reset()
{
    Super::Reset();
    m_Color = ColorRGBAf(1, 1, 1, 0);
    m_Brightness = 1.0F;
    m_IgnoreLayers = BitField(6);
    m_Directional = false;
}

void LensFlare::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    if ((mode & kDidLoadFromDisk) == 0)
        UpdateFlareRecord();
}

void LensFlare::AttachToManager()
{
    // The handle must be stored first, because UpdateFlareRecord returns at once while it is -1.
    m_Handle = GetFlareManager().AddFlare();
    UpdateFlareRecord();
}

void LensFlare::DetachFromManager()
{
    if (m_Handle != -1)
        GetFlareManager().DeleteFlare(m_Handle);
    // Makes a second detach harmless and turns later setter calls into plain stores.
    m_Handle = -1;
}

void LensFlare::SetFlare(Flare* flare)
{
    m_Flare = PPtr<Flare>(flare);
    UpdateFlareRecord();
}

void LensFlare::SetColor(const ColorRGBAf& color)
{
    m_Color = color;
    UpdateFlareRecord();
}

void LensFlare::SetBrightness(float brightness)
{
    m_Brightness = brightness;
    UpdateFlareRecord();
}

void LensFlare::UpdateFlareRecord()
{
    if (m_Handle == -1)
        return;
    const Transform* transform = GetTransformPtr();
    if (transform == nullptr)
        return;
    // For a directional flare this vector is the world-space forward direction, not a point.
    const Vector3f position = m_Directional ? transform->TransformDirection(Vector3f(0, 0, 1)) : transform->GetPosition();
    const Talmar::GameObject* go = GetGameObjectPtr();
    const int layer = go != nullptr ? go->GetLayer() : 0;
    // The layer is sent as a mask: layer 5 gives 32. One outside 0..31 gives 0, avoiding an
    // undefined shift.
    GetFlareManager().UpdateFlare(m_Handle, m_Flare.Deref(), position, m_Directional, m_Brightness, m_Color,
                                  layer >= 0 && layer < 32 ? 1u << layer : 0u, m_IgnoreLayers.m_Bits);
}
