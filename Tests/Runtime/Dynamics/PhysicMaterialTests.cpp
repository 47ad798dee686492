// PhysicMaterial against the recording kit: the kit material it makes, its setters, anisotropy,
// the default material on kit material 0, private instances and release.
#include "Tests/Runtime/Dynamics/PhysicsTestFixture.h"

#include "Runtime/Dynamics/PhysicMaterial.h"
#include "Runtime/Serialize/TransferFunctions.h"

#include <cstring>

namespace
{
// A material read from data whose bounciness is the value given.
PhysicMaterial* LoadMaterialWithBounciness(float bounciness)
{
    // Gets a loaded material without a file: a reset material is written to bytes, the bounciness
    // in them is overwritten, and the bytes are read back into the same object.
    PhysicMaterial* material = NewObject<PhysicMaterial>();
    material->Reset();
    std::vector<UInt8> bytes;
    {
        // The writer is flushed before the bytes are patched, so that the whole record is in the
        // vector by then.
        BinaryWriteTransfer writer(bytes);
        material->VirtualRedirectTransfer(writer);
        writer.Flush();
    }
    // An empty name (4 bytes), then dynamic and static friction, then the bounciness.
    std::memcpy(bytes.data() + 12, &bounciness, sizeof(float));
    BinaryReadTransfer reader(bytes.data(), bytes.data() + bytes.size());
    material->VirtualRedirectTransfer(reader);
    // Loading ends with this call. The stored bounciness remains as read, and the kit material
    // gets the clamped value.
    material->AwakeAfterLoad(kDidLoadFromDisk);
    return material;
}

// Owns the materials a test makes or hands over and reads the descriptions that the recording kit
// keeps for them. Kit looks at a material's own kit material, KitZero at the scene's material 0.
class PhysicMaterialTest : public FakePhysicsTest
{
protected:
    void TearDown() override
    {
        // Materials go before the base class takes the kit down, because destroying one releases
        // its kit material. The list holds plain pointers, so a material that a test destroys
        // itself must not be in it.
        for (PhysicMaterial* material : m_Materials)
            DestroyObject(material);
        FakePhysicsTest::TearDown();
    }
    PhysicMaterial* Make()
    {
        m_Materials.push_back(CreateObjectFromCode<PhysicMaterial>());
        return m_Materials.back();
    }
    // For materials that Make did not create, such as loaded ones and private instances.
    PhysicMaterial* Keep(PhysicMaterial* material)
    {
        m_Materials.push_back(material);
        return material;
    }
    const NxMaterialDesc& Kit(const PhysicMaterial& material) const
    {
        // The cast holds because this fixture runs on the recording kit. The material must have a
        // kit material, since a null one is not caught here.
        return static_cast<RecordingMaterial*>(material.GetKitMaterial())->Desc();
    }
    const NxMaterialDesc& KitZero() const
    {
        // Material 0 is the one that the manager's default material is copied onto.
        return static_cast<RecordingMaterial*>(Scene()->getMaterialFromIndex(0))->Desc();
    }
    std::vector<PhysicMaterial*> m_Materials;
};
} // namespace

TEST_F(PhysicMaterialTest, ANewMaterialHasTheDefaultsAndItsOwnKitMaterial)
{
    PhysicMaterial* material = Make();
    EXPECT_EQ(0.4F, material->GetDynamicFriction());
    EXPECT_EQ(0.4F, material->GetStaticFriction());
    EXPECT_EQ(0.0F, material->GetBounciness());
    EXPECT_EQ(0, material->GetFrictionCombine());
    EXPECT_EQ(0, material->GetBounceCombine());
    ASSERT_NE(nullptr, material->GetKitMaterial());
    // The scene already holds materials 0, 1 and 2, so the first one made by a test gets index 3
    // and the next one 4.
    EXPECT_EQ(3, material->GetMaterialIndex());
    const NxMaterialDesc& kit = Kit(*material);
    EXPECT_EQ(0.4F, kit.dynamicFriction);
    EXPECT_EQ(0.4F, kit.staticFriction);
    EXPECT_EQ(NX_CM_AVERAGE, kit.frictionCombineMode);
    EXPECT_EQ(0u, kit.flags & NX_MF_ANISOTROPIC);
    EXPECT_EQ(Vector3f(0, 0, 0), kit.dirOfAnisotropy);
    EXPECT_EQ(4, Make()->GetMaterialIndex());
}

TEST_F(PhysicMaterialTest, LoadedBouncinessIsClampedScriptedIsNot)
{
    PhysicMaterial* loaded = Keep(LoadMaterialWithBounciness(1.5F));
    EXPECT_EQ(1.5F, loaded->GetBounciness());
    EXPECT_EQ(1.0F, Kit(*loaded).restitution);
    // The value equals the stored one and must still be passed on: the kit held the clamped 1.0
    // until this call.
    loaded->SetBounciness(1.5F);
    EXPECT_EQ(1.5F, Kit(*loaded).restitution);
}

