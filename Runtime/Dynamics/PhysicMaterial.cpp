// PhysicMaterial: friction and bounce of a surface, mirrored into one kit material.
#include "Runtime/Dynamics/PhysicMaterial.h"

#include "Platform/Physics/NxMaterial.h"
#include "Platform/Physics/NxScene.h"
#include "Runtime/Dynamics/PhysicsManager.h"
#include "Runtime/Math/FloatConversion.h"
#include "Runtime/Serialize/TransferFunctions.h"

// Keeps the serialized fields of a surface material and one kit material in step. Loading, Reset
// and the constructor touch only the fields; AwakeAfterLoad turns them into a kit material, or
// refreshes the one held, and from then on a setter writes both sides. Kit material 0 is a copy
// rather than a link, so each change ends in UpdateDefaultMaterial. The kit material belongs to
// the active scene and must be released before that scene goes.
IMPLEMENT_CLASS(PhysicMaterial)
IMPLEMENT_OBJECT_SERIALIZE(PhysicMaterial)

PhysicMaterial::PhysicMaterial(BaseAllocator* allocator, ObjectCreationMode mode) : NamedObject(allocator, mode)
{
    Reset();
}

PhysicMaterial::~PhysicMaterial()
{
    // After SaveAndReleaseKitMaterial the pointer is null, so a material that outlives the scene
    // releases nothing a second time.
    if (m_Material != nullptr)
        if (NxScene* scene = GetPhysicsScene())
            scene->releaseMaterial(*m_Material);
}

// Leaves the kit material, its index and the owner alone; the new values reach the kit with the
// next AwakeAfterLoad.
void PhysicMaterial::Reset()
{
    Super::Reset();
    dynamicFriction = 0.4F;
    staticFriction = 0.4F;
    bounciness = 0.0F;
    frictionCombine = 0;
    bounceCombine = 0;
    frictionDirection2 = Vector3f(0, 0, 0);
    dynamicFriction2 = 0.0F;
    staticFriction2 = 0.0F;
}

template <class TransferFunction> void PhysicMaterial::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    const TransferMetaFlags kSettingFlag = static_cast<TransferMetaFlags>(0x800);
    transfer.Transfer(dynamicFriction, "dynamicFriction", kSettingFlag);
    transfer.Transfer(staticFriction, "staticFriction", kSettingFlag);
    transfer.Transfer(bounciness, "bounciness", kSettingFlag);
    TRANSFER(frictionCombine);
    TRANSFER(bounceCombine);
    TRANSFER(frictionDirection2);
    TRANSFER(dynamicFriction2);
    TRANSFER(staticFriction2);
}

void PhysicMaterial::FillKitDescription(NxMaterialDesc& desc) const
{
    // The kit's defaults also replace the anisotropy direction and the flags, which are not filled
    // in here; UpdateAnisotropy has to follow once the description is loaded.
    desc.setToDefault();
    desc.dynamicFriction = dynamicFriction;
    desc.staticFriction = staticFriction;
    // A bounciness of 1.5 goes into the description as 1, while the field keeps 1.5.
    desc.restitution = clamp01(bounciness);
    desc.frictionCombineMode = (NxCombineMode)frictionCombine;
    desc.restitutionCombineMode = (NxCombineMode)bounceCombine;
    desc.dynamicFrictionV = dynamicFriction2;
    desc.staticFrictionV = staticFriction2;
}

void PhysicMaterial::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    NxScene* scene = GetPhysicsScene();
    if (scene == nullptr)
        return;
    NxMaterialDesc desc;
    FillKitDescription(desc);
    // An existing kit material is loaded in place, so its index, and the shapes that use it, stay
    // valid.
    if (m_Material != nullptr)
        m_Material->loadFromDesc(desc);
    else
        AdoptKitMaterial(scene->createMaterial(desc));
    // The anisotropy comes first because the default-material update copies the finished kit
    // material, direction and flag included.
    UpdateAnisotropy();
    UpdateDefaultMaterial();
}

void PhysicMaterial::AdoptKitMaterial(NxMaterial* material)
{
    m_Material = material;
    m_MaterialIndex = material != nullptr ? material->getMaterialIndex() : -1;
}

bool PhysicMaterial::SaveAndReleaseKitMaterial(NxMaterialDesc& saved)
{
    if (m_Material == nullptr)
        return false;
    // The description is taken while the kit material still exists; the caller can create an equal
    // one in another scene from it. When false is returned, the argument is left untouched.
    m_Material->saveToDesc(saved);
    if (NxScene* scene = GetPhysicsScene())
        scene->releaseMaterial(*m_Material);
    m_Material = nullptr;
    m_MaterialIndex = -1;
    return true;
}

