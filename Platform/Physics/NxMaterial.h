// Kit materials: friction and bounce of a surface, combined per contact from the two shapes'
// materials, with an optional second friction along a direction of anisotropy.
#pragma once

#include "Platform/Physics/NxFoundation.h"

// How two materials' values meet at a contact; of the two shapes' modes the larger value wins.
enum NxCombineMode
{
    NX_CM_AVERAGE = 0,
    NX_CM_MIN = 1,
    NX_CM_MULTIPLY = 2,
    NX_CM_MAX = 3,
    NX_CM_N_VALUES = 4,
};

// Material flags.
enum NxMaterialFlag
{
    NX_MF_ANISOTROPIC = 1,      // dirOfAnisotropy and the V frictions apply
    NX_MF_DISABLE_FRICTION = 16, // no friction at contacts with this material
};

struct NxMaterialDesc
{
    NxReal dynamicFriction;
    NxReal staticFriction;
    NxReal restitution;
    NxReal dynamicFrictionV; // along dirOfAnisotropy (with NX_MF_ANISOTROPIC)
    NxReal staticFrictionV;
    Vector3f dirOfAnisotropy; // in the shape's frame
    NxU32 flags;
    NxCombineMode frictionCombineMode;
    NxCombineMode restitutionCombineMode;

    NxMaterialDesc() { setToDefault(); }
    // Friction 0.5 / 0.5, restitution 0, no anisotropy (direction (1, 0, 0)), average combine.
    void setToDefault();
    // Finite values, frictions and restitution not negative, restitution at most 1, combine modes
    // in range, a unit direction of anisotropy when the flag is raised.
    bool isValid() const;
};

class NxMaterial
{
public:
    virtual ~NxMaterial() = default;
    virtual int getMaterialIndex() const = 0;
    virtual void loadFromDesc(const NxMaterialDesc& desc) = 0;
    virtual void saveToDesc(NxMaterialDesc& desc) const = 0;

    virtual void setDynamicFriction(NxReal value) = 0;
    virtual NxReal getDynamicFriction() const = 0;
    virtual void setStaticFriction(NxReal value) = 0;
    virtual NxReal getStaticFriction() const = 0;
    virtual void setRestitution(NxReal value) = 0;
    virtual NxReal getRestitution() const = 0;
    virtual void setDynamicFrictionV(NxReal value) = 0;
    virtual NxReal getDynamicFrictionV() const = 0;
    virtual void setStaticFrictionV(NxReal value) = 0;
    virtual NxReal getStaticFrictionV() const = 0;
    virtual void setDirOfAnisotropy(const Vector3f& direction) = 0;
    virtual Vector3f getDirOfAnisotropy() const = 0;
    virtual void setFlags(NxU32 flags) = 0;
    virtual NxU32 getFlags() const = 0;
    virtual void setFrictionCombineMode(NxCombineMode mode) = 0;
    virtual NxCombineMode getFrictionCombineMode() const = 0;
    virtual void setRestitutionCombineMode(NxCombineMode mode) = 0;
    virtual NxCombineMode getRestitutionCombineMode() const = 0;
};
