// CompressedAnimationCurve: packing a rotation curve into its stored form and back.
#include "Runtime/Animation/CompressedAnimationCurve.h"

#include "Runtime/Animation/AnimationClipCurves.h"
#include "Runtime/Serialize/TransferFunctions.h"

#include <vector>

namespace
{
// The bit count of each packed slope, so a curve's slopes fall on at most 64 different levels.
// In-slopes and out-slopes go into one packed vector.
const int kSlopeBits = 6;

// Whole hundredths of a second, truncated; saturated to the unsigned range (not a number gives 0).
UInt32 HundredthsOf(float seconds)
{
    const float hundredths = seconds * 100.0F;
    // Written as a negated test so that not-a-number, which fails every comparison, takes this
    // branch along with zero and negative times.
    if (!(hundredths > 0.0F))
        return 0;
    // As a float the constant rounds to 2^32, so every value that passes fits the conversion
    // below, which would be undefined for larger ones.
    if (hundredths >= 4294967295.0F)
        return 0xFFFFFFFFU;
    return (UInt32)hundredths;
}
} // namespace

template <class TransferFunction> void CompressedAnimationCurve::Transfer(TransferFunction& transfer)
{
    TRANSFER(m_Path);
    TRANSFER(m_Times);
    TRANSFER(m_Values);
    TRANSFER(m_Slopes);
    TRANSFER(m_PreInfinity);
    TRANSFER(m_PostInfinity);
}

INSTANTIATE_TEMPLATE_TRANSFER(CompressedAnimationCurve)

void CompressedAnimationCurve::CompressQuatCurve(const QuaternionCurve& curve)
{
    const AnimationCurveQuat::KeyframeContainer& keys = curve.curve.GetKeys();
    const int n = (int)keys.size();

    // Times: hundredths from min(0, first time), each stored as the step from the previous key.
    float offset = 0.0F;
    // The offset starts at 0, so a curve whose first key is at 0.5 keeps its lead-in. Keys at
    // -0.25, 0 and 0.5 become 0, 25 and 75 hundredths, stored as steps 0, 25 and 50. The offset is
    // not stored.
    for (const AnimationCurveQuat::Key& key : keys)
        if (key.time < offset)
            offset = key.time;
    std::vector<UInt32> steps((size_t)n);
    UInt32 previous = 0;
    for (int i = 0; i < n; ++i)
    {
        const UInt32 hundredths = HundredthsOf(keys[(size_t)i].time - offset);
        // The step is taken between truncated times, so truncation errors do not add up along the
        // curve.
        steps[(size_t)i] = hundredths - previous;
        previous = hundredths;
    }
    m_Times.PackInts(steps.data(), n);

    std::vector<Quaternionf> values((size_t)n);
    for (int i = 0; i < n; ++i)
        values[(size_t)i] = keys[(size_t)i].value;
    m_Values.PackQuats(values.data(), n);

    // Slopes: every in-slope, then every out-slope unless they all equal the in-slopes.
    std::vector<float> slopes((size_t)n * 8);
    // One differing component in any key keeps the whole out-slope half. The comparison is exact,
    // done before quantising.
    bool sameSlopes = true;
    for (int i = 0; i < n; ++i)
        for (int c = 0; c < 4; ++c)
        {
            const float in = keys[(size_t)i].inSlope[c];
            const float out = keys[(size_t)i].outSlope[c];
            slopes[(size_t)(4 * i + c)] = in;
            slopes[(size_t)(4 * n + 4 * i + c)] = out;
            sameSlopes = sameSlopes && in == out;
        }
    // The item count alone records whether out-slopes were stored: 4 per key without them, 8 with
    // them.
    m_Slopes.PackFloats(slopes.data(), sameSlopes ? 4 * n : 8 * n, kSlopeBits, false);

    m_PreInfinity = curve.curve.GetPreInfinity();
    m_PostInfinity = curve.curve.GetPostInfinity();
    m_Path = curve.path;
}

bool CompressedAnimationCurve::IsConsistent() const
{
    // Counts are widened to 64 bits so that 8 * n cannot wrap. Three keys need three values and 12
    // or 24 slopes.
    const UInt64 n = m_Times.m_NumItems;
    const UInt64 slopes = m_Slopes.m_NumItems;
    return m_Values.m_NumItems == n && (slopes == 4 * n || slopes == 8 * n) && m_Times.IsConsistent() &&
           m_Values.IsConsistent() && m_Slopes.IsConsistent();
}

bool CompressedAnimationCurve::DecompressQuatCurve(QuaternionCurve& curve) const
{
    curve.path = m_Path;
    AnimationCurveQuat::KeyframeContainer keys;
    // This must come before unpacking, because the buffers below are sized from the item counts. A
    // refused record leaves the curve's infinity modes as they were.
    if (!IsConsistent())
    {
        curve.curve.Swap(keys);
        return false;
    }
    const size_t n = m_Times.m_NumItems;
    std::vector<UInt32> steps(n);
    std::vector<Quaternionf> values(n);
    std::vector<float> slopes(m_Slopes.m_NumItems);
    m_Times.UnpackInts(steps.data());
    m_Values.UnpackQuats(values.data());
    m_Slopes.UnpackFloats(slopes.data(), 0, -1);
    const bool separateOutSlopes = slopes.size() == 8 * n;

    keys.resize(n);
    UInt32 hundredths = 0;
    for (size_t i = 0; i < n; ++i)
    {
        AnimationCurveQuat::Key& key = keys[i];
        hundredths += steps[i];
        // The sum is kept in whole hundredths and scaled once per key, so no rounding error builds
        // up.
        key.time = (float)((double)hundredths * 0.01);
        key.value = values[i];
        for (int c = 0; c < 4; ++c)
        {
            key.inSlope[c] = slopes[4 * i + (size_t)c];
            // With three keys, component 2 of key 1 has its in-slope at 6 and its out-slope at 18,
            // or at 6 again when only one set was stored.
            key.outSlope[c] = slopes[(separateOutSlopes ? 4 * n : 0) + 4 * i + (size_t)c];
        }
    }
    curve.curve.Swap(keys);
    curve.curve.SetPreInfinity(m_PreInfinity);
    curve.curve.SetPostInfinity(m_PostInfinity);
    return true;
}