TEST_F(PhysicMaterialTest, SettersReachTheKitMaterial)
{
    PhysicMaterial* material = Make();
    material->SetDynamicFriction(0.1F);
    material->SetStaticFriction(0.2F);
    // The combine numbers are the kit's modes: 2 arrives as multiply and 3 as maximum, as the
    // default 0 arrives as average.
    material->SetFrictionCombine(2);
    material->SetBounceCombine(3);
    // The second friction pair goes into the kit's V fields and leaves the first pair alone.
    material->SetDynamicFriction2(0.7F);
    material->SetStaticFriction2(0.8F);
    const NxMaterialDesc& kit = Kit(*material);
    EXPECT_EQ(0.1F, kit.dynamicFriction);
    EXPECT_EQ(0.2F, kit.staticFriction);
    EXPECT_EQ(NX_CM_MULTIPLY, kit.frictionCombineMode);
    EXPECT_EQ(NX_CM_MAX, kit.restitutionCombineMode);
    EXPECT_EQ(0.7F, kit.dynamicFrictionV);
    EXPECT_EQ(0.8F, kit.staticFrictionV);
}

TEST_F(PhysicMaterialTest, ShortFrictionDirectionsMeanNoAnisotropy)
{
    PhysicMaterial* material = Make();
    struct Case
    {
        // A length of 0.05 counts as no direction, while 0.1 counts: (0.06, 0.08, 0) over its
        // length 0.1 is (0.6, 0.8, 0). Longer vectors are normalized in the same way, so (0, 2, 0)
        // becomes (0, 1, 0).
        Vector3f given;
        Vector3f direction;
        bool anisotropic;
    };
    const Case cases[] = {{Vector3f(0, 0.05F, 0), Vector3f(0, 0, 0), false},
                          {Vector3f(0, 2, 0), Vector3f(0, 1, 0), true},
                          {Vector3f(0.06F, 0.08F, 0), Vector3f(0.6F, 0.8F, 0), true},
                          {Vector3f(0, 0, 0), Vector3f(0, 0, 0), false}};
    for (const Case& c : cases)
    {
        // One material goes through the cases in order, so the last, a zero vector after an
        // anisotropic one, also shows that the flag and direction are cleared again. The getter
        // returns the vector as given.
        material->SetFrictionDirection2(c.given);
        EXPECT_EQ(c.given, material->GetFrictionDirection2());
        const NxMaterialDesc& kit = Kit(*material);
        EXPECT_NEAR(c.direction.x, kit.dirOfAnisotropy.x, 1e-6F);
        EXPECT_NEAR(c.direction.y, kit.dirOfAnisotropy.y, 1e-6F);
        EXPECT_EQ(c.anisotropic, (kit.flags & NX_MF_ANISOTROPIC) != 0);
    }
}

TEST_F(PhysicMaterialTest, TheDefaultMaterialIsCopiedOntoKitMaterialZero)
{
    PhysicsManager& manager = Manager();
    PhysicMaterial* ice = Make();
    ice->SetDynamicFriction(0.2F);
    manager.SetDefaultMaterial(ice);
    EXPECT_EQ(0.2F, KitZero().dynamicFriction);
    // All values are copied, not just the one that was set: 0.4 is the material's class default
    // and replaces the 0.6 used without a default material.
    EXPECT_EQ(0.4F, KitZero().staticFriction);
    // Every change of the default material reaches kit material 0 at once.
    ice->SetStaticFriction(0.1F);
    ice->SetBounciness(0.5F);
    EXPECT_EQ(0.1F, KitZero().staticFriction);
    EXPECT_EQ(0.5F, KitZero().restitution);
    // Another material's changes do not.
    Make()->SetDynamicFriction(0.9F);
    EXPECT_EQ(0.2F, KitZero().dynamicFriction);
    // Without a default material, loading makes it 0.6 / 0.6 again.
    manager.SetDefaultMaterial(nullptr);
    manager.AwakeAfterLoad(kDidLoadFromDisk);
    EXPECT_EQ(0.6F, KitZero().dynamicFriction);
    EXPECT_EQ(0.6F, KitZero().staticFriction);
}

TEST_F(PhysicMaterialTest, PrivateInstancesAreMadeOncePerOwner)
{
    PhysicMaterial* shared = Make();
    shared->SetName("Rubber");
    shared->SetBounciness(0.8F);
    PhysicMaterial* instance = Keep(PhysicMaterial::GetInstanceFor(shared, 42));
    ASSERT_NE(shared, instance);
    EXPECT_STREQ("Rubber (Instance)", instance->GetName());
    EXPECT_EQ(0.8F, instance->GetBounciness());
    EXPECT_EQ(42, instance->GetOwner());
    EXPECT_NE(shared->GetMaterialIndex(), instance->GetMaterialIndex());
    // An instance that already belongs to the owner is returned as it is. Otherwise repeated
    // requests would pile up copies and kit materials.
    EXPECT_EQ(instance, PhysicMaterial::GetInstanceFor(instance, 42));

    // Without a material: the class defaults, not kit material 0's 0.6.
    Manager();
    PhysicMaterial* fallback = Keep(PhysicMaterial::GetInstanceFor(nullptr, 7));
    EXPECT_STREQ("Default (Instance)", fallback->GetName());
    EXPECT_EQ(0.4F, fallback->GetDynamicFriction());
    EXPECT_EQ(0.4F, Kit(*fallback).dynamicFriction);
}

TEST_F(PhysicMaterialTest, DestroyingAMaterialReleasesItsKitMaterial)
{
    // Not made through Make, because TearDown would then destroy it a second time. The index is
    // read beforehand, as the material is gone when the slot is checked.
    PhysicMaterial* material = CreateObjectFromCode<PhysicMaterial>();
    const int index = material->GetMaterialIndex();
    ASSERT_NE(nullptr, Scene()->getMaterialFromIndex((NxU16)index));
    DestroyObject(material);
    EXPECT_EQ(nullptr, Scene()->getMaterialFromIndex((NxU16)index));
}
