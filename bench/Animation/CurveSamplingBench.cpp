// Curve sampling: 10,000 float curves and 10,000 Vector3f and Quaternionf curves (8 keys each)
// sampled once per frame, at the frame's time (the segment caches hit) and at random times (they
// miss), next to a plain linear interpolation of the same key pairs. Each runs as
// "BM_<value type>/<frame|random>/curve" and ".../lerp"; after the table the program prints each
// time per sample next to its reference and their ratio.
#include "bench/Support/ReferenceReporter.h"

#include "Runtime/Animation/Curves/AnimationCurve.h"

#include <string>
#include <vector>

namespace
{
// Compares evaluating many curves with interpolating the same key values directly. CurveSet builds
// the curves and a flat copy of their key values once per value type, SampleTimes supplies the
// times, and BM_Sample runs either side over all curves in each iteration. Keys sit on whole
// seconds and the sample times stay below the last one; the reference depends on both to index its
// values without a search. The captured benchmark names are what main uses to pair each curve run
// with its reference.
const int kCurveCount = 10000;
const int kKeyCount = 8; // at 0, 1, ... 7 s
const float kFrameTime = 1.0F / 60.0F;

// An xorshift generator with a fixed seed: every instance yields the same sequence, so each run
// works on the same curves and times. The state must not be zero, because the shifts and exclusive
// ors would then yield zero for ever.
struct Random
{
    unsigned state = 0x9E3779B9u;
    float Next(float low, float high)
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Dropping the low 8 bits leaves 24, which a float holds exactly, and 16777216 is 2 to the
        // 24th, so the fraction lies from 0 to just under 1. A shifted state of 8388608 gives 0.5,
        // which is 0 in the range -1 to 1.
        return low + (high - low) * (float)(state >> 8) / 16777216.0F;
    }
};

// Components are drawn independently, so a quaternion made here is not of unit length.
template <class T> T RandomValue(Random& random)
{
    T v = CurveZero<T>();
    for (int c = 0; c < CurveComponents<T>::kCount; ++c)
        CurveComponents<T>::Of(v)[c] = random.Next(-1.0F, 1.0F);
    return v;
}

// The curves and, for the reference, their key values side by side.
template <class T> struct CurveSet
{
    std::vector<AnimationCurveTpl<T>> curves;
    std::vector<T> values; // kKeyCount per curve

    CurveSet()
    {
        Random random;
        curves.resize(kCurveCount);
        values.resize((size_t)kCurveCount * kKeyCount);
        for (int i = 0; i < kCurveCount; ++i)
        {
            std::vector<KeyframeTpl<T>> keys;
            for (int k = 0; k < kKeyCount; ++k)
            {
                KeyframeTpl<T> key((float)k, RandomValue<T>(random));
                // Both slopes of a key are equal but random, so a curve bends between its keys.
                // The reference ignores slopes, which is why the two sides compare in cost and not
                // in result.
                key.inSlope = key.outSlope = RandomValue<T>(random);
                keys.push_back(key);
                values[(size_t)i * kKeyCount + k] = key.value;
            }
            curves[i].Assign(keys.data(), keys.data() + keys.size());
        }
    }
};

// One set per value type, built on the first call and kept. The benchmark fetches it before its
// timed loop, so construction is not measured.
template <class T> CurveSet<T>& Curves()
{
    static CurveSet<T> set;
    return set;
}

// Sample times: every curve at the frame's time, or each at its own time drawn anew per frame.
struct SampleTimes
{
    bool random;
    std::vector<float> table;
    float frameTime = 0.0F;
    size_t offset = 0;

    explicit SampleTimes(bool randomTimes) : random(randomTimes)
    {
        Random r;
        table.resize(kCurveCount + 1);
        // Times end below 6.999, so the segment is at most 6 and its right-hand key, index 7,
        // still exists.
        for (float& t : table)
            t = r.Next(0.0F, (float)(kKeyCount - 1) - 0.001F);
    }
    void NextFrame()
    {
        frameTime += kFrameTime;
        // Going back to 0 on reaching 7 s keeps the shared time inside the keys, under the same
        // limit as the random table.
        if (frameTime >= (float)(kKeyCount - 1))
            frameTime = 0.0F;
        // The table has 10,001 entries and shares no factor with 7919, so the offset visits every
        // entry before it repeats. Each curve thus gets a different time from frame to frame
        // without a random draw in the timed loop.
        offset = (offset + 7919) % table.size();
    }
    float At(int i) const { return random ? table[((size_t)i + offset) % table.size()] : frameTime; }
};

