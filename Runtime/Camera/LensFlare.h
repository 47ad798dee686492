// LensFlare: the behaviour that puts a flare asset at its game object (or, directional, infinitely far
// along its forward axis), holding a slot of the flare manager while it is enabled.
#pragma once

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Camera/Flare.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Math/BitField.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Serialize/SerializeTraits.h"

class LensFlare : public Behaviour
{
    REGISTER_DERIVED_CLASS(LensFlare, Behaviour)
    DECLARE_OBJECT_SERIALIZE(LensFlare)
public:
    LensFlare(BaseAllocator* allocator, ObjectCreationMode mode) : Behaviour(allocator, mode) {}

    static void InitializeClass();
    static void CleanupClass() {}

    // White of alpha 0, brightness 1, ignore layers 1 and 2, not directional.
    void Reset() override;
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void AttachToManager() override;
    void DetachFromManager() override;

    Flare* GetFlare() const { return m_Flare.Deref(); }
    void SetFlare(Flare* flare);
    const ColorRGBAf& GetColor() const { return m_Color; }
    void SetColor(const ColorRGBAf& color);
    float GetBrightness() const { return m_Brightness; }
    void SetBrightness(float brightness);
    bool GetDirectional() const { return m_Directional; }
    void SetDirectional(bool directional) { m_Directional = directional; }
    UInt32 GetIgnoreLayers() const { return m_IgnoreLayers.m_Bits; }
    void SetIgnoreLayers(UInt32 layers) { m_IgnoreLayers.m_Bits = layers; }
    // The flare manager slot; -1 while not registered.
    int GetHandle() const { return m_Handle; }

    // The transform and fields into the manager's slot, when registered.
    void UpdateFlareRecord();

private:
    PPtr<Flare> m_Flare;
    ColorRGBAf m_Color = ColorRGBAf(1, 1, 1, 0);
    float m_Brightness = 1.0F;
    BitField m_IgnoreLayers = BitField(6);
    int m_Handle = -1;
    bool m_Directional = false;
};

template <class TransferFunction> void LensFlare::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Flare, "m_Flare", static_cast<TransferMetaFlags>(2048));
    transfer.Transfer(m_Color, "m_Color", static_cast<TransferMetaFlags>(2048));
    TRANSFER(m_Brightness);
    TRANSFER(m_IgnoreLayers);
    TRANSFER(m_Directional);
    transfer.Align();
}
