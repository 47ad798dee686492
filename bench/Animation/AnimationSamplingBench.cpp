// The animation component's sampling pass next to a plain loop doing the same interpolation:
// ApplyStates over 60 transforms (a flat hierarchy below one root) animated by two cross-fading
// states, each clip holding a position and a rotation curve per transform, with and without an
// additive state on top (reference: 60 positions and 60 rotations interpolated between two arrays
// of samples and blended by the same two weights).
#include "bench/Support/BenchmarkRun.h"

#include <benchmark/benchmark.h>

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Curves/AnimationCurve.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GameCode/InitializeEngine.h"

#include <string>
#include <vector>

namespace
{
// Times Animation::ApplyStates on a small rig against a hand-written interpolation loop. MakeRig
// builds a root with 60 children and adds three clips from MakeClip, whose curve paths have to
// match the children's names. Sampling fixes the weights once and then, per iteration, only sets
// the state times and applies them; two thin wrappers choose whether the additive state takes
// part. The reference loop uses no animation component and shares only the transform count, the
// frame step and the weights 0.6 and 0.4.
const int kTransformCount = 60;
const float kFrameTime = 1.0F / 60.0F;

// The function-local static runs the initialization on the first call only, so each benchmark can
// call this through MakeRig without starting the engine twice.
void EnsureEngine()
{
    static bool done = [] {
        InitializeEngineNoGraphics();
        return true;
    }();
    (void)done;
}

// Keys lie at 0, 0.5 and 1 s with the middle value halfway: Ramp(0, 0.3) holds 0, 0.15 and 0.3.
// Repeating after the last key lets the curve be read at times beyond one second.
AnimationCurve Ramp(float from, float to)
{
    const Keyframe keys[3] = {Keyframe(0.0F, from), Keyframe(0.5F, (from + to) * 0.5F), Keyframe(1.0F, to)};
    AnimationCurve curve;
    curve.Assign(keys, keys + 3);
    curve.SetPostInfinity(kCurveInfinityRepeat);
    return curve;
}

// A clip moving and turning every child "B<i>" of the root; `phase` makes each clip differ.
AnimationClip* MakeClip(const char* name, float phase)
{
    AnimationClip* clip = CreateObjectFromCode<AnimationClip>();
    clip->SetName(name);
    clip->SetWrapMode(AnimationState::kWrapLoop);
    for (int i = 0; i < kTransformCount; ++i)
    {
        // This path has to equal the child name MakeRig builds with the same expression, because a
        // curve finds its transform by path.
        const std::string path = "B" + std::to_string(i);
        // The x ramp spans i units, so every child moves by a different amount: B10 goes from 0 to
        // 10 with phase 0 and from 0.5 to 10.5 with phase 0.5. The rotation ends at y 0.3 and w
        // 0.95, which is only roughly unit length (about 0.996).
        const AnimationCurve x = Ramp(phase, phase + (float)i), y = Ramp(0, 1), qy = Ramp(0, 0.3F), qw = Ramp(1, 0.95F);
        clip->SetCurve(path, CLASS_Transform, PPtr<Object>(), "localPosition.x", &x);
        clip->SetCurve(path, CLASS_Transform, PPtr<Object>(), "localPosition.y", &y);
        clip->SetCurve(path, CLASS_Transform, PPtr<Object>(), "localRotation.y", &qy);
        clip->SetCurve(path, CLASS_Transform, PPtr<Object>(), "localRotation.w", &qw);
    }
    return clip;
}

struct Rig
{
    Animation* animation = nullptr;
    AnimationState* walk = nullptr;
    AnimationState* run = nullptr;
    AnimationState* lean = nullptr;
};

Rig MakeRig()
{
    // The engine has to be running before the first object is created.
    EnsureEngine();
    Rig rig;
    Talmar::GameObject& root = CreateGameObject("Root", "Transform", nullptr);
    for (int i = 0; i < kTransformCount; ++i)
        CreateGameObject("B" + std::to_string(i), "Transform", nullptr)
            .GetTransformPtr()
            ->SetParent(root.GetTransformPtr(), Transform::kLocalPositionStays);
    std::string error;
    rig.animation = static_cast<Animation*>(AddComponentToGameObject(root, CLASS_Animation, nullptr, &error));
    // Only "run" starts with an r and gets phase 0.5; "walk" and "lean" receive identical curves.
    for (const char* name : {"walk", "run", "lean"})
        rig.animation->AddClip(*MakeClip(name, name[0] == 'r' ? 0.5F : 0.0F));
    rig.walk = rig.animation->GetState("walk");
    rig.run = rig.animation->GetState("run");
    rig.lean = rig.animation->GetState("lean");
    rig.lean->SetBlendMode(AnimationState::kAdditive);
    return rig;
}

// Builds a new rig on every call, before the timed loop, so object creation and clip binding setup
// by MakeRig are not part of the loop.
void Sampling(benchmark::State& bench, bool additive)
{
    Rig rig = MakeRig();
    rig.animation->Play("walk", Animation::kPlayModeSameLayer);
    rig.animation->CrossFade("run", 1e6F, Animation::kPlayModeSameLayer); // a fade that never ends
    // The two weights add up to 1 and are the same pair the reference loop uses; change both
    // places together.
    rig.walk->SetWeight(0.6F);
    rig.run->SetWeight(0.4F);
    // The lean state exists in both variants and is merely switched on or off, so the two runs
    // differ in what is sampled and not in how the rig is built.
    rig.lean->SetEnabled(additive);
    rig.lean->SetWeight(0.5F);
    float t = 0.0F;
    for (auto _ : bench)
    {
        t += kFrameTime;
        // Time is set by hand and grows past 1 s without being wrapped here; the clips' loop mode
        // and the curves' repeat setting deal with that.
        rig.walk->SetTime(t);
        rig.run->SetTime(t);
        rig.lean->SetTime(t);
        rig.animation->ApplyStates();
    }
    benchmark::DoNotOptimize(rig.animation->GetBoundTargets().size());
}

void ApplyStates_TwoCrossFading(benchmark::State& bench) { Sampling(bench, false); }
BENCHMARK(ApplyStates_TwoCrossFading)->Name("ApplyStates60Transforms2States/animation")->Unit(benchmark::kMicrosecond);

void ApplyStates_WithAdditive(benchmark::State& bench) { Sampling(bench, true); }
BENCHMARK(ApplyStates_WithAdditive)->Name("ApplyStates60Transforms2StatesAdditive/animation")->Unit(benchmark::kMicrosecond);

// The same 60 positions and rotations, interpolated between two arrays of samples for each of the
// two states and blended by their weights.
void ApplyStates_Reference(benchmark::State& bench)
{
    // 61 samples per transform enclose 60 intervals, so one second of animation has one interval
    // per frame at 60 frames a second.
    const int samples = 61;
    std::vector<Vector3f> positions[2];
    std::vector<Quaternionf> rotations[2];
    for (int s = 0; s < 2; ++s)
        for (int i = 0; i < kTransformCount * samples; ++i)
        {
            // The samples of transform i occupy the 61 consecutive elements from i * 61 on. State
            // 1 has the same positions as state 0, shifted by one unit along x.
            positions[s].push_back(Vector3f((float)i * 0.01F + (float)s, 0.5F, 0.0F));
            rotations[s].push_back(NormalizeSafe(Quaternionf(0.0F, 0.001F * (float)i, 0.0F, 1.0F)));
        }
    std::vector<Vector3f> outPositions(kTransformCount);
    std::vector<Quaternionf> outRotations(kTransformCount);
    const float weights[2] = {0.6F, 0.4F};
    float t = 0.0F;
    for (auto _ : bench)
    {
        t += kFrameTime;
        // The fractional part of t is scaled to the 60 intervals: t = 1.25 gives f = 15, so k = 15
        // and u = 0. As f stays below 60, k + 1 is at most 60 and never reaches into the next
        // transform's samples.
        const float f = (t - (float)(int)t) * (float)(samples - 1);
        const int k = (int)f;
        const float u = f - (float)k;
        for (int i = 0; i < kTransformCount; ++i)
        {
            Vector3f p = Vector3f::zero;
            Quaternionf q(0, 0, 0, 0);
            for (int s = 0; s < 2; ++s)
            {
                const size_t a = (size_t)(i * samples + k);
                p += (positions[s][a] * (1.0F - u) + positions[s][a + 1] * u) * weights[s];
                Quaternionf r = Lerp(rotations[s][a], rotations[s][a + 1], u);
                // A quaternion and its negative are the same rotation, so r is flipped to the side
                // of the running sum; otherwise the weighted terms could cancel out. For the first
                // state q is still zero, the dot product is 0 and nothing is flipped.
                if (Dot(q, r) < 0.0F)
                    r = -r;
                q += r * weights[s];
            }
            outPositions[(size_t)i] = p;
            // A weighted sum of unit quaternions is generally shorter than 1 and has to be
            // normalized to be a rotation again.
            outRotations[(size_t)i] = NormalizeSafe(q);
        }
        benchmark::DoNotOptimize(outPositions.data());
        benchmark::DoNotOptimize(outRotations.data());
    }
}
BENCHMARK(ApplyStates_Reference)->Name("ApplyStates60Transforms2States/reference")->Unit(benchmark::kMicrosecond);
} // namespace

TALMAR_BENCHMARK_MAIN()