// Interpolates component by component; quaternions are not normalized afterwards.
template <class T> T Lerp(const T& a, const T& b, float u)
{
    T out;
    for (int c = 0; c < CurveComponents<T>::kCount; ++c)
        CurveComponents<T>::Of(out)[c] =
            CurveComponents<T>::Of(a)[c] + (CurveComponents<T>::Of(b)[c] - CurveComponents<T>::Of(a)[c]) * u;
    return out;
}

template <class T> float FirstComponent(const T& v) { return CurveComponents<T>::Of(v)[0]; }

template <class T> void BM_Sample(benchmark::State& state, bool randomTimes, bool kernel)
{
    CurveSet<T>& set = Curves<T>();
    SampleTimes times(randomTimes);
    for (auto _ : state)
    {
        times.NextFrame();
        float sum = 0.0F;
        if (kernel)
        {
            for (int i = 0; i < kCurveCount; ++i)
            {
                // The choice is made at compile time: single-component curves go through Evaluate,
                // the larger types through EvaluateHoldingEnds.
                if constexpr (CurveComponents<T>::kCount == 1)
                    sum += set.curves[i].Evaluate(times.At(i));
                else
                    sum += FirstComponent(set.curves[i].EvaluateHoldingEnds(times.At(i)));
            }
        }
        else
        {
            for (int i = 0; i < kCurveCount; ++i)
            {
                const float t = times.At(i);
                // With keys on whole seconds the integer part of t is the segment. For curve 2 at
                // t = 3.25 the keys are elements 19 and 20 of the flat array, blended with u =
                // 0.25.
                const int segment = (int)t;
                const T* keys = &set.values[(size_t)i * kKeyCount + segment];
                sum += FirstComponent(Lerp(keys[0], keys[1], t - (float)segment));
            }
        }
        // The sum makes every sample count towards a result the compiler has to keep.
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kCurveCount);
}

void BM_Float(benchmark::State& state, bool randomTimes, bool kernel) { BM_Sample<float>(state, randomTimes, kernel); }
void BM_Vector3f(benchmark::State& state, bool randomTimes, bool kernel)
{
    BM_Sample<Vector3f>(state, randomTimes, kernel);
}
void BM_Quaternionf(benchmark::State& state, bool randomTimes, bool kernel)
{
    BM_Sample<Quaternionf>(state, randomTimes, kernel);
}
} // namespace

// The second argument becomes part of the name, here BM_Float/frame/curve. The two flags after it
// are randomTimes and kernel, where a true kernel selects the curves and false the plain
// interpolation.
BENCHMARK_CAPTURE(BM_Float, frame/curve, false, true);
BENCHMARK_CAPTURE(BM_Float, frame/lerp, false, false);
BENCHMARK_CAPTURE(BM_Float, random/curve, true, true);
BENCHMARK_CAPTURE(BM_Float, random/lerp, true, false);
BENCHMARK_CAPTURE(BM_Vector3f, frame/curve, false, true);
BENCHMARK_CAPTURE(BM_Vector3f, frame/lerp, false, false);
BENCHMARK_CAPTURE(BM_Vector3f, random/curve, true, true);
BENCHMARK_CAPTURE(BM_Vector3f, random/lerp, true, false);
BENCHMARK_CAPTURE(BM_Quaternionf, frame/curve, false, true);
BENCHMARK_CAPTURE(BM_Quaternionf, frame/lerp, false, false);
BENCHMARK_CAPTURE(BM_Quaternionf, random/curve, true, true);
BENCHMARK_CAPTURE(BM_Quaternionf, random/lerp, true, false);

int main(int argc, char** argv)
{
    return RunBenchmarksWithReferences(argc, argv, [](ReferenceReporter& reporter) {
        for (const char* type : {"Float", "Vector3f", "Quaternionf"})
            for (const char* times : {"frame", "random"})
            {
                // Has to reproduce the registered names exactly, since the comparison finds its
                // two runs by name.
                const std::string name = std::string("BM_") + type + "/" + times;
                reporter.Compare(std::string(type) + " curves at " +
                                     (std::string(times) == "frame" ? "the frame's time (hits)" : "random times (misses)"),
                                 name + "/curve", name + "/lerp", ReferenceReporter::kPerItem, "sample");
            }
    });
}
