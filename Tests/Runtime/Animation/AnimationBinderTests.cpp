// Curve binding against a level built by the data builder: material attributes of a renderer,
// transform channels and fields, behaviour and script fields (an int field is not animatable), the
// renumbering of keys that fail, the topmost animated transforms and the channel mask, shared slots
// and entries, the destruction observers, and a script field that stays bound across a collection.
#include "Tests/Runtime/Animation/AnimationBindingFixture.h"

#include "Runtime/Animation/AnimationBinder.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Animation/CurveKeySet.h"
#include "Runtime/Animation/TypeTreeCache.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Renderer.h"
#include "Runtime/GameCode/NotificationManager.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Utilities/LogCapture.h"

#include <gtest/gtest.h>
#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/mono-gc.h>
#include <mono/metadata/object.h>

#include <string>
#include <vector>

// The class ID of the test renderer (unused by the engine, below the registry's limit of 200).
enum
{
    CLASS_BindingTestRenderer = 187,
};

// A concrete renderer for the material keys (the engine has no drawing renderer yet).
class BindingTestRenderer : public Renderer
{
    REGISTER_DERIVED_CLASS(BindingTestRenderer, Renderer)
public:
    BindingTestRenderer(BaseAllocator* allocator, ObjectCreationMode mode) : Renderer(kRendererMesh, allocator, mode) {}
    void Render(int, const ShaderChannelBinding&) override {}
    void GetLocalAABB(AABB& out) override { out = AABB(); }
};
IMPLEMENT_CLASS(BindingTestRenderer)

namespace
{
class AnimationBinderTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (!ObjectIsClassRegistered(BindingTestRenderer::GetClassIDStatic()))
            BindingTestRenderer::RegisterClass();
        Transform* root = FindLoadedTransform("Root");
        ASSERT_NE(root, nullptr) << "the binding bundle's level did not load";
        s_Renderer = CreateObjectFromCode<BindingTestRenderer>();
        root->GetGameObject().AddComponentInternal(s_Renderer);
    }

    void SetUp() override
    {
        m_Root = FindLoadedTransform("Root");
        m_Arm = FindLoadedTransform("Arm");
        m_Hand = FindLoadedTransform("Hand");
        m_Leg = FindLoadedTransform("Leg");
        ASSERT_TRUE(m_Root && m_Arm && m_Hand && m_Leg);
        m_Animated = FindLoadedScript("Animated");
        m_Follower = FindLoadedScript("Follower");
        ASSERT_TRUE(m_Animated && m_Follower);
    }

    MonoBehaviour& Behaviour(Transform& transform, Object* script)
    {
        return *static_cast<MonoBehaviour*>(
            transform.GetGameObject().FindComponentByClassAndScript(CLASS_MonoBehaviour, script));
    }
    // The managed field's value read through the runtime (not through a bound address).
    template <class T> T ManagedField(MonoBehaviour& behaviour, const char* name)
    {
        MonoObject* instance = behaviour.GetInstance();
        MonoClassField* field = mono_class_get_field_from_name(mono_object_get_class(instance), name);
        T value{};
        mono_field_get_value(instance, field, &value);
        return value;
    }

    // The outputs of one BindCurveKeys call below the root.
    struct Binding
    {
        std::vector<BoundTarget> bound;
        std::vector<MaterialSlotTarget> slots;
        std::vector<Transform*> transforms;
        int channels = -1;
    };
    Binding Bind(CurveKeySet& keys, std::vector<MaterialSlotTarget> slots = {})
    {
        Binding out;
        out.slots = std::move(slots);
        BindCurveKeys(m_Cache, keys, *m_Root, out.bound, out.slots, out.transforms, out.channels);
        return out;
    }

    TypeTreeCache m_Cache;
    Transform* m_Root = nullptr;
    Transform* m_Arm = nullptr;
    Transform* m_Hand = nullptr;
    Transform* m_Leg = nullptr;
    Object* m_Animated = nullptr;
    Object* m_Follower = nullptr;
    static BindingTestRenderer* s_Renderer;
};
BindingTestRenderer* AnimationBinderTest::s_Renderer = nullptr;
} // namespace

