// Keyframe curves: evaluation with its caches and wrap modes, the step rule, key editing,
// smoothing, cropping, merging, rotation continuity and the stored form.
#include "Tests/Runtime/Animation/AnimationTestSupport.h"

#include "Runtime/Serialize/TypeTree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace
{
// As a slope it marks a step between two keys; as a time it serves as an extreme input.
const float kInf = std::numeric_limits<float>::infinity();

// Two keys from (0, 0) to (1, 1). With the default clamp modes it also supplies reference values
// for the folding tests.
AnimationCurve UnitRamp(int pre = kCurveInfinityClamp, int post = kCurveInfinityClamp)
{
    return MakeCurve({Key(0, 0), Key(1, 1)}, pre, post);
}

// The time is folded into the key range first: 1.25 becomes 0.25 when repeating and 2 - 1.25 =
// 0.75 in ping-pong. The expected values come from a clamped ramp at the folded time, so the test
// depends on the fold and not on the curve's shape between the keys.
TEST(AnimationCurve, UnitRampEvaluatesThroughEachInfinityMode)
{
    struct Case
    {
        const char* name;
        int post;
        float t;
        float expected;
    } cases[] = {
        {"middle", kCurveInfinityClamp, 0.5F, 0.5F},
        {"clamp at the last key", kCurveInfinityClamp, 1.0F, 1.0F},
        {"clamp after the end", kCurveInfinityClamp, 7.0F, 1.0F},
        {"repeat at the last key folds to the first", kCurveInfinityRepeat, 1.0F, 0.0F},
        {"repeat after the end", kCurveInfinityRepeat, 1.25F, UnitRamp().Evaluate(0.25F)},
        {"ping-pong after the end", kCurveInfinityPingPong, 1.25F, UnitRamp().Evaluate(0.75F)},
        {"unknown mode takes the repeat fold", 7, 1.25F, UnitRamp().Evaluate(0.25F)},
    };
    for (const Case& c : cases)
    {
        AnimationCurve curve = UnitRamp(kCurveInfinityClamp, c.post);
        EXPECT_NEAR(curve.Evaluate(c.t), c.expected, 1e-6F) << c.name;
        // A second evaluation (a cache hit where the mode caches) gives the same value.
        EXPECT_NEAR(curve.Evaluate(c.t), c.expected, 1e-6F) << c.name << " (again)";
    }
}

TEST(AnimationCurve, PreInfinityModesApplyBeforeTheFirstKey)
{
    AnimationCurve clamp = UnitRamp(kCurveInfinityClamp);
    EXPECT_EQ(clamp.Evaluate(-3.0F), 0.0F);
    AnimationCurve repeat = UnitRamp(kCurveInfinityRepeat);
    // Before the first key, repeating adds the span: -0.75 + 1 = 0.25. Ping-pong mirrors at the
    // key instead, so below -0.25 becomes 0.25.
    EXPECT_NEAR(repeat.Evaluate(-0.75F), UnitRamp().Evaluate(0.25F), 1e-6F);
    AnimationCurve pingPong = UnitRamp(kCurveInfinityPingPong);
    EXPECT_NEAR(pingPong.Evaluate(-0.25F), UnitRamp().Evaluate(0.25F), 1e-6F);
}

TEST(AnimationCurve, CachedSamplesMatchFreshOnes)
{
    // A walk across segments, the ends and the wrapped region: each sample of one curve (caches
    // warm) equals the same sample of a fresh copy (caches empty).
    for (int post : {kCurveInfinityClamp, kCurveInfinityRepeat, kCurveInfinityPingPong})
    {
        // Unevenly spaced keys with differing slopes make each segment distinct, so a sample taken
        // from the wrong cached segment shows up.
        AnimationCurve walked = MakeCurve({Key(0, 0, 0, 2), Key(0.5F, 1, -1, -1), Key(1.5F, -2, 0, 3), Key(2, 4)},
                                          kCurveInfinityRepeat, post);
        // The step is 1/16, which a float holds exactly. The samples therefore hit the key times
        // 0, 0.5, 1.5 and 2 without drift, and the range covers more than one 2 s span on each
        // side of the keys.
        for (float t = -2.5F; t < 5.0F; t += 0.0625F)
        {
            // The copy is made from a curve that has just been evaluated, so it is reset
            // explicitly to start with empty caches.
            AnimationCurve fresh = walked;
            fresh.ResetCaches();
            // Equal up to the rounding of a wrapped segment's time offset.
            EXPECT_NEAR(walked.Evaluate(t), fresh.Evaluate(t), 1e-5F) << "t=" << t << " post=" << post;
            // Compared exactly, unlike the line above, because holding the ends folds no time and
            // so adds no rounding.
            EXPECT_EQ(walked.EvaluateHoldingEnds(t), fresh.EvaluateHoldingEnds(t)) << "t=" << t;
        }
    }
}

TEST(AnimationCurve, CurvesWithoutKeysGiveZeroAndOneKeyItsValue)
{
    AnimationCurve empty;
    EXPECT_EQ(empty.Evaluate(3.0F), 0.0F);
    EXPECT_EQ(empty.EvaluateHoldingEnds(3.0F), 0.0F);
    AnimationCurveVec3 emptyVector;
    EXPECT_EQ(emptyVector.EvaluateHoldingEnds(1.0F), Vector3f(0, 0, 0));
    AnimationCurveQuat emptyRotation;
    // An empty rotation curve gives all zeros, not the identity (0, 0, 0, 1). The result is no
    // usable rotation, so callers have to check for keys first.
    EXPECT_EQ(emptyRotation.EvaluateHoldingEnds(1.0F), Quaternionf(0, 0, 0, 0));

    for (int mode : {kCurveInfinityPingPong, kCurveInfinityRepeat, kCurveInfinityClamp})
    {
        // The key has slopes of 5 on both sides. Getting 7 before, at and after its time shows
        // that a single key is never extrapolated.
        AnimationCurve single = MakeCurve({Key(2, 7, 5, 5)}, mode, mode);
        for (float t : {-10.0F, 2.0F, 2.5F, 100.0F})
        {
            EXPECT_EQ(single.Evaluate(t), 7.0F) << t;
            EXPECT_EQ(single.EvaluateHoldingEnds(t), 7.0F) << t;
        }
    }
}

TEST(AnimationCurve, EvaluateHoldingEndsIgnoresTheInfinityModes)
{
    // Repeating on both sides makes the two methods differ at the same time: at 1.0 Evaluate folds
    // to the first key and gives 0, while the other gives the last key's 1.
    AnimationCurve curve = UnitRamp(kCurveInfinityRepeat, kCurveInfinityRepeat);
    EXPECT_EQ(curve.EvaluateHoldingEnds(1.0F), 1.0F); // the last key through a one-key segment
    EXPECT_EQ(curve.Evaluate(1.0F), 0.0F);            // repeat folds to the first key
    EXPECT_EQ(curve.EvaluateHoldingEnds(3.0F), 1.0F);
    EXPECT_EQ(curve.EvaluateHoldingEnds(-3.0F), 0.0F);
    EXPECT_FLOAT_EQ(curve.EvaluateHoldingEnds(0.5F), 0.5F);
}

TEST(AnimationCurve, PlusInfinityOutSlopeHoldsTheValueMinusInfinityDoesNot)
{
    AnimationCurve step = MakeCurve({Key(0, 2, 0, kInf), Key(1, 5)});
    EXPECT_EQ(step.Evaluate(0.5F), 2.0F);
    // The value is held right up to the next key and jumps to 5 only there. Just before the end
    // nothing of the next value shows.
    EXPECT_EQ(step.Evaluate(0.999F), 2.0F);
    EXPECT_EQ(step.EvaluateHoldingEnds(0.5F), 2.0F);
    // The uncached path (ping-pong) keeps the step too.
    AnimationCurve pingPong = MakeCurve({Key(0, 2, 0, kInf), Key(1, 5)}, kCurveInfinityPingPong, kCurveInfinityPingPong);
    // 1.5 folds back to 2 - 1.5 = 0.5, which is inside the step segment, so the held value 2 comes
    // out.
    EXPECT_EQ(pingPong.Evaluate(1.5F), 2.0F);
    // An in-slope of +infinity on the right key is a step as well.
    AnimationCurve rightStep = MakeCurve({Key(0, 2), Key(1, 5, kInf, 0)});
    EXPECT_EQ(rightStep.Evaluate(0.5F), 2.0F);

    AnimationCurve steep = MakeCurve({Key(0, 2, 0, -kInf), Key(1, 5)});
    // Asks only that the value is not held. An infinite slope taken through the arithmetic need
    // not give a finite number, so no particular result is expected.
    EXPECT_FALSE(steep.Evaluate(0.5F) == 2.0F);
}

TEST(AnimationCurve, StepsActPerComponentForVectorsAndWhollyForRotations)
{
    AnimationCurveVec3 vector;
    AnimationCurveVec3::Key a(0, Vector3f(0, 0, 0)), b(1, Vector3f(1, 1, 1));
    // Only x has the infinite slope. It holds its 0, while y and z move on to 0.5 halfway through
    // the segment.
    a.outSlope = Vector3f(kInf, 0, 0);
    vector.AddKey(a);
    vector.AddKey(b);
    const Vector3f v = vector.EvaluateHoldingEnds(0.5F);
    EXPECT_EQ(v.x, 0.0F);
    EXPECT_FLOAT_EQ(v.y, 0.5F);
    EXPECT_FLOAT_EQ(v.z, 0.5F);

    AnimationCurveQuat rotation;
    AnimationCurveQuat::Key p(0, Quaternionf(0, 0, 0, 1)), q(1, Quaternionf(1, 0, 0, 0));
    // One infinite component holds all four. Holding z alone while the others blended would mix
    // parts of two rotations into one that belongs to neither key.
    p.outSlope = Quaternionf(0, 0, kInf, 0);
    rotation.AddKey(p);
    rotation.AddKey(q);
    EXPECT_EQ(rotation.EvaluateHoldingEnds(0.5F), Quaternionf(0, 0, 0, 1));
}

TEST(AnimationCurve, KeysAtOneTimeActAsAJump)
{
    AnimationCurve jump = MakeCurve({Key(0, 0), Key(1, 1), Key(1, 5), Key(2, 5)});
    EXPECT_LT(jump.Evaluate(0.9F), 1.0F);
    // Between the second key at time 1 and the key at 2 both values are 5, so nothing of the
    // earlier value 1 may leak past the jump.
    EXPECT_EQ(jump.Evaluate(1.5F), 5.0F);
    // Exactly at the shared time either key is a valid answer, so both values are accepted and
    // callers should not count on one.
    const float at = AnimationCurve(jump).Evaluate(1.0F);
    EXPECT_TRUE(at == 1.0F || at == 5.0F) << at;
}

TEST(AnimationCurve, WrapModesMapToStoredModesAndBack)
{
    struct Case
    {
        int set;
        int stored;
        int readBack;
    } cases[] = {{1, 2, 8}, {8, 2, 8}, {0, 2, 8}, {2, 1, 2}, {4, 0, 4}, {3, 2, 8}};
    // Storing loses detail: the wrap modes 0, 1, 3 and 8 all become stored mode 2, which reads
    // back as 8. Only 2 (stored as 1), 4 (stored as 0) and 8 itself survive the round trip.
    for (const Case& c : cases)
    {
        AnimationCurve curve;
        curve.SetPreWrapMode(c.set);
        curve.SetPostWrapMode(c.set);
        EXPECT_EQ(curve.GetPreInfinity(), c.stored) << c.set;
        EXPECT_EQ(curve.GetPreWrapMode(), c.readBack) << c.set;
        EXPECT_EQ(curve.GetPostWrapMode(), c.readBack) << c.set;
    }
}

TEST(AnimationCurve, WrapFormulas)
{
    // Repeating takes off whole lengths, 2.5 - 2 = 0.5, and a negative time is brought up into the
    // range, -0.25 + 1 = 0.75.
    EXPECT_FLOAT_EQ(WrapRepeat(2.5F, 1.0F), 0.5F);
    EXPECT_FLOAT_EQ(WrapRepeat(-0.25F, 1.0F), 0.75F);
    // Ping-pong has a period of twice the length: 1.25 is on the way back at 2 - 1.25 = 0.75, and
    // 2.25 is 0.25 into the next period. Negative times mirror at 0.
    EXPECT_FLOAT_EQ(WrapPingPong(1.25F, 1.0F), 0.75F);
    EXPECT_FLOAT_EQ(WrapPingPong(2.25F, 1.0F), 0.25F);
    EXPECT_FLOAT_EQ(WrapPingPong(-0.25F, 1.0F), 0.25F);
}

TEST(AnimationCurve, AddKeyKeepsTimeOrderAndRefusesAnExistingTime)
{
    AnimationCurve curve;
    // The result is the index at which the key ends up, so the second call also gives 0 as it goes
    // in front. A time already present gives -1 and leaves the old key with its value 1.
    EXPECT_EQ(curve.AddKey(Key(1, 1)), 0);
    EXPECT_EQ(curve.AddKey(Key(0, 0)), 0);
    EXPECT_EQ(curve.AddKey(Key(2, 2)), 2);
    EXPECT_EQ(curve.AddKey(Key(1, 9)), -1);
    ASSERT_EQ(curve.GetKeyCount(), 3);
    EXPECT_EQ(curve.GetKey(1).value, 1.0F);
    // An edit empties the caches: a sample cached before the edit is not reused.
    EXPECT_FLOAT_EQ(curve.Evaluate(1.5F), 1.5F);
    // Without the key at 2 the last key is (1, 1), and 1.5 clamps to 1. A segment left in the
    // cache would still give 1.5.
    curve.RemoveKey(2);
    EXPECT_EQ(curve.Evaluate(1.5F), 1.0F);
}

TEST(AnimationCurve, MoveKeyKeepsTheOldTimeNearANeighbourAndDropsAKeyOnAnEnd)
{
    struct Case
    {
        const char* name;
        float newTime;
        int expectedIndex;
        int expectedCount;
        float movedTime; // time of the key at expectedIndex
    } cases[] = {
        {"into a free place", 2.5F, 2, 4, 2.5F},
        {"within 0.00001 of a neighbour", 2.000005F, 1, 4, 1.0F},
        {"onto the first remaining key", 0.0F, -1, 3, 0.0F},
        {"onto the last remaining key", 3.0F, -1, 3, 0.0F},
        {"after the last key", 4.0F, 3, 4, 4.0F},
    };
    for (const Case& c : cases)
    {
        AnimationCurve curve = MakeCurve({Key(0, 0), Key(1, 1), Key(2, 2), Key(3, 3)});
        // The key at 1 is taken out and put back among 0, 2 and 3. At 2.5 it lands at index 2. At
        // 2.000005 it is too near the key at 2, so it keeps time 1 but still takes the value 7.
        // Exactly on 0 or 3 it is not put back: the result is -1 and three keys remain.
        EXPECT_EQ(curve.MoveKey(1, Key(c.newTime, 7)), c.expectedIndex) << c.name;
        EXPECT_EQ(curve.GetKeyCount(), c.expectedCount) << c.name;
        // After -1 there is no key to look at, so movedTime has no meaning in those rows.
        if (c.expectedIndex >= 0)
        {
            EXPECT_EQ(curve.GetKey(c.expectedIndex).time, c.movedTime) << c.name;
            EXPECT_EQ(curve.GetKey(c.expectedIndex).value, 7.0F) << c.name;
        }
    }
}

TEST(AnimationCurve, AddKeySimpleSmoothsTheNewKeyAndItsNeighbours)
{
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKeySimple(0, 0), 0);
    EXPECT_EQ(curve.GetKey(0).inSlope, 0.0F);
    // The slope between the keys is 4 / 2 = 2. An end key has one neighbour only and takes that
    // slope on both sides, and the first key, whose slope was 0 while it was alone, is smoothed
    // again.
    EXPECT_EQ(curve.AddKeySimple(2, 4), 1);
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_FLOAT_EQ(curve.GetKey(i).inSlope, 2.0F) << i;
        EXPECT_FLOAT_EQ(curve.GetKey(i).outSlope, 2.0F) << i;
    }
    // The time 2 is taken, so this is refused just as AddKey refuses it.
    EXPECT_EQ(curve.AddKeySimple(2, 1), -1);
}

