// OcclusionArea: a box of the scene marked for the precomputed visibility data as a view volume, a
// target volume or both, with a target resolution. At run time it only stores and serializes its
// settings; scripts read and change its box.
#pragma once

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Serialize/SerializeTraits.h"

class OcclusionArea : public Talmar::Component
{
    REGISTER_DERIVED_CLASS(OcclusionArea, Component)
    DECLARE_OBJECT_SERIALIZE(OcclusionArea)
public:
    OcclusionArea(BaseAllocator* allocator, ObjectCreationMode mode) : Component(allocator, mode) {}

    // A unit box at the origin, both a view and a target volume, resolution 0.
    void Reset() override;

    const Vector3f& GetSize() const { return m_Size; }
    void SetSize(const Vector3f& size) { m_Size = size; }
    const Vector3f& GetCenter() const { return m_Center; }
    void SetCenter(const Vector3f& center) { m_Center = center; }
    int GetTargetResolution() const { return m_TargetResolution; }
    bool GetIsViewVolume() const { return m_IsViewVolume; }
    bool GetIsTargetVolume() const { return m_IsTargetVolume; }

private:
    Vector3f m_Size = Vector3f(1.0F, 1.0F, 1.0F);
    Vector3f m_Center = Vector3f::zero;
    int m_TargetResolution = 0;
    bool m_IsViewVolume = true;
    bool m_IsTargetVolume = true;
};

// The resolution is stored after the two flags (and their padding) although it is declared before.
template <class TransferFunction> void OcclusionArea::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    TRANSFER(m_Size);
    TRANSFER(m_Center);
    TRANSFER(m_IsViewVolume);
    TRANSFER(m_IsTargetVolume);
    transfer.Align();
    TRANSFER(m_TargetResolution);
}
