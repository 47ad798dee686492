// The fixture of the animation component tests: game objects made in code with a transform, an
// animation component and clips with constant or ramped curves, a small component with a float and a
// bool field, and fakes of the renderer calls that culling by renderers makes.
#pragma once

#include "Tests/Runtime/Animation/AnimationTestSupport.h"

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/GameCode/GameObjectUtility.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

enum
{
    CLASS_BlendProbe = 181,
    CLASS_FakeRenderer = CLASS_Renderer,
};

// A component with one animatable float and one animatable bool.
class BlendProbe : public Talmar::Component
{
    REGISTER_DERIVED_CLASS(BlendProbe, Component)
    DECLARE_OBJECT_SERIALIZE(BlendProbe)
public:
    BlendProbe(BaseAllocator* allocator, ObjectCreationMode mode) : Component(allocator, mode) {}
    float m_Value = 0.0F;
    bool m_Flag = false;
    int awakenings = 0;
    void AwakeAfterLoad(AwakeFromLoadMode mode) override
    {
        Super::AwakeAfterLoad(mode);
        if (mode == kDefaultAwakeFromLoad)
            ++awakenings;
    }
};

template <class TransferFunction> void BlendProbe::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Value);
    TRANSFER(m_Flag);
    transfer.Align();
}

// Stands in for a renderer (its class ID) in hierarchies culled by renderers.
class FakeRenderer : public Talmar::Component
{
    REGISTER_DERIVED_CLASS(FakeRenderer, Component)
public:
    FakeRenderer(BaseAllocator* allocator, ObjectCreationMode mode) : Component(allocator, mode) {}
    RendererVisibilityListener* cullingAnimation = nullptr;
    bool visible = false;
};

class AnimationComponentTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // A game object with a transform (below the parent when one is given).
    Talmar::GameObject& MakeObject(const std::string& name, Talmar::GameObject* parent = nullptr);
    Animation& AddAnimation(Talmar::GameObject& go);
    template <class T> T& Add(Talmar::GameObject& go)
    {
        std::string error;
        return *static_cast<T*>(AddComponentToGameObject(go, T::GetClassIDStatic(), nullptr, &error));
    }
    // A clip named so, owned by the fixture, over 0..length.
    AnimationClip& MakeClip(const std::string& name, float length = 1.0F);
    // Position x of the path held at the value over 0..1 (two equal keys).
    static void HoldPositionX(AnimationClip& clip, const std::string& path, float value);
    // Position x of the path from `from` at 0 to `to` at 1.
    static void RampPositionX(AnimationClip& clip, const std::string& path, float from, float to);
    static float PositionX(Talmar::GameObject& go);
    static Transform& TransformOf(Talmar::GameObject& go) { return *go.QueryComponent<Transform>(); }

    std::vector<int> m_ObjectIDs; // every object made, destroyed again in the tear-down
    std::vector<std::unique_ptr<ScopedClip>> m_Clips;
};

inline float AnimationComponentTest::PositionX(Talmar::GameObject& go) { return TransformOf(go).GetLocalPosition().x; }