TEST(AnimationCurve, SmoothTangentsWeighsTheTwoSides)
{
    // Incoming slope 1, outgoing slope 3 around the middle key.
    struct Case
    {
        float weight;
        float slope;
    } cases[] = {{1.0F, 1.0F}, {-1.0F, 3.0F}, {0.0F, 2.0F}};
    for (const Case& c : cases)
    {
        AnimationCurve curve = MakeCurve({Key(0, 0), Key(1, 1), Key(2, 4)});
        // The two sides have slopes (1 - 0) / 1 = 1 and (4 - 1) / 1 = 3. Weight 1 takes the
        // incoming one, -1 the outgoing one and 0 their mean, 2. Both tangents of the key get the
        // same slope.
        curve.SmoothTangents(1, c.weight);
        EXPECT_FLOAT_EQ(curve.GetKey(1).inSlope, c.slope) << c.weight;
        EXPECT_FLOAT_EQ(curve.GetKey(1).outSlope, c.slope) << c.weight;
    }
}

TEST(AnimationCurve, EndKeysOnOneTimeSmoothToZeroNotInfinity)
{
    // With all keys at one time the slope would divide by zero, as in 5 / 0. The resulting
    // infinity would then be read as a step, so the slope must be 0.
    AnimationCurve curve = MakeCurve({Key(1, 0), Key(1, 5), Key(1, 6)});
    curve.SmoothTangents(0, 0.0F);
    curve.SmoothTangents(2, 0.0F);
    EXPECT_EQ(curve.GetKey(0).outSlope, 0.0F);
    EXPECT_EQ(curve.GetKey(2).inSlope, 0.0F);
    AnimationCurveQuat rotation;
    AnimationCurveQuat::Key both[] = {{0, Quaternionf(0, 0, 0, 1)}, {0, Quaternionf(1, 0, 0, 0)}};
    rotation.Assign(both, both + 2);
    rotation.SmoothTangents(1, 0.0F);
    EXPECT_EQ(rotation.GetKey(1).inSlope, Quaternionf(0, 0, 0, 0));
}