TEST_F(AnimationBinderTest, MaterialAttributesGiveTheSlotKindPropertyAndComponent)
{
    struct Case
    {
        const char* attribute;
        bool bound;
        int materialIndex;
        BoundTargetKind kind;
        int component;
        const char* property;
    };
    const Case cases[] = {
        {"[1]._Color.a", true, 1, BoundTargetKind::MaterialColorComponent, 3, "_Color"},
        {"_Color.r", true, 0, BoundTargetKind::MaterialColorComponent, 0, "_Color"},
        {"_Color.g", true, 0, BoundTargetKind::MaterialColorComponent, 1, "_Color"},
        {"_Color.b", true, 0, BoundTargetKind::MaterialColorComponent, 2, "_Color"},
        {"_TintVec.x", true, 0, BoundTargetKind::MaterialColorComponent, 0, "_TintVec"},
        {"_TintVec.w", true, 0, BoundTargetKind::MaterialColorComponent, 3, "_TintVec"},
        {"_MainTex.offset.y", true, 0, BoundTargetKind::MaterialTextureScaleOffset, 3, "_MainTex"},
        {"_MainTex.offset.x", true, 0, BoundTargetKind::MaterialTextureScaleOffset, 2, "_MainTex"},
        {"_MainTex.scale.x", true, 0, BoundTargetKind::MaterialTextureScaleOffset, 0, "_MainTex"},
        {"[3]._MainTex.scale.y", true, 3, BoundTargetKind::MaterialTextureScaleOffset, 1, "_MainTex"},
        {"_MainTex.rotation", true, 0, BoundTargetKind::MaterialTextureRotation, 0, "_MainTex"},
        {"_Cutoff", true, 0, BoundTargetKind::MaterialFloat, 0, "_Cutoff"},
        {"[2]._Shininess", true, 2, BoundTargetKind::MaterialFloat, 0, "_Shininess"},
        {"_Color.q", false, 0, BoundTargetKind::Unbound, 0, ""},
        {"_Color.", false, 0, BoundTargetKind::Unbound, 0, ""},
        {"[2]", false, 0, BoundTargetKind::Unbound, 0, ""},
        // Clip data from files: indices before the material list or beyond int range are refused.
        {"[-1]._Color.a", false, 0, BoundTargetKind::Unbound, 0, ""},
        {"[2147483648]._Color.a", false, 0, BoundTargetKind::Unbound, 0, ""},
        {"[99999999999999999999]._Color.a", false, 0, BoundTargetKind::Unbound, 0, ""},
    };
    for (const Case& c : cases)
    {
        BoundTarget target;
        const bool bound = BindSingleCurve(m_Cache, CurveKey("", CLASS_Material, c.attribute, nullptr), *m_Root, target);
        ASSERT_EQ(bound, c.bound) << c.attribute;
        if (!bound)
            continue;
        EXPECT_EQ(target.GetMaterialSlot(), c.materialIndex) << c.attribute;
        EXPECT_EQ(BoundKindOf(target.kind), c.kind) << c.attribute;
        EXPECT_EQ(BoundComponentOf(target.kind), c.component) << c.attribute;
        EXPECT_EQ(BoundPropertyIndexOf(target.kind), FastPropertyName(c.property).index & 0xFFFFF) << c.attribute;
        EXPECT_EQ(target.targetObject, s_Renderer) << c.attribute;
    }
    BoundTarget none;
    EXPECT_FALSE(BindSingleCurve(m_Cache, CurveKey("Arm", CLASS_Material, "_Color.a", nullptr), *m_Root, none))
        << "a game object without a renderer";
}

