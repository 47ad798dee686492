// PhysicMaterial: the asset describing a surface's friction and bounce. Each loaded material owns
// one kit material of the active scene and is known to the kit by its index; the project's default
// material is also copied onto kit material 0.
#pragma once

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Math/Vector3.h"

class NxMaterial;
struct NxMaterialDesc;

class PhysicMaterial : public NamedObject
{
    REGISTER_DERIVED_CLASS(PhysicMaterial, NamedObject)
    DECLARE_OBJECT_SERIALIZE(PhysicMaterial)
public:
    PhysicMaterial(BaseAllocator* allocator, ObjectCreationMode mode);
    ~PhysicMaterial() override;

    void Reset() override;
    // Creates the kit material (or loads the fields into it), then the anisotropy and the
    // default-material updates.
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;

    // Setters store the field and push it into the kit material, then update kit material 0 when
    // this is the default material. The bounciness reaches the kit unclamped.
    void SetDynamicFriction(float value);
    float GetDynamicFriction() const { return dynamicFriction; }
    void SetStaticFriction(float value);
    float GetStaticFriction() const { return staticFriction; }
    void SetBounciness(float value);
    float GetBounciness() const { return bounciness; }
    void SetFrictionCombine(int mode);
    int GetFrictionCombine() const { return frictionCombine; }
    void SetBounceCombine(int mode);
    int GetBounceCombine() const { return bounceCombine; }
    void SetFrictionDirection2(const Vector3f& direction);
    const Vector3f& GetFrictionDirection2() const { return frictionDirection2; }
    void SetDynamicFriction2(float value);
    float GetDynamicFriction2() const { return dynamicFriction2; }
    void SetStaticFriction2(float value);
    float GetStaticFriction2() const { return staticFriction2; }

    // A material private to the owner (an instance ID): the material itself when it already is;
    // otherwise a copy named "<name> (Instance)", or, without a material, "Default (Instance)" with
    // the defaults.
    static PhysicMaterial* GetInstanceFor(PhysicMaterial* material, int owner);
    int GetOwner() const { return m_Owner; }

    // The kit's index of the material (-1 before its first awake), used by the colliders' shapes.
    int GetMaterialIndex() const { return m_MaterialIndex; }
    NxMaterial* GetKitMaterial() const { return m_Material; }

    // For scene rebuilds and the shutdown: saves the kit material's description, releases it from
    // the active scene and forgets it (false without one); and takes a new one.
    bool SaveAndReleaseKitMaterial(NxMaterialDesc& saved);
    void AdoptKitMaterial(NxMaterial* material);
    // Copies the kit material onto kit material 0 when this is the manager's default material.
    void UpdateDefaultMaterial();

private:
    void UpdateAnisotropy();
    void FillKitDescription(NxMaterialDesc& desc) const;

    float dynamicFriction;
    float staticFriction;
    float bounciness;
    int frictionCombine;
    int bounceCombine;
    Vector3f frictionDirection2;
    float dynamicFriction2;
    float staticFriction2;

    NxMaterial* m_Material = nullptr;
    int m_MaterialIndex = -1;
    int m_Owner = 0;
};