TEST(AnimationCurve, KeyAtTimeLiesOnTheSegment)
{
    const Keyframe left = Key(0, 0, 1, 1), right = Key(2, 2, 1, 1);
    // The segment is the straight line where value equals time, so at 0.5 the new key must have
    // value 0.5 and slope 1 on both sides, leaving the curve's shape as it was.
    const Keyframe middle = AnimationCurve::KeyAtTime(left, right, 0.5F);
    EXPECT_FLOAT_EQ(middle.time, 0.5F);
    EXPECT_FLOAT_EQ(middle.value, 0.5F);
    EXPECT_FLOAT_EQ(middle.inSlope, 1.0F);
    EXPECT_FLOAT_EQ(middle.outSlope, 1.0F);
    // 3.0 lies past the right key at 2, so its value is held and the slope is 0, as on a clamped
    // curve.
    const Keyframe outside = AnimationCurve::KeyAtTime(left, right, 3.0F);
    EXPECT_EQ(outside.value, 2.0F);
    EXPECT_EQ(outside.inSlope, 0.0F);
    // A key placed inside a step must itself hold: it takes the left value 3 and passes on the
    // infinite out-slope, or the rest of the segment would start to blend.
    const Keyframe step = AnimationCurve::KeyAtTime(Key(0, 3, 0, kInf), right, 1.0F);
    EXPECT_EQ(step.value, 3.0F);
    EXPECT_EQ(step.outSlope, kInf);
}