TEST_F(AnimationBinderTest, TransformBehaviourAndScriptAttributesBindToTheirFields)
{
    MonoBehaviour& rootAnimated = Behaviour(*m_Root, m_Animated);
    MonoBehaviour& handAnimated = Behaviour(*m_Hand, m_Animated);
    MonoBehaviour& handFollower = Behaviour(*m_Hand, m_Follower);
    struct Case
    {
        const char* path;
        int classID;
        const char* attribute;
        Object* script;
        BoundTargetKind kind; // Unbound: the key does not bind
        const void* target;   // checked when not null
        Object* targetObject;
    };
    const Case cases[] = {
        {"", CLASS_Transform, "m_LocalPosition", nullptr, BoundTargetKind::LocalPosition, &m_Root->GetLocalPosition(), m_Root},
        {"", CLASS_Transform, "m_LocalRotation", nullptr, BoundTargetKind::LocalRotation, &m_Root->GetLocalRotation(), m_Root},
        {"Arm/Hand", CLASS_Transform, "m_LocalScale", nullptr, BoundTargetKind::LocalScale, &m_Hand->GetLocalScale(), m_Hand},
        {"Arm/Hand", CLASS_Transform, "m_LocalPosition.x", nullptr, BoundTargetKind::FloatField, &m_Hand->GetLocalPosition().x, m_Hand},
        {"Arm", CLASS_Transform, "m_LocalScale.z", nullptr, BoundTargetKind::FloatField, &m_Arm->GetLocalScale().z, m_Arm},
        {"Arm/Hand/..", CLASS_Transform, "m_LocalPosition", nullptr, BoundTargetKind::LocalPosition, &m_Arm->GetLocalPosition(), m_Arm},
        {"", CLASS_MonoBehaviour, "m_Enabled", m_Animated, BoundTargetKind::BoolField, nullptr, &rootAnimated},
        {"", CLASS_MonoBehaviour, "speed", m_Animated, BoundTargetKind::FloatField, nullptr, &rootAnimated},
        {"", CLASS_MonoBehaviour, "lit", m_Animated, BoundTargetKind::BoolField, nullptr, &rootAnimated},
        {"Arm/Hand", CLASS_MonoBehaviour, "speed", m_Animated, BoundTargetKind::FloatField, nullptr, &handAnimated},
        {"Arm/Hand", CLASS_MonoBehaviour, "lag", m_Follower, BoundTargetKind::FloatField, nullptr, &handFollower},
        // Not animatable, or not there.
        {"", CLASS_MonoBehaviour, "count", m_Animated, BoundTargetKind::Unbound, nullptr, nullptr},
        {"", CLASS_MonoBehaviour, "speed", nullptr, BoundTargetKind::Unbound, nullptr, nullptr},
        {"Arm/Hand", CLASS_MonoBehaviour, "speed", m_Follower, BoundTargetKind::Unbound, nullptr, nullptr},
        {"", CLASS_MonoBehaviour, "missing", m_Animated, BoundTargetKind::Unbound, nullptr, nullptr},
        {"", CLASS_Transform, "m_LocalPosition.q", nullptr, BoundTargetKind::Unbound, nullptr, nullptr},
        {"", CLASS_Transform, "m_LocalPosition.", nullptr, BoundTargetKind::Unbound, nullptr, nullptr},
        {"", CLASS_Transform, "m_Children", nullptr, BoundTargetKind::Unbound, nullptr, nullptr},
        {"Nobody", CLASS_Transform, "m_LocalPosition", nullptr, BoundTargetKind::Unbound, nullptr, nullptr},
        {"Arm/Nobody", CLASS_Transform, "m_LocalPosition", nullptr, BoundTargetKind::Unbound, nullptr, nullptr},
        {"Arm", CLASS_MonoBehaviour, "speed", m_Animated, BoundTargetKind::Unbound, nullptr, nullptr},
    };
    LogCapture log;
    for (const Case& c : cases)
    {
        BoundTarget target;
        const std::string label = std::string(c.path) + " " + c.attribute;
        const bool bound = BindSingleCurve(m_Cache, CurveKey(c.path, c.classID, c.attribute, c.script), *m_Root, target);
        ASSERT_EQ(bound, c.kind != BoundTargetKind::Unbound) << label;
        if (!bound)
            continue;
        EXPECT_EQ(BoundKindOf(target.kind), c.kind) << label;
        EXPECT_EQ(target.kind, (std::uint32_t)c.kind) << label << ": no property or component bits";
        if (c.target != nullptr)
        {
            EXPECT_EQ(target.target, c.target) << label;
        }
        EXPECT_EQ(target.targetObject, c.targetObject) << label;
    }
    EXPECT_TRUE(log.Messages().empty()) << "keys that do not bind are dropped silently";

    // The script targets are the managed fields themselves.
    BoundTarget speed, lit, enabled, lag;
    ASSERT_TRUE(BindSingleCurve(m_Cache, CurveKey("Arm/Hand", CLASS_MonoBehaviour, "speed", m_Animated), *m_Root, speed));
    ASSERT_TRUE(BindSingleCurve(m_Cache, CurveKey("Arm/Hand", CLASS_MonoBehaviour, "lit", m_Animated), *m_Root, lit));
    ASSERT_TRUE(BindSingleCurve(m_Cache, CurveKey("Arm/Hand", CLASS_MonoBehaviour, "m_Enabled", m_Animated), *m_Root, enabled));
    ASSERT_TRUE(BindSingleCurve(m_Cache, CurveKey("Arm/Hand", CLASS_MonoBehaviour, "lag", m_Follower), *m_Root, lag));
    EXPECT_EQ(*static_cast<float*>(speed.target), 2.5F);
    EXPECT_EQ(*static_cast<std::uint8_t*>(lit.target), 0);
    EXPECT_EQ(*static_cast<float*>(lag.target), 0.25F);
    *static_cast<float*>(speed.target) = 9.0F;
    *static_cast<std::uint8_t*>(lit.target) = 1;
    EXPECT_EQ(ManagedField<float>(handAnimated, "speed"), 9.0F);
    EXPECT_EQ(ManagedField<std::uint8_t>(handAnimated, "lit"), 1);
    *static_cast<float*>(speed.target) = 2.5F;
    *static_cast<std::uint8_t*>(lit.target) = 0;
    EXPECT_EQ(enabled.targetObject, &handAnimated);
    *static_cast<std::uint8_t*>(enabled.target) = 0;
    EXPECT_FALSE(handAnimated.GetEnabled());
    *static_cast<std::uint8_t*>(enabled.target) = 1;
    EXPECT_TRUE(handAnimated.GetEnabled());
}

