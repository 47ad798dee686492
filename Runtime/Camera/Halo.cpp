// Halo: defaults, stored form and the halo manager's record of the behaviour.
#include "Runtime/Camera/Halo.h"

#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/HaloManager.h"
#include "Runtime/Serialize/TransferFunctions.h"

// Mirrors the behaviour's colour, size, position and layer into one record of the halo manager.
// Attaching obtains the key, after which awakes, setters and transform changes go through
// UpdateHaloRecord; detaching deletes the record. While the key is zero, updates do nothing and
// setters change only the fields.
IMPLEMENT_CLASS_HAS_INIT(Halo)
IMPLEMENT_OBJECT_SERIALIZE(Halo)

namespace
{
void OnHaloTransformChanged(void* receiver, int, MessageData&)
{
    static_cast<Halo*>(static_cast<Object*>(receiver))->UpdateHaloRecord();
}

UInt32 LayerMaskOf(const Talmar::Component& component)
{
    const Talmar::GameObject* go = component.GetGameObjectPtr();
    const int layer = go != nullptr ? go->GetLayer() : 0;
    // Layer 8 gives 256. A layer outside 0 to 31 would make the shift undefined, so it gives 0,
    // which no culling mask matches.
    return layer >= 0 && layer < 32 ? 1u << layer : 0u;
}
} // namespace

void Halo::InitializeClass() { RegisterMessageHandler(CLASS_Halo, kTransformChanged, &OnHaloTransformChanged, ClassID_int); }

void Halo::Reset()
{
    Super::Reset();
    m_Color = ColorRGBA32(128, 128, 128, 255);
    m_Size = 5.0F;
}

void Halo::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    if ((mode & kDidLoadFromDisk) == 0)
        UpdateHaloRecord();
}

void Halo::AttachToManager()
{
    HaloManager* manager = GetHaloManagerPtr();
    if (manager == nullptr)
        return;
    m_Handle = manager->AddHalo();
    // Needs m_Handle set first; until this call the new record holds only default values.
    UpdateHaloRecord();
}

void Halo::DetachFromManager()
{
    if (HaloManager* manager = GetHaloManagerPtr(); manager != nullptr && m_Handle != 0)
        manager->DeleteHalo(m_Handle);
    // Cleared even without a manager, since a deleted key can be handed out again.
    m_Handle = 0;
}

void Halo::SetColor(const ColorRGBA32& color)
{
    m_Color = color;
    UpdateHaloRecord();
}

void Halo::SetSize(float size)
{
    m_Size = size;
    UpdateHaloRecord();
}

void Halo::UpdateHaloRecord()
{
    if (m_Handle == 0)
        return;
    HaloManager* manager = GetHaloManagerPtr();
    const Transform* transform = GetTransformPtr();
    if (manager == nullptr || transform == nullptr)
        return;
    manager->UpdateHalo(m_Handle, transform->GetPosition(), m_Color, m_Size, LayerMaskOf(*this));
}