TEST(AnimationCurve, CropToFramesKeepsAndInterpolatesTheEnds)
{
    AnimationCurve whole = MakeCurve({Key(0, 0, 1, 1), Key(1, 1, 1, 1)});
    // Frames 10 to 20 at 30 per second are 1/3 s to 2/3 s. On a line where value equals time, the
    // new end keys take those values, and the times are moved so that the first key is at 0.
    ASSERT_TRUE(whole.CropToFrames(10, 20, 30.0F));
    ASSERT_EQ(whole.GetKeyCount(), 2);
    EXPECT_NEAR(whole.GetKey(0).time, 0.0F, 1e-6F);
    EXPECT_NEAR(whole.GetKey(1).time, 1.0F / 3.0F, 1e-6F);
    EXPECT_NEAR(whole.GetKey(0).value, 1.0F / 3.0F, 1e-6F);
    EXPECT_NEAR(whole.GetKey(1).value, 2.0F / 3.0F, 1e-6F);

    AnimationCurve later = MakeCurve({Key(0.5F, 5), Key(1, 6)});
    // The first key, at 0.5 s or frame 15, is inside the range. No key is made up before it; it
    // only moves to 0.5 - 1/3 = 1/6. The end at frame 20 is interpolated and lands at 1/3.
    ASSERT_TRUE(later.CropToFrames(10, 20, 30.0F));
    ASSERT_EQ(later.GetKeyCount(), 2);
    EXPECT_NEAR(later.GetKey(0).time, 1.0F / 6.0F, 1e-6F);
    EXPECT_EQ(later.GetKey(0).value, 5.0F); // the stored key, moved
    EXPECT_NEAR(later.GetKey(1).time, 1.0F / 3.0F, 1e-6F);

    AnimationCurve single = MakeCurve({Key(0.5F, 5)});
    // The only key is at frame 15, inside the range, yet one key is too few to crop. A failed crop
    // also empties the curve, so a caller that still needs the keys has to copy them first.
    EXPECT_FALSE(single.CropToFrames(10, 20, 30.0F));
    EXPECT_EQ(single.GetKeyCount(), 0);
    AnimationCurve collapsed = MakeCurve({Key(0, 0), Key(1, 1)});
    EXPECT_FALSE(collapsed.CropToFrames(40, 50, 30.0F)); // both ends clamp to frame 30
    EXPECT_EQ(collapsed.GetKeyCount(), 0);
}