TEST_F(AnimationBinderTest, TypeTreesAreCachedPerClassButNeverForScripts)
{
    BoundTarget target;
    ASSERT_TRUE(BindSingleCurve(m_Cache, CurveKey("Arm", CLASS_Transform, "m_LocalPosition.y", nullptr), *m_Root, target));
    ASSERT_TRUE(BindSingleCurve(m_Cache, CurveKey("Leg", CLASS_Transform, "m_LocalPosition.y", nullptr), *m_Root, target));
    EXPECT_EQ(target.target, &m_Leg->GetLocalPosition().y);
    EXPECT_EQ(m_Cache.size(), 1u);
    EXPECT_NE(m_Cache.Find(CLASS_Transform), nullptr);
    ASSERT_TRUE(BindSingleCurve(m_Cache, CurveKey("", CLASS_MonoBehaviour, "speed", m_Animated), *m_Root, target));
    EXPECT_EQ(m_Cache.size(), 1u);
}

TEST_F(AnimationBinderTest, KeysThatFailLeaveTheSetAndTheRestAreRenumberedInOrder)
{
    CurveKeySet keys;
    keys.Insert(CurveKey("Nobody", CLASS_Transform, "m_LocalPosition", nullptr));
    CurveKey& rotation = keys.Insert(CurveKey("Arm", CLASS_Transform, "m_LocalRotation", nullptr));
    CurveKey& field = keys.Insert(CurveKey("", CLASS_MonoBehaviour, "speed", m_Animated));
    ASSERT_EQ(rotation.boundIndex, 1);
    ASSERT_EQ(field.boundIndex, 2);

    auto [bound, slots, transforms, channels] = Bind(keys);
    EXPECT_EQ(keys.size(), 2u);
    ASSERT_EQ(bound.size(), 2u);
    EXPECT_EQ(rotation.boundIndex, 0);
    EXPECT_EQ(field.boundIndex, 1);
    EXPECT_EQ(BoundKindOf(bound[0].kind), BoundTargetKind::LocalRotation);
    EXPECT_EQ(bound[0].target, &m_Arm->GetLocalRotation());
    EXPECT_EQ(BoundKindOf(bound[1].kind), BoundTargetKind::FloatField);
    EXPECT_EQ(channels, kAnimatesRotation);
    EXPECT_EQ(transforms, (std::vector<Transform*>{m_Arm}));
    EXPECT_TRUE(slots.empty());

    // When every key fails the lists empty and no transform is collected.
    CurveKeySet lost;
    lost.Insert(CurveKey("Nobody", CLASS_Transform, "m_LocalPosition", nullptr));
    BindCurveKeys(m_Cache, lost, *m_Root, bound, slots, transforms, channels); // the lists of the first binding
    EXPECT_TRUE(lost.empty());
    EXPECT_TRUE(bound.empty());
    EXPECT_TRUE(transforms.empty());
    EXPECT_EQ(channels, 0);
}

