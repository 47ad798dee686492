// A kit material over Bullet: the description's values, read at every contact of the step.
#pragma once

#include "Platform/Physics/NxMaterial.h"

class BulletMaterial : public NxMaterial
{
public:
    BulletMaterial(int index, const NxMaterialDesc& desc) : m_Index(index), m_Desc(desc) {}

    int getMaterialIndex() const override { return m_Index; }
    void loadFromDesc(const NxMaterialDesc& desc) override { m_Desc = desc; }
    void saveToDesc(NxMaterialDesc& desc) const override { desc = m_Desc; }

    void setDynamicFriction(NxReal value) override { m_Desc.dynamicFriction = value; }
    NxReal getDynamicFriction() const override { return m_Desc.dynamicFriction; }
    void setStaticFriction(NxReal value) override { m_Desc.staticFriction = value; }
    NxReal getStaticFriction() const override { return m_Desc.staticFriction; }
    void setRestitution(NxReal value) override { m_Desc.restitution = value; }
    NxReal getRestitution() const override { return m_Desc.restitution; }
    void setDynamicFrictionV(NxReal value) override { m_Desc.dynamicFrictionV = value; }
    NxReal getDynamicFrictionV() const override { return m_Desc.dynamicFrictionV; }
    void setStaticFrictionV(NxReal value) override { m_Desc.staticFrictionV = value; }
    NxReal getStaticFrictionV() const override { return m_Desc.staticFrictionV; }
    void setDirOfAnisotropy(const Vector3f& direction) override { m_Desc.dirOfAnisotropy = direction; }
    Vector3f getDirOfAnisotropy() const override { return m_Desc.dirOfAnisotropy; }
    void setFlags(NxU32 flags) override { m_Desc.flags = flags; }
    NxU32 getFlags() const override { return m_Desc.flags; }
    void setFrictionCombineMode(NxCombineMode mode) override { m_Desc.frictionCombineMode = mode; }
    NxCombineMode getFrictionCombineMode() const override { return m_Desc.frictionCombineMode; }
    void setRestitutionCombineMode(NxCombineMode mode) override { m_Desc.restitutionCombineMode = mode; }
    NxCombineMode getRestitutionCombineMode() const override { return m_Desc.restitutionCombineMode; }

    const NxMaterialDesc& GetDesc() const { return m_Desc; }

private:
    int m_Index;
    NxMaterialDesc m_Desc;
};