TEST(AnimationCurve, AddLoopKeyClosesTheLoopWithTheFirstValue)
{
    AnimationCurve curve = MakeCurve({Key(0, 1, 0, 0), Key(0.5F, 3)});
    // Frame 60 at 60 frames per second is 1.0 s, after the last key. The added key repeats the
    // first value, 1, so the end meets the start.
    curve.AddLoopKey(60, 60.0F);
    ASSERT_EQ(curve.GetKeyCount(), 3);
    EXPECT_EQ(curve.GetKey(2).time, 1.0F);
    EXPECT_EQ(curve.GetKey(2).value, 1.0F);
    // Smoothed across the loop: the first key's neighbours are the keys at 0.5 (before the last)
    // and 0.5 (the second), taken at their own times.
    EXPECT_FLOAT_EQ(curve.GetKey(0).outSlope, 0.5F * ((1 - 3) / (0 - 0.5F)) + 0.5F * ((3 - 1) / 0.5F));
    // Worked out, each quotient for the first key is 4, giving a slope of 0.5 * 4 + 0.5 * 4 = 4.
    // Here each is -4, so the slope is -4.
    EXPECT_FLOAT_EQ(curve.GetKey(2).inSlope, 0.5F * ((1 - 3) / 0.5F) + 0.5F * ((3 - 1) / (0.5F - 1.0F)));

    AnimationCurve one = MakeCurve({Key(0, 1)});
    // With a single key there is nothing to loop, so the curve is left as it is.
    one.AddLoopKey(60, 60.0F);
    EXPECT_EQ(one.GetKeyCount(), 1);
}