TEST_F(AnimationBinderTest, OnlyTopmostAnimatedTransformsAreListedAndTheMaskNamesTheirChannels)
{
    struct Case
    {
        std::vector<std::pair<const char*, const char*>> keys; // path, attribute (class 4)
        std::vector<Transform*> transforms;
        int channels;
    };
    const Case cases[] = {
        {{{"Arm", "m_LocalRotation"}, {"Arm/Hand", "m_LocalPosition"}}, {m_Arm}, kAnimatesRotation | kAnimatesPosition},
        {{{"Arm/Hand", "m_LocalPosition.x"}}, {m_Hand}, kAnimatesPosition},
        {{{"Leg", "m_LocalScale"}, {"Arm/Hand", "m_LocalRotation"}}, {m_Hand, m_Leg}, kAnimatesScale | kAnimatesRotation},
        {{{"Arm/Hand", "m_LocalScale.y"}, {"", "m_LocalPosition"}}, {m_Root}, kAnimatesScale | kAnimatesPosition},
    };
    for (const Case& c : cases)
    {
        CurveKeySet keys;
        for (const auto& [path, attribute] : c.keys)
            keys.Insert(CurveKey(path, CLASS_Transform, attribute, nullptr));
        auto [bound, slots, transforms, channels] = Bind(keys);
        EXPECT_EQ(bound.size(), c.keys.size());
        EXPECT_EQ(transforms, c.transforms) << c.keys.front().first;
        EXPECT_EQ(channels, c.channels) << c.keys.front().first;
    }
}

TEST_F(AnimationBinderTest, MaterialPairsAndEqualKeysShareTheirEntriesWhileScriptsKeepThemApart)
{
    CurveKeySet keys;
    const char* alpha = "[1]._Color.a";
    std::string alphaCopy = alpha; // another clip's record: equal text, another pointer
    keys.Insert(CurveKey("", CLASS_Material, alpha, nullptr));
    keys.Insert(CurveKey("", CLASS_Material, alphaCopy.c_str(), nullptr));
    keys.Insert(CurveKey("", CLASS_Material, "[1]._Color.r", nullptr));
    keys.Insert(CurveKey("", CLASS_Material, "_Cutoff", nullptr));
    keys.Insert(CurveKey("Arm/Hand", CLASS_MonoBehaviour, "m_Enabled", m_Animated));
    keys.Insert(CurveKey("Arm/Hand", CLASS_MonoBehaviour, "m_Enabled", m_Follower));
    EXPECT_EQ(keys.size(), 5u);

    // The slot list keeps what it holds: the component empties it itself.
    auto [bound, slots, transforms, channels] = Bind(keys, {{7, nullptr}});
    ASSERT_EQ(bound.size(), 5u);
    ASSERT_EQ(slots.size(), 3u);
    EXPECT_EQ(slots[1], (MaterialSlotTarget{1, s_Renderer}));
    EXPECT_EQ(slots[2], (MaterialSlotTarget{0, s_Renderer}));
    EXPECT_EQ(bound[0].GetMaterialSlot(), 1);
    EXPECT_EQ(bound[1].GetMaterialSlot(), 1);
    EXPECT_EQ(bound[2].GetMaterialSlot(), 2);
    EXPECT_NE(bound[3].target, bound[4].target) << "two scripts' enabled flags";
    EXPECT_EQ(bound[3].targetObject, &Behaviour(*m_Hand, m_Animated));
    EXPECT_EQ(bound[4].targetObject, &Behaviour(*m_Hand, m_Follower));
    EXPECT_TRUE(transforms.empty());
    EXPECT_EQ(channels, 0);
}

