// Animations culled by their clip or user bounds, over the real scene and culler: a camera's cull
// tells the animation it is seen, and the start of the next frame tells those no camera saw that
// they are not; a seen animation plays with the frames, a culled one holds still.
#include "Tests/Runtime/Animation/AnimationTestSupport.h"
#include "Tests/Runtime/Camera/CameraTestSupport.h"

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationManager.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/BaseClasses/IsPlaying.h"
#include "Runtime/Camera/Culler.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Input/TimeManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
class AnimationSceneCullingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureCameraTestEngine();
        m_Scene = &ResetTestScene();
        SetIsWorldPlaying(true);
        m_Time = CreateObjectFromCode<TimeManager>();
        SetManagerInContext(ManagerContext::kTimeManager, m_Time);
        m_Time->SetCaptureFramerate(20);
        GetAnimationManager();
        m_Culler = std::make_unique<Culler>(m_Visible);
    }
    void TearDown() override
    {
        m_Culler.reset();
        DestroyCameraTestObjects();
        m_Clips.clear();
        SetManagerInContext(ManagerContext::kTimeManager, nullptr);
        DestroyObject(m_Time);
        SetIsWorldPlaying(false);
    }

    // A root ten units down -z with an animation culled by the walk clip's bounds (a unit box about
    // the root); the clip moves the child "Arm" and loops.
    Animation& MakeWalker(int cullingType)
    {
        Talmar::GameObject& root = CreateGameObject("Walker", "Transform", nullptr);
        root.QueryComponent<Transform>()->SetPosition(Vector3f(0, 0, -10));
        Talmar::GameObject& arm = CreateGameObject("Arm", "Transform", nullptr);
        arm.QueryComponent<Transform>()->SetParent(root.QueryComponent<Transform>(), Transform::kLocalPositionStays);
        m_Clips.push_back(std::make_unique<ScopedClip>());
        AnimationClip& walk = **m_Clips.back();
        walk.SetName("walk");
        const AnimationCurve ramp = MakeCurve({Key(0, 0, 1, 1), Key(1, 1, 1, 1)});
        walk.SetCurve("Arm", CLASS_Transform, PPtr<Object>(), "localPosition.x", &ramp);
        walk.SetWrapMode(AnimationState::kWrapLoop);
        walk.SetBounds(AABB(Vector3f::zero, Vector3f(1, 1, 1)));
        std::string error;
        Animation& animation =
            *static_cast<Animation*>(AddComponentToGameObject(root, CLASS_Animation, nullptr, &error));
        animation.AddClip(walk);
        animation.SetUserAABB(AABB(Vector3f::zero, Vector3f(1, 1, 1)));
        animation.SetCullingType(cullingType);
        animation.Play("walk", Animation::kPlayModeSameLayer);
        return animation;
    }

    // One frame as the player loop runs it: the scene's start-of-frame visibility pass, the time and
    // the animations, then one camera at the position looking down -z culls.
    void Frame(const Vector3f& camera)
    {
        ++m_Frame;
        m_Scene->ReleaseInvisibleNodes(m_Frame - 1);
        m_Time->Update();
        GetAnimationManager().Update();
        CullFrom(*m_Culler, camera, m_Frame);
    }

    Talmar::Scene* m_Scene = nullptr;
    TimeManager* m_Time = nullptr;
    dynamic_array<TransformInfo*> m_Visible;
    std::unique_ptr<Culler> m_Culler;
    std::vector<std::unique_ptr<ScopedClip>> m_Clips;
    int m_Frame = 0;
};
} // namespace

TEST_F(AnimationSceneCullingTest, ABoundsCulledClipPlaysWhileSeenAndHoldsWhileCulled)
{
    const Vector3f seeing(0, 0, 0);
    const Vector3f lookingAway(0, 0, -50); // the walker is behind this camera
    for (int type : {Animation::kCullingBasedOnClipBounds, Animation::kCullingBasedOnUserBounds})
    {
        SCOPED_TRACE(type);
        Animation& animation = MakeWalker(type);
        const int id = animation.GetInstanceID();
        Frame(seeing);
        EXPECT_TRUE(animation.IsVisible()) << "the camera's cull saw the bounds";
        AnimationState& state = *animation.GetState("walk");
        for (int i = 0; i < 4; ++i)
            Frame(seeing);
        const double played = state.GetTime();
        EXPECT_GT(played, 0.1) << "seen, the clip plays with the frames";

        for (int i = 0; i < 4; ++i)
            Frame(lookingAway);
        EXPECT_FALSE(animation.IsVisible());
        const double held = state.GetTime();
        for (int i = 0; i < 4; ++i)
            Frame(lookingAway);
        EXPECT_EQ(held, state.GetTime()) << "culled, the clip holds still";

        // Seen again, it catches up with the game's clock at once.
        Frame(seeing);
        EXPECT_TRUE(animation.IsVisible());
        EXPECT_GT(state.GetTime(), held);
        DestroyObjectImmediate(&animation.GetGameObject());
        EXPECT_EQ(nullptr, Object::IDToPointer(id));
        Frame(seeing); // the destroyed animation left the scene's list
    }
}

TEST_F(AnimationSceneCullingTest, AnAnimationOnALayerTheCameraSkipsIsNotSeen)
{
    Animation& animation = MakeWalker(Animation::kCullingBasedOnClipBounds);
    animation.GetGameObject().SetLayer(9);
    ++m_Frame;
    CullFrom(*m_Culler, Vector3f::zero, m_Frame, ~(1u << 9));
    EXPECT_FALSE(animation.IsVisible());
    CullFrom(*m_Culler, Vector3f::zero, m_Frame);
    EXPECT_TRUE(animation.IsVisible());
}