TEST(AnimationCurve, MergeComponentCurveBuildsVectorKeysFromEachComponent)
{
    AnimationCurveVec3 position;
    AnimationCurve y = MakeCurve({Key(0, 1, 2, 2), Key(1, 3, 2, 2)}, kCurveInfinityRepeat, kCurveInfinityPingPong);
    // The vector curve starts without keys and takes its key times from y. Components that have
    // not been merged yet are 0 in values and slopes.
    MergeComponentCurve(y, 1, position);
    ASSERT_EQ(position.GetKeyCount(), 2);
    EXPECT_EQ(position.GetKey(1).value, Vector3f(0, 3, 0));
    EXPECT_EQ(position.GetKey(1).inSlope, Vector3f(0, 2, 0));
    EXPECT_EQ(position.GetPreInfinity(), kCurveInfinityClamp); // only component 0 brings the modes

    AnimationCurve x = MakeCurve({Key(0.5F, 10), Key(2, 20)}, kCurveInfinityRepeat, kCurveInfinityPingPong);
    // The result has a key at each time found in either curve: 0 and 1 from y, 0.5 and 2 from x.
    // Where one side has no key of its own, its value at that time is filled in.
    MergeComponentCurve(x, 0, position);
    EXPECT_EQ(position.GetPreInfinity(), kCurveInfinityRepeat);
    EXPECT_EQ(position.GetPostInfinity(), kCurveInfinityPingPong);
    ASSERT_EQ(position.GetKeyCount(), 4); // 0, 0.5, 1, 2
    const float times[] = {0, 0.5F, 1, 2};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(position.GetKey(i).time, times[i]) << i;
    EXPECT_EQ(position.GetKey(0).value.x, 10.0F);             // before x's keys: its first value
    EXPECT_EQ(position.GetKey(3).value.x, 20.0F);             // x's own key
    EXPECT_FLOAT_EQ(position.GetKey(1).value.y, y.Evaluate(0.5F)); // y interpolated at x's key time
    // y itself is ping-pong after its end and would fold 2 back to 0, giving 1. The merge holds
    // the ends instead, so the last value 3 is used.
    EXPECT_EQ(position.GetKey(3).value.y, 3.0F);                   // after y's keys: its last value
}