namespace
{
std::vector<std::pair<void*, Object*>> gDestroyed;
void RecordDestroyed(void* userData, Object* target) { gDestroyed.push_back({userData, target}); }
} // namespace

TEST_F(AnimationBinderTest, EachBoundTargetObjectGetsOneDestructionObserver)
{
    CurveKeySet keys;
    keys.Insert(CurveKey("Arm", CLASS_Transform, "m_LocalPosition", nullptr));
    keys.Insert(CurveKey("Arm", CLASS_Transform, "m_LocalRotation", nullptr));
    keys.Insert(CurveKey("", CLASS_MonoBehaviour, "speed", m_Animated));
    keys.Insert(CurveKey("", CLASS_MonoBehaviour, "lit", m_Animated));
    auto [bound, slots, transforms, channels] = Bind(keys);

    NotificationManager& notifications = GetNotificationManager();
    const size_t before = notifications.GetObserverCount();
    int owner = 0;
    ObserveBoundTargetObjects(bound, &RecordDestroyed, &owner);
    EXPECT_EQ(notifications.GetObserverCount(), before + 2);
    gDestroyed.clear();
    notifications.PostNotification(*m_Arm, kDestroyedComponent);
    ASSERT_EQ(gDestroyed.size(), 1u);
    EXPECT_EQ(gDestroyed[0].first, &owner);
    EXPECT_EQ(gDestroyed[0].second, m_Arm);
    ForgetBoundTargetObjects(&owner);
    EXPECT_EQ(notifications.GetObserverCount(), before);
}

TEST_F(AnimationBinderTest, AScriptFieldStaysBoundAcrossACollection)
{
    MonoBehaviour& behaviour = Behaviour(*m_Root, m_Animated);
    CurveKeySet keys;
    keys.Insert(CurveKey("", CLASS_MonoBehaviour, "speed", m_Animated));
    auto [bound, slots, transforms, channels] = Bind(keys);
    ASSERT_EQ(bound.size(), 1u);

    // Garbage for the collector to sweep and compact around, then full collections.
    for (int i = 0; i < 20000; i++)
        mono_object_new(mono_domain_get(), mono_get_object_class());
    mono_gc_collect(0);
    mono_gc_collect(mono_gc_max_generation());

    *static_cast<float*>(bound[0].target) = 42.0F;
    EXPECT_EQ(ManagedField<float>(behaviour, "speed"), 42.0F) << "the write reached the live instance";
    MonoObject* instance = behaviour.GetInstance();
    MonoClassField* field = mono_class_get_field_from_name(mono_object_get_class(instance), "speed");
    EXPECT_EQ(bound[0].target, (char*)instance + mono_field_get_offset(field));
    *static_cast<float*>(bound[0].target) = 1.5F;
}

TEST_F(AnimationBinderTest, MixingTransformsSelectByIdentityOrSubtree)
{
    AnimationState state;
    state.AddMixingTransform(*m_Arm, true);
    state.AddMixingTransform(*m_Arm, false); // the first flag stays
    state.AddMixingTransform(*m_Leg, false);
    EXPECT_TRUE(state.GetMixingTransforms().at(m_Arm->GetInstanceID()));
    EXPECT_TRUE(state.ShouldAnimateTransform(*m_Arm));
    EXPECT_TRUE(state.ShouldAnimateTransform(*m_Hand));
    EXPECT_TRUE(state.ShouldAnimateTransform(*m_Leg));
    EXPECT_FALSE(state.ShouldAnimateTransform(*m_Root));

    state.TakeDirtyFlags();
    LogCapture log;
    state.RemoveMixingTransform(*m_Hand);
    EXPECT_EQ(log.Messages(),
              (std::vector<std::string>{"RemoveMixingTransform couldn't find transform 'Hand' in a list of mixing "
                                        "transforms. You can only remove transforms that have been added through "
                                        "AddMixingTransform"}));
    EXPECT_EQ(state.TakeDirtyFlags(), (std::uint32_t)AnimationState::kRebind);
    state.RemoveMixingTransform(*m_Arm);
    EXPECT_FALSE(state.ShouldAnimateTransform(*m_Hand));
    EXPECT_TRUE(state.ShouldAnimateTransform(*m_Leg));
}
