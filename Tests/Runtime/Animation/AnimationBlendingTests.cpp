// Blending: the layer weight tables, weights per set of states animating each target, quaternion
// sign handling, boolean thresholds, the slow path beyond 32 states, the additive pass, field
// notification, the state order, and sampling a clip without a component.
#include "Tests/Runtime/Animation/AnimationComponentFixture.h"

#include "Runtime/Animation/AnimationBlending.h"
#include "Runtime/Animation/AnimationClip.h"

#include <cmath>

namespace
{
struct LayerWeightCase
{
    std::vector<std::pair<int, float>> states; // (layer, weight) in list order
    std::vector<float> expected;
};
} // namespace

TEST(AnimationLayerWeights, LayersTakeWhatTheLayersAboveLeftAndTheResultIsNormalised)
{
    const std::vector<LayerWeightCase> cases = {
        {{{0, 0.3F}}, {1.0F}},                                // one state alone drives fully
        {{{0, 1.0F}, {0, 3.0F}}, {0.25F, 0.75F}},             // one layer shares by weight
        {{{1, 0.5F}, {0, 1.0F}}, {0.5F, 0.5F}},               // the upper layer takes its weight first
        {{{1, 0.5F}, {0, 1.0F}, {0, 1.0F}}, {0.5F, 0.25F, 0.25F}},
        {{{1, 1.0F}, {0, 1.0F}}, {1.0F, 0.0F}},               // a full upper layer leaves nothing
        {{{0, 0.00005F}}, {0.0F}},                            // too little to normalise
        {{{0, 0.0002F}}, {1.0F}},
    };
    for (const LayerWeightCase& c : cases)
    {
        std::vector<std::unique_ptr<AnimationState>> owned;
        std::vector<AnimationState*> states;
        for (const auto& [layer, weight] : c.states)
        {
            owned.push_back(std::make_unique<AnimationState>());
            owned.back()->SetLayer(layer);
            owned.back()->SetWeight(weight);
            states.push_back(owned.back().get());
        }
        std::vector<float> weights(states.size());
        ComputeLayerWeights(states.data(), (int)states.size(), (1u << states.size()) - 1u, weights.data());
        for (size_t i = 0; i < weights.size(); ++i)
            EXPECT_NEAR(weights[i], c.expected[i], 1e-6F) << "case " << (&c - cases.data()) << " state " << i;
    }
}

TEST(AnimationLayerWeights, StatesOutsideTheMaskGetNothing)
{
    AnimationState a, b;
    a.SetWeight(1.0F);
    b.SetWeight(3.0F);
    AnimationState* states[2] = {&a, &b};
    float weights[2];
    ComputeLayerWeights(states, 2, 2u, weights);
    EXPECT_EQ(weights[0], 0.0F);
    EXPECT_EQ(weights[1], 1.0F);
}

TEST(AnimationStateOrder, HigherLayersFirstThenNamesDescending)
{
    AnimationState run, walk, wave;
    run.SetName("run");
    walk.SetName("walk");
    wave.SetName("wave");
    wave.SetLayer(1);
    EXPECT_TRUE(CompareStatesForBlending(wave, walk));
    EXPECT_TRUE(CompareStatesForBlending(walk, run));
    EXPECT_FALSE(CompareStatesForBlending(run, walk));
    AnimationState walkLonger;
    walkLonger.SetName("walking");
    EXPECT_TRUE(CompareStatesForBlending(walkLonger, walk));
}

// Plays the named states at the weights (all on layer 0 unless given) and samples once.
class AnimationBlendingTest : public AnimationComponentTest
{
protected:
    void Enable(Animation& animation, const std::string& name, float weight, int layer = 0)
    {
        AnimationState* state = animation.GetState(name);
        ASSERT_NE(state, nullptr) << name;
        state->SetEnabled(true);
        state->SetWeight(weight);
        state->SetLayer(layer);
    }
};

TEST_F(AnimationBlendingTest, TwoStatesOnOneLayerShareTheirTargetByWeight)
{
    Talmar::GameObject& root = MakeObject("Root");
    Animation& animation = AddAnimation(root);
    AnimationClip& low = MakeClip("low");
    AnimationClip& high = MakeClip("high");
    HoldPositionX(low, "", 4.0F);
    HoldPositionX(high, "", 8.0F);
    animation.AddClip(low);
    animation.AddClip(high);
    Enable(animation, "low", 1.0F);
    Enable(animation, "high", 3.0F);
    animation.Sample();
    EXPECT_NEAR(PositionX(root), 0.25F * 4.0F + 0.75F * 8.0F, 1e-5F);

    // Layer 1 at 0.5 over layer 0 at 1: half each.
    Enable(animation, "high", 0.5F, 1);
    Enable(animation, "low", 1.0F, 0);
    animation.Sample();
    EXPECT_NEAR(PositionX(root), 0.5F * 4.0F + 0.5F * 8.0F, 1e-5F);
}