TEST(AnimationCurve, QuaternionContinuityFlipsKeysIntoOneHemisphere)
{
    AnimationCurveQuat rotation;
    AnimationCurveQuat::Key keys[] = {{0, Quaternionf(0, 0, 0, 1)}, {1, Quaternionf(0, 0, 0, -1)}, {2, Quaternionf(0, 0, 0.1F, -0.99F)}};
    rotation.Assign(keys, keys + 3);
    // A quaternion and its negation are the same rotation, but blending between opposite signs
    // takes the long way round. The first key's product with the last is -0.99, so it is negated;
    // the next two then have positive products with their predecessors and stay.
    MakeQuaternionsContinuous(rotation);
    // The first key is compared with the last one: it flips, and the others follow it.
    EXPECT_EQ(rotation.GetKey(0).value, Quaternionf(0, 0, 0, -1));
    EXPECT_EQ(rotation.GetKey(1).value, Quaternionf(0, 0, 0, -1));
    EXPECT_EQ(rotation.GetKey(2).value.w, -0.99F);

    AnimationCurveQuat loop;
    AnimationCurveQuat::Key two[] = {{0, Quaternionf(0, 0, 0, 1)}, {1, Quaternionf(0, 0, 0, -1)}};
    loop.Assign(two, two + 2);
    // Changes the last key only. Its product with the key before is -1, so it is negated, while
    // the first key keeps its sign.
    MakeLastQuaternionContinuous(loop);
    EXPECT_EQ(loop.GetKey(1).value, Quaternionf(0, 0, 0, 1));
}

TEST(AnimationCurve, KeysOutOfOrderOrNotNumbersEvaluateWithoutFault)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Unsorted times and a time that is not a number break the order a key search relies on. No
    // values are checked: the test passes if each call returns.
    AnimationCurve odd = MakeCurve({Key(2, 0), Key(0.5F, 1), Key(nan, 2), Key(1, 3)}, kCurveInfinityRepeat,
                                   kCurveInfinityPingPong);
    for (float t : {-5.0F, 0.0F, 0.75F, 1.0F, 1.5F, 3.0F, nan, kInf, -kInf})
    {
        odd.Evaluate(t);
        odd.EvaluateHoldingEnds(t);
    }
    odd.CropToFrames(0, 100, 30.0F);
    // The span is about 0.0000001 s, so folding a time near 1000 crosses some ten billion spans.
    // That is too many for a 32-bit count or for subtracting them one by one.
    AnimationCurve tiny = MakeCurve({Key(0.1F, 0), Key(0.1000001F, 1)}, kCurveInfinityRepeat, kCurveInfinityRepeat);
    for (float t = -1000.0F; t < 1000.0F; t += 0.37F)
        tiny.Evaluate(t);
}

