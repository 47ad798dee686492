// A kit material over Bullet: the description's values, combined per touching shape pair by the
// scene, which hears of every change through the counter it gives.
#pragma once

#include "Platform/Physics/NxMaterial.h"

#include <cstdint>

// Each setter stores its value and raises the shared counter, even if the value is the same as
// before. A new setter must do both, or whoever watches the counter will not learn of the change.
class BulletMaterial : public NxMaterial
{
public:
    // The counter is held by reference and must outlive the material. Construction itself does not
    // raise it.
    BulletMaterial(int index, const NxMaterialDesc& desc, uint64_t& changes)
        : m_Index(index), m_Desc(desc), m_Changes(changes)
    {
    }

    int getMaterialIndex() const override { return m_Index; }
    // Replaces all values at once and counts as one change. The index is not part of the
    // description and stays.
    void loadFromDesc(const NxMaterialDesc& desc) override
    {
        m_Desc = desc;
        ++m_Changes;
    }
    void saveToDesc(NxMaterialDesc& desc) const override { desc = m_Desc; }

    // Values are stored as given in this and the other setters, without a range check.
    void setDynamicFriction(NxReal value) override { m_Desc.dynamicFriction = value; ++m_Changes; }
    NxReal getDynamicFriction() const override { return m_Desc.dynamicFriction; }
    void setStaticFriction(NxReal value) override { m_Desc.staticFriction = value; ++m_Changes; }
    NxReal getStaticFriction() const override { return m_Desc.staticFriction; }
    void setRestitution(NxReal value) override { m_Desc.restitution = value; ++m_Changes; }
    NxReal getRestitution() const override { return m_Desc.restitution; }
    void setDynamicFrictionV(NxReal value) override { m_Desc.dynamicFrictionV = value; ++m_Changes; }
    NxReal getDynamicFrictionV() const override { return m_Desc.dynamicFrictionV; }
    void setStaticFrictionV(NxReal value) override { m_Desc.staticFrictionV = value; ++m_Changes; }
    NxReal getStaticFrictionV() const override { return m_Desc.staticFrictionV; }
    void setDirOfAnisotropy(const Vector3f& direction) override { m_Desc.dirOfAnisotropy = direction; ++m_Changes; }
    Vector3f getDirOfAnisotropy() const override { return m_Desc.dirOfAnisotropy; }
    // Replaces the whole set of flags; to change one bit, combine it with getFlags first.
    void setFlags(NxU32 flags) override { m_Desc.flags = flags; ++m_Changes; }
    NxU32 getFlags() const override { return m_Desc.flags; }
    void setFrictionCombineMode(NxCombineMode mode) override { m_Desc.frictionCombineMode = mode; ++m_Changes; }
    NxCombineMode getFrictionCombineMode() const override { return m_Desc.frictionCombineMode; }
    void setRestitutionCombineMode(NxCombineMode mode) override { m_Desc.restitutionCombineMode = mode; ++m_Changes; }
    NxCombineMode getRestitutionCombineMode() const override { return m_Desc.restitutionCombineMode; }

    // A live view, not a copy: later setter calls show through the reference.
    const NxMaterialDesc& GetDesc() const { return m_Desc; }

private:
    // Fixed for the material's life; no method changes it.
    int m_Index;
    NxMaterialDesc m_Desc;
    uint64_t& m_Changes;
};