TEST_F(AnimationBlendingTest, AnUpperLayerThatAnimatesOnlyTheArmLeavesTheLegsToTheLowerLayer)
{
    Talmar::GameObject& root = MakeObject("Root");
    Talmar::GameObject& arm = MakeObject("Arm", &root);
    Talmar::GameObject& leg = MakeObject("Leg", &root);
    Animation& animation = AddAnimation(root);
    AnimationClip& walk = MakeClip("walk");
    AnimationClip& wave = MakeClip("wave");
    HoldPositionX(walk, "Arm", 1.0F);
    HoldPositionX(walk, "Leg", 1.0F);
    HoldPositionX(wave, "Arm", 5.0F);
    animation.AddClip(walk);
    animation.AddClip(wave);
    Enable(animation, "walk", 1.0F, 0);
    Enable(animation, "wave", 1.0F, 1);
    animation.Sample();
    EXPECT_NEAR(PositionX(arm), 5.0F, 1e-6F);
    EXPECT_NEAR(PositionX(leg), 1.0F, 1e-6F);

    // A mixing transform keeps the upper state off everything else, whatever its clip holds.
    HoldPositionX(wave, "Leg", 9.0F);
    animation.GetState("wave")->AddMixingTransform(TransformOf(arm), true);
    animation.Sample();
    EXPECT_NEAR(PositionX(leg), 1.0F, 1e-6F);
    EXPECT_NEAR(PositionX(arm), 5.0F, 1e-6F);
}

TEST_F(AnimationBlendingTest, OppositeQuaternionsOfOneRotationBlendToThatRotation)
{
    Talmar::GameObject& root = MakeObject("Root");
    Animation& animation = AddAnimation(root);
    const Quaternionf q = NormalizeSafe(Quaternionf(0.2F, 0.3F, 0.1F, 0.9F));
    for (const auto& [name, sign] : {std::pair<const char*, float>{"b", 1.0F}, {"a", -1.0F}})
    {
        AnimationClip& clip = MakeClip(name);
        const char* components[4] = {"localRotation.x", "localRotation.y", "localRotation.z", "localRotation.w"};
        for (int c = 0; c < 4; ++c)
        {
            const AnimationCurve curve = MakeCurve({Key(0, sign * q[c]), Key(1, sign * q[c])});
            clip.SetCurve("", CLASS_Transform, PPtr<Object>(), components[c], &curve);
        }
        animation.AddClip(clip);
        Enable(animation, name, 1.0F);
    }
    animation.Sample(); // "b" sorts first, so its sign is kept
    const Quaternionf r = TransformOf(root).GetLocalRotation();
    for (int c = 0; c < 4; ++c)
        EXPECT_NEAR(r[c], q[c], 1e-5F) << c;
}

TEST_F(AnimationBlendingTest, BoolFieldsTurnOnBeyondATinyMagnitudeAndFloatFieldsNotifyTheirComponentOnce)
{
    Talmar::GameObject& root = MakeObject("Root");
    BlendProbe& probe = Add<BlendProbe>(root);
    Animation& animation = AddAnimation(root);
    AnimationClip& clip = MakeClip("flags");
    animation.AddClip(clip);
    Enable(animation, "flags", 1.0F);
    for (const auto& [value, expected] : {std::pair<float, bool>{0.0005F, false}, {0.002F, true}, {-0.002F, true},
                                          {0.0F, false}, {-0.0005F, false}})
    {
        const AnimationCurve flag = MakeCurve({Key(0, value), Key(1, value)});
        const AnimationCurve number = MakeCurve({Key(0, value * 10), Key(1, value * 10)});
        clip.SetCurve("", CLASS_BlendProbe, PPtr<Object>(), "m_Flag", &flag);
        clip.SetCurve("", CLASS_BlendProbe, PPtr<Object>(), "m_Value", &number);
        probe.m_Flag = !expected;
        probe.awakenings = 0;
        animation.Sample();
        EXPECT_EQ(probe.m_Flag, expected) << value;
        EXPECT_FLOAT_EQ(probe.m_Value, value * 10) << value;
        EXPECT_EQ(probe.awakenings, 1) << value;
    }
}