TEST(AnimationCurve, StoredFormNamesKeysAndSizes)
{
    AnimationCurveQuat rotation;
    TypeTree root;
    TypeTreeTransfer describe(root);
    // The curve has no keys at this point, yet the tree must still describe the key's layout,
    // since it reports types and not contents.
    describe.Transfer(rotation, "curve");
    const TypeTree& node = root.m_Children.at(0);
    // The quaternion curve goes by the same type name as other curves. Only the type of the value
    // inside a key, checked below, tells them apart.
    EXPECT_EQ(node.m_Type, "AnimationCurve");
    EXPECT_EQ(node.m_Version, 2);
    ASSERT_EQ(node.m_Children.size(), 3u) << TypeTreeToString(root);
    EXPECT_EQ(node.m_Children[0].m_Name, "m_Curve");
    EXPECT_EQ(node.m_Children[1].m_Name, "m_PreInfinity");
    EXPECT_EQ(node.m_Children[2].m_Name, "m_PostInfinity");
    const TypeTree* key = FindTypeTreeNodeByPath(root, "curve.m_Curve.Array.data");
    ASSERT_NE(key, nullptr) << TypeTreeToString(root);
    EXPECT_EQ(key->m_Type, "Keyframe");
    const char* names[] = {"time", "value", "inSlope", "outSlope"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(key->m_Children.at((size_t)i).m_Name, names[i]);
    EXPECT_EQ(key->m_Children[1].m_Type, "Quaternionf");
    // Masked, so only this bit is required and other flags may be set beside it.
    EXPECT_EQ(key->m_Children[1].m_MetaFlag & 0x2000, 0x2000);

    // Key sizes in the stream: count, keys, then the two modes.
    AnimationCurve floats = MakeCurve({Key(0, 1), Key(1, 2)});
    // A float key is time, value and two slopes, 4 * 4 = 16 bytes. The count takes 4 and the two
    // modes 8, so two keys make 4 + 32 + 8 = 44.
    EXPECT_EQ(WriteRecord(floats).size(), 4u + 2 * 16 + 8);
    AnimationCurveVec3 vectors;
    vectors.AddKey(AnimationCurveVec3::Key(0, Vector3f(1, 2, 3)));
    // A vector key has a 4-byte time and three vectors of 12 bytes, 40 in all. A quaternion key
    // has three values of 16 bytes, giving 52.
    EXPECT_EQ(WriteRecord(vectors).size(), 4u + 40 + 8);
    rotation.AddKey(AnimationCurveQuat::Key(0, Quaternionf(0, 0, 0, 1)));
    EXPECT_EQ(WriteRecord(rotation).size(), 4u + 52 + 8);
}

TEST(AnimationCurve, ReadingReplacesKeysAndEmptiesTheCaches)
{
    // The stored keys have the same times as the ramp that is overwritten, so a cached segment
    // left over from it would still cover 0.5.
    AnimationCurve stored = MakeCurve({Key(0, 10), Key(1, 20)}, kCurveInfinityRepeat, kCurveInfinityPingPong);
    const std::vector<UInt8> bytes = WriteRecord(stored);
    AnimationCurve curve = UnitRamp();
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5F), 0.5F); // fills the cache
    BinaryReadTransfer reader(bytes.data(), bytes.data() + bytes.size());
    reader.Transfer(curve, "curve");
    ASSERT_FALSE(reader.HasError());
    // Halfway between 10 and 20. A stale cache would give the ramp's 0.5 again.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5F), 15.0F);
    EXPECT_EQ(curve.GetPreInfinity(), kCurveInfinityRepeat);
    EXPECT_EQ(curve.GetPostInfinity(), kCurveInfinityPingPong);
}
} // namespace