void PhysicMaterial::UpdateAnisotropy()
{
    if (m_Material == nullptr)
        return;
    // Directions shorter than 0.1 count as none, which also keeps the division away from zero. For
    // example, (0, 0, 2) gives (0, 0, 1) with the flag set, while (0.05, 0, 0) gives a zero
    // direction with the flag cleared. The material's other flags are kept.
    const float length = Magnitude(frictionDirection2);
    const bool anisotropic = length >= 0.1F;
    m_Material->setDirOfAnisotropy(anisotropic ? frictionDirection2 / length : Vector3f(0, 0, 0));
    const NxU32 flags = m_Material->getFlags();
    m_Material->setFlags(anisotropic ? (flags | NX_MF_ANISOTROPIC) : (flags & ~(NxU32)NX_MF_ANISOTROPIC));
}

void PhysicMaterial::UpdateDefaultMaterial()
{
    PhysicsManager* manager = GetPhysicsManagerPtr();
    NxScene* scene = GetPhysicsScene();
    if (manager == nullptr || scene == nullptr || m_Material == nullptr || manager->GetDefaultMaterial() != this)
        return;
    if (NxMaterial* zero = scene->getMaterialFromIndex(0))
    {
        // Reads back from the kit material, not from the fields, so setters must push their value
        // before calling this.
        NxMaterialDesc desc;
        m_Material->saveToDesc(desc);
        zero->loadFromDesc(desc);
    }
}

void PhysicMaterial::SetDynamicFriction(float value)
{
    // The field is stored even without a kit material; the first AwakeAfterLoad then hands it
    // over. The other setters work the same way.
    dynamicFriction = value;
    if (m_Material)
        m_Material->setDynamicFriction(value);
    UpdateDefaultMaterial();
}

void PhysicMaterial::SetStaticFriction(float value)
{
    staticFriction = value;
    if (m_Material)
        m_Material->setStaticFriction(value);
    UpdateDefaultMaterial();
}

void PhysicMaterial::SetBounciness(float value)
{
    bounciness = value;
    if (m_Material)
        m_Material->setRestitution(value);
    UpdateDefaultMaterial();
}

void PhysicMaterial::SetFrictionCombine(int mode)
{
    frictionCombine = mode;
    if (m_Material)
        m_Material->setFrictionCombineMode((NxCombineMode)mode);
    UpdateDefaultMaterial();
}

void PhysicMaterial::SetBounceCombine(int mode)
{
    bounceCombine = mode;
    if (m_Material)
        m_Material->setRestitutionCombineMode((NxCombineMode)mode);
    UpdateDefaultMaterial();
}

void PhysicMaterial::SetFrictionDirection2(const Vector3f& direction)
{
    // The field keeps the direction as given; only the kit receives it normalized.
    frictionDirection2 = direction;
    UpdateAnisotropy();
    UpdateDefaultMaterial();
}

void PhysicMaterial::SetDynamicFriction2(float value)
{
    dynamicFriction2 = value;
    if (m_Material)
        m_Material->setDynamicFrictionV(value);
    UpdateDefaultMaterial();
}

void PhysicMaterial::SetStaticFriction2(float value)
{
    staticFriction2 = value;
    if (m_Material)
        m_Material->setStaticFrictionV(value);
    UpdateDefaultMaterial();
}

PhysicMaterial* PhysicMaterial::GetInstanceFor(PhysicMaterial* material, int owner)
{
    // Repeated calls make no further copies: for owner 7, a shared material yields a new instance
    // marked 7, and passing that instance back with 7 returns it as is.
    if (material != nullptr && material->m_Owner == owner)
        return material;
    PhysicMaterial* instance = NewObject<PhysicMaterial>();
    if (instance == nullptr)
        return nullptr;
    instance->Reset();
    if (material != nullptr)
    {
        instance->SetName((std::string(material->GetName()) + " (Instance)").c_str());
        // Only the settings are copied. Sharing the kit material's pointer would make both objects
        // release it.
        instance->dynamicFriction = material->dynamicFriction;
        instance->staticFriction = material->staticFriction;
        instance->bounciness = material->bounciness;
        instance->frictionCombine = material->frictionCombine;
        instance->bounceCombine = material->bounceCombine;
        instance->frictionDirection2 = material->frictionDirection2;
        instance->dynamicFriction2 = material->dynamicFriction2;
        instance->staticFriction2 = material->staticFriction2;
    }
    else
        instance->SetName("Default (Instance)");
    instance->m_Owner = owner;
    // Runs last, so the new kit material is created from the copied settings.
    instance->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return instance;
}
