// Halo: the behaviour that puts a glow of a colour and a size at its game object, kept as a record of
// the scene's halo manager while it is enabled.
#pragma once

#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Serialize/SerializeTraits.h"

class Halo : public Behaviour
{
    REGISTER_DERIVED_CLASS(Halo, Behaviour)
    DECLARE_OBJECT_SERIALIZE(Halo)
public:
    Halo(BaseAllocator* allocator, ObjectCreationMode mode) : Behaviour(allocator, mode) {}

    static void InitializeClass();
    static void CleanupClass() {}

    // Colour (128, 128, 128, 255), size 5.
    void Reset() override;
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void AttachToManager() override;
    void DetachFromManager() override;

    const ColorRGBA32& GetColor() const { return m_Color; }
    void SetColor(const ColorRGBA32& color);
    float GetSize() const { return m_Size; }
    void SetSize(float size);
    // The key in the halo manager; 0 while not registered.
    int GetHandle() const { return m_Handle; }

    // Position, colour, size and layer into the manager's record, when registered.
    void UpdateHaloRecord();

private:
    ColorRGBA32 m_Color = ColorRGBA32(128, 128, 128, 255);
    float m_Size = 5.0F;
    int m_Handle = 0;
};

template <class TransferFunction> void Halo::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Color, "m_Color", static_cast<TransferMetaFlags>(2048));
    transfer.Transfer(m_Size, "m_Size", static_cast<TransferMetaFlags>(2048));
}
