// The animation component tests' fixture: objects, clips and the fake renderer calls.
#include "Tests/Runtime/Animation/AnimationComponentFixture.h"

#include "Runtime/Animation/AnimationManager.h"
#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GameCode/InitializeEngine.h"
#include "Runtime/Serialize/TransferFunctions.h"

// Builds the small hierarchies and clips that the animation component tests play, and takes them
// down again. The engine is started once per process, while the fake renderer calls are installed
// and removed around each test. Objects are remembered by instance ID and clips are owned by the
// fixture; the tear-down destroys the objects first, so no component outlives a clip it may still
// point to.
IMPLEMENT_CLASS(BlendProbe)
IMPLEMENT_OBJECT_SERIALIZE(BlendProbe)
IMPLEMENT_CLASS(FakeRenderer)

namespace
{
// The cast is unchecked, so a component handed to these calls must be a FakeRenderer.
FakeRenderer& AsFake(Talmar::Component& renderer) { return static_cast<FakeRenderer&>(renderer); }

AnimationRendererCalls FakeRendererCalls()
{
    AnimationRendererCalls calls;
    calls.getCullingAnimation = [](Talmar::Component& r) { return AsFake(r).cullingAnimation; };
    calls.setCullingAnimation = [](Talmar::Component& r, RendererVisibilityListener* a) { AsFake(r).cullingAnimation = a; };
    calls.isVisible = [](Talmar::Component& r) { return AsFake(r).visible; };
    calls.getOwnMaterial = [](Talmar::Component&, int) -> Object* { return nullptr; };
    return calls;
}
} // namespace

void AnimationComponentTest::SetUpTestSuite()
{
    // A static initializer runs once, however many suites derived from this fixture call the
    // function. The probe classes are registered after the engine is up.
    static bool initialized = [] {
        InitializeEngineNoGraphics();
        BlendProbe::RegisterClass();
        FakeRenderer::RegisterClass();
        return true;
    }();
    (void)initialized;
}

void AnimationComponentTest::SetUp()
{
    SetAnimationRendererCalls(FakeRendererCalls());
    GetAnimationManager();
}

void AnimationComponentTest::TearDown()
{
    // By instance ID: a test (or an event script) may have destroyed some already, and destroying a
    // root takes its children with it.
    for (auto it = m_ObjectIDs.rbegin(); it != m_ObjectIDs.rend(); ++it)
    {
        Talmar::GameObject* go = dynamic_pptr_cast<Talmar::GameObject>(Object::IDToPointer(*it));
        // Only roots are destroyed. Made as parent then child, the child is visited first and
        // skipped, then goes with its parent.
        if (go != nullptr && go->QueryComponent<Transform>() != nullptr && go->QueryComponent<Transform>()->GetParent() == nullptr)
            DestroyObjectImmediate(go);
    }
    m_ObjectIDs.clear();
    m_Clips.clear();
    SetAnimationRendererCalls(AnimationRendererCalls());
    // The playing flag is global, so a test that set it must not pass it on to the next.
    SetIsWorldPlaying(false);
}

Talmar::GameObject& AnimationComponentTest::MakeObject(const std::string& name, Talmar::GameObject* parent)
{
    Talmar::GameObject& go = CreateGameObject(name, "Transform", nullptr);
    if (parent != nullptr)
        TransformOf(go).SetParent(&TransformOf(*parent), Transform::kLocalPositionStays);
    m_ObjectIDs.push_back(go.GetInstanceID());
    return go;
}

Animation& AnimationComponentTest::AddAnimation(Talmar::GameObject& go) { return Add<Animation>(go); }

AnimationClip& AnimationComponentTest::MakeClip(const std::string& name, float length)
{
    // Each clip has its own allocation, so returned references stay valid while the vector grows.
    m_Clips.push_back(std::make_unique<ScopedClip>());
    AnimationClip& clip = **m_Clips.back();
    clip.SetName(name.c_str());
    // A float curve on a class nothing has fixes the time range.
    const AnimationCurve range = MakeCurve({Key(0, 0), Key(length, 0)});
    // BlendProbe transfers no m_Range, so this curve drives no field even where a probe is
    // present.
    clip.SetCurve("", CLASS_BlendProbe, PPtr<Object>(), "m_Range", &range);
    return clip;
}

void AnimationComponentTest::HoldPositionX(AnimationClip& clip, const std::string& path, float value)
{
    // The keys reach to 1 s, so on a clip made shorter than that this extends the time range to 1.
    const AnimationCurve curve = MakeCurve({Key(0, value), Key(1, value)});
    clip.SetCurve(path, CLASS_Transform, PPtr<Object>(), "localPosition.x", &curve);
}

void AnimationComponentTest::RampPositionX(AnimationClip& clip, const std::string& path, float from, float to)
{
    // Both slopes equal the rise over one second, which makes the curve a straight line: from 2 to
    // 6 the slope is 4, and at 0.25 s the value is 3.
    const AnimationCurve curve = MakeCurve({Key(0, from, to - from, to - from), Key(1, to, to - from, to - from)});
    clip.SetCurve(path, CLASS_Transform, PPtr<Object>(), "localPosition.x", &curve);
}