TEST_F(AnimationBlendingTest, ThirtyThreeContributingStatesTakeTheSlowPathAndUntouchedTargetsKeepTheirValues)
{
    Talmar::GameObject& root = MakeObject("Root");
    Talmar::GameObject& leg = MakeObject("Leg", &root);
    Animation& animation = AddAnimation(root);
    float sum = 0.0F;
    for (int i = 0; i < 33; ++i)
    {
        AnimationClip& clip = MakeClip("s" + std::to_string(100 + i));
        HoldPositionX(clip, "", (float)i);
        sum += (float)i;
        animation.AddClip(clip);
    }
    AnimationClip& legs = MakeClip("legs");
    HoldPositionX(legs, "Leg", 7.0F);
    animation.AddClip(legs); // bound, but its state never plays
    for (int i = 0; i < 33; ++i)
        Enable(animation, "s" + std::to_string(100 + i), 1.0F);
    TransformOf(leg).SetLocalPosition(Vector3f(-3.0F, 0, 0));
    animation.Sample();
    EXPECT_FALSE(animation.CollectContributingStates());
    EXPECT_NEAR(PositionX(root), sum / 33.0F, 1e-4F);
    EXPECT_EQ(PositionX(leg), -3.0F);

    // Fewer, and the masked path gives the mean. (With exactly 32 the walk still gives up when a
    // state follows the 32nd, whether it contributes or not.)
    animation.GetState("s132")->SetEnabled(false);
    animation.GetState("s131")->SetEnabled(false);
    animation.Sample();
    EXPECT_TRUE(animation.CollectContributingStates());
    EXPECT_NEAR(PositionX(root), (sum - 32.0F - 31.0F) / 31.0F, 1e-4F);
    EXPECT_EQ(PositionX(leg), -3.0F);
}

TEST_F(AnimationBlendingTest, AdditiveWeightsAreClampedToOneAndTinyOnesIgnored)
{
    Talmar::GameObject& root = MakeObject("Root");
    Animation& animation = AddAnimation(root);
    AnimationClip& base = MakeClip("base");
    AnimationClip& lean = MakeClip("lean");
    HoldPositionX(base, "", 1.0F);
    RampPositionX(lean, "", 0.0F, 2.0F); // offset from its first key: 2 at time 1
    animation.AddClip(base);
    animation.AddClip(lean);
    Enable(animation, "base", 1.0F);
    Enable(animation, "lean", 2.0F);
    animation.GetState("lean")->SetBlendMode(AnimationState::kAdditive);
    animation.GetState("lean")->SetTime(1.0);
    animation.Sample();
    EXPECT_NEAR(PositionX(root), 3.0F, 1e-5F);

    animation.GetState("lean")->SetWeight(0.5F);
    animation.Sample();
    EXPECT_NEAR(PositionX(root), 2.0F, 1e-5F);

    animation.GetState("lean")->SetWeight(0.00005F);
    animation.Sample();
    EXPECT_NEAR(PositionX(root), 1.0F, 1e-5F);
}

TEST_F(AnimationBlendingTest, ADestroyedTargetDropsTheBindingsAndTheNextSampleBindsWithoutIt)
{
    Talmar::GameObject& root = MakeObject("Root");
    Talmar::GameObject& arm = MakeObject("Arm", &root);
    Animation& animation = AddAnimation(root);
    AnimationClip& clip = MakeClip("reach");
    HoldPositionX(clip, "", 2.0F);
    HoldPositionX(clip, "Arm", 3.0F);
    animation.AddClip(clip);
    Enable(animation, "reach", 1.0F);
    animation.Sample();
    EXPECT_EQ(animation.GetBoundTargets().size(), 2u);
    DestroyObjectImmediate(&arm);
    EXPECT_TRUE(animation.GetBoundTargets().empty());
    animation.Sample();
    EXPECT_EQ(animation.GetBoundTargets().size(), 1u);
    EXPECT_NEAR(PositionX(root), 2.0F, 1e-6F);
}

TEST_F(AnimationBlendingTest, SampleAnimationWritesOneClipAtAWrappedTimeWithoutAComponent)
{
    Talmar::GameObject& root = MakeObject("Root");
    BlendProbe& probe = Add<BlendProbe>(root);
    AnimationClip& clip = MakeClip("pose");
    RampPositionX(clip, "", 0.0F, 4.0F);
    const AnimationCurve value = MakeCurve({Key(0, 1), Key(1, 1)});
    const AnimationCurve single = MakeCurve({Key(0, 5)});
    clip.SetCurve("", CLASS_BlendProbe, PPtr<Object>(), "m_Value", &value);
    clip.SetCurve("Missing", CLASS_Transform, PPtr<Object>(), "localPosition.y", &single);
    SampleAnimation(root, clip, 1.25F, AnimationState::kWrapLoop);
    EXPECT_NEAR(PositionX(root), 1.0F, 1e-5F);
    EXPECT_EQ(probe.m_Value, 1.0F);
    SampleAnimation(root, clip, 1.25F, AnimationState::kWrapOnce);
    EXPECT_NEAR(PositionX(root), 4.0F, 1e-5F);
}
