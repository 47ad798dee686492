// AnimationCurve: segment search, the two evaluation caches, key editing, smoothing, cropping and
// merging, for the three value types. Arithmetic runs per component in single precision, in the
// same order for every value type.
#include "Runtime/Animation/Curves/AnimationCurve.h"

#include "Runtime/Serialize/TransferFunctions.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

namespace
{
// Serves two roles here: a slope of +infinity marks a step segment, and a cache start time of
// +infinity marks an empty cache.
const float kInfinity = std::numeric_limits<float>::infinity();
// A cached segment is at least this long, so its coefficients stay finite.
const float kMinimumSegmentLength = 0.0001F;
// Smoothing quotients of time differences up to this are 0.
const float kSmoothingTimeEpsilon = 0.00001F;
// Keys this close to a time count as lying on it when curves are merged.
const float kMergeTimeEpsilon = 0.000002F;
// The clamped region before the first key is cached this far back from the sampled time.
const float kClampCacheExtension = 1000.0F;

// A step on either side is enough: the left key's out-slope or the right key's in-slope turns the
// segment between them into a constant.
inline bool IsStep(float outSlope, float inSlope) { return outSlope == kInfinity || inSlope == kInfinity; }

template <class T> constexpr int Components() { return CurveComponents<T>::kCount; }
template <class T> inline float* Of(T& v) { return CurveComponents<T>::Of(v); }
template <class T> inline const float* Of(const T& v) { return CurveComponents<T>::Of(v); }

// The step rule on an evaluated value: where the segment is a step, the left key's value. A
// rotation is one value: a step in any component holds the whole left quaternion.
template <class T> void ApplyStepRule(const KeyframeTpl<T>& left, const KeyframeTpl<T>& right, T& result)
{
    const float* out = Of(left.outSlope);
    const float* in = Of(right.inSlope);
    if constexpr (Components<T>() == 4)
    {
        for (int c = 0; c < 4; ++c)
            if (IsStep(out[c], in[c]))
            {
                result = left.value;
                return;
            }
    }
    else
    {
        // Components other than a rotation's are independent, so a vector that steps only in y
        // takes the left key's y and keeps the interpolated x and z.
        float* r = Of(result);
        const float* l = Of(left.value);
        for (int c = 0; c < Components<T>(); ++c)
            if (IsStep(out[c], in[c]))
                r[c] = l[c];
    }
}

// The Hermite basis at u.
struct HermiteBasis
{
    // h00 and h11 weight the two values, h10 and h01 the two tangents. At u = 0 only h00 is 1, at
    // u = 1 only h11 is 1, so both keys are hit exactly; at u = 0.5 the four are 0.5, 0.125,
    // -0.125 and 0.5.
    float h00, h10, h01, h11;
    explicit HermiteBasis(float u)
    {
        const float u2 = u * u;
        const float u3 = u2 * u;
        h00 = 2.0F * u3 - 3.0F * u2 + 1.0F;
        h10 = u3 - 2.0F * u2 + u;
        h01 = u3 - u2;
        h11 = -2.0F * u3 + 3.0F * u2;
    }
    // m0 and m1 are tangents over u, not over seconds: callers multiply the key slopes by the
    // segment length first.
    float Value(float left, float m0, float m1, float right) const
    {
        return left * h00 + m0 * h10 + m1 * h01 + right * h11;
    }
};

// dv / dt, or 0 when |dt| is at most kSmoothingTimeEpsilon.
template <class T> T GuardedQuotient(const T& a, const T& b, float dt)
{
    T out = CurveZero<T>();
    if (std::fabs(dt) > kSmoothingTimeEpsilon)
        for (int c = 0; c < Components<T>(); ++c)
            Of(out)[c] = (Of(a)[c] - Of(b)[c]) / dt;
    return out;
}

// The frame of a time at a sample rate: floor(rate * time + 0.5), saturated to the int range.
int FrameOfTime(float time, float sampleRate)
{
    // Halves round up, also below zero: a frame position of 2.5 gives 3 and -2.5 gives -2.
    const float frame = std::floor(sampleRate * time + 0.5F);
    // The negated comparison also lets NaN in, which becomes frame 0. Both range checks are needed
    // because converting an out-of-range float to int is undefined.
    if (!(frame > (float)INT_MIN))
        return frame != frame ? 0 : INT_MIN;
    // (float)INT_MAX rounds up to 2147483648, one past the largest int, so a frame equal to it
    // must saturate as well.
    if (!(frame < (float)INT_MAX))
        return INT_MAX;
    return (int)frame;
}
} // namespace

// Not a lossless pair with CurveInfinityToWrapMode: wrap mode 1 is stored as clamp and reads back
// as 8.
int WrapModeToCurveInfinity(int wrapMode)
{
    if (wrapMode == 2)
        return kCurveInfinityRepeat;
    if (wrapMode == 4)
        return kCurveInfinityPingPong;
    return kCurveInfinityClamp;
}

int CurveInfinityToWrapMode(int curveInfinity)
{
    if (curveInfinity == kCurveInfinityRepeat)
        return 2;
    if (curveInfinity == kCurveInfinityPingPong)
        return 4;
    return 8;
}

// The floor keeps negative times in range: t = -0.5 with length 2 gives floor(-0.25) = -1 and so
// 1.5. length must not be 0, since it is the divisor.
float WrapRepeat(float t, float length) { return t - std::floor(t / length) * length; }

// Folds a repeat over twice the length into a rise and a fall. With length 2, t = 3 gives 2 - |3 -
// 2| = 1 on the way down, and t = 5 gives 2 - |1 - 2| = 1 on the way up again.
float WrapPingPong(float t, float length) { return length - std::fabs(WrapRepeat(t, length * 2.0F) - length); }

// ---- Segment cache ----

template <class T> AnimationCurveTpl<T>::SegmentCache::SegmentCache() : index(0), time(kInfinity), timeEnd(-kInfinity)
{
    for (T& c : coeff)
        c = CurveZero<T>();
}

// Moving only the start time is enough: Contains needs time <= t < timeEnd, and no t at or above
// +infinity is below any end time. The index goes back to 0 because it doubles as the search hint
// of the next lookup.
template <class T> void AnimationCurveTpl<T>::SegmentCache::Invalidate()
{
    index = 0;
    time = kInfinity;
}

// Horner form of the cubic, with d measured from the cached start time. That start already
// includes the loop offset, so callers pass the unwrapped time.
template <class T> T AnimationCurveTpl<T>::SegmentCache::Evaluate(float t) const
{
    const float d = t - time;
    T out;
    for (int c = 0; c < Components<T>(); ++c)
        Of(out)[c] = ((Of(coeff[0])[c] * d + Of(coeff[1])[c]) * d + Of(coeff[2])[c]) * d + Of(coeff[3])[c];
    return out;
}

// ---- Curve ----

template <class T>
AnimationCurveTpl<T>::AnimationCurveTpl() : m_PreInfinity(kCurveInfinityClamp), m_PostInfinity(kCurveInfinityClamp)
{
}

// Both evaluations consult their cache before they look at the keys, so every change to key times,
// values, slopes or infinity modes has to end up here; otherwise samples inside the cached
// interval would keep returning the old cubic.
template <class T> void AnimationCurveTpl<T>::ResetCaches()
{
    m_EvaluationCache.Invalidate();
    m_HoldCache.Invalidate();
}

template <class T> std::pair<float, float> AnimationCurveTpl<T>::KeyTimeRange() const
{
    // The inverted range contains no time and is neutral when ranges are joined with min and max.
    if (m_Curve.empty())
        return {kInfinity, -kInfinity};
    return {m_Curve.front().time, m_Curve.back().time};
}

// Tries the keys around the hint first and falls back to a binary search, so slowly moving times
// avoid the search. Keys must be in time order. Without keys both indices are 0, and the caller
// must not use them to index.
template <class T> void AnimationCurveTpl<T>::LocateSegment(float t, int hint, int& left, int& right) const
{
    const int n = GetKeyCount();
    left = right = 0;
    if (n == 0)
        return;
    if (hint >= 0 && hint < n)
    {
        if (m_Curve[hint].time < t)
        {
            // Looks at up to three keys after the hint. Each failed test proves that key k is not
            // later than t, so the first later key closes the segment: with hint 2 and t between
            // keys 4 and 5, k = 5 matches and gives left 4, right 5.
            for (int k = hint + 1; k <= hint + 3 && k < n; ++k)
                if (t < m_Curve[k].time)
                {
                    left = k - 1;
                    right = std::min(k, n - 1);
                    return;
                }
        }
        else
        {
            // The hint key is not earlier than t, so this walks back over at most three keys, the
            // hint included. A time exactly on a key makes that key the left one.
            for (int k = hint; k >= hint - 2 && k >= 0; --k)
                if (m_Curve[k].time <= t)
                {
                    left = k;
                    right = std::min(k + 1, n - 1);
                    return;
                }
        }
    }
    const auto upper =
        std::upper_bound(m_Curve.begin(), m_Curve.end(), t, [](float time, const Key& key) { return time < key.time; });
    const int i = (int)(upper - m_Curve.begin());
    // A time before the first key (a wrapped time rounded just below it, or keys out of order)
    // takes the first segment rather than a key before the array.
    left = std::max(i - 1, 0);
    // From the last key on, i is n and both indices become n - 1: a segment of length zero.
    // Callers have to cope with that, as EvaluateUncached does with u = 0 and FillSegmentCache
    // with its minimum length.
    right = std::min(i, n - 1);
}

template <class T> int AnimationCurveTpl<T>::FindSegmentStrict(float t) const
{
    const int n = GetKeyCount();
    if (n < 2 || !(m_Curve[0].time < t && t < m_Curve[n - 1].time))
        return -1;
    // A key exactly at t is not taken as the left key, unlike in LocateSegment: with keys at 0, 1
    // and 2, t = 1 gives 0 here and 1 there.
    const auto lower =
        std::lower_bound(m_Curve.begin(), m_Curve.end(), t, [](const Key& key, float time) { return key.time < time; });
    return std::clamp((int)(lower - m_Curve.begin()) - 1, 0, n - 2);
}

// Turns the segment's Hermite form into a cubic in seconds. timeOffset shifts the cached interval
// from key time to sampled time, which lets one loop pass be cached where it is played.
template <class T>
void AnimationCurveTpl<T>::FillSegmentCache(SegmentCache& cache, int left, int right, float timeOffset) const
{
    const Key& l = m_Curve[left];
    const Key& r = m_Curve[right];
    cache.index = left;
    cache.time = timeOffset + l.time;
    cache.timeEnd = timeOffset + r.time;

    // Only the divisor is raised to the minimum length; the cached start and end stay the true key
    // times.
    float dx = r.time - l.time;
    if (dx < kMinimumSegmentLength)
        dx = kMinimumSegmentLength;
    const float invDx2 = 1.0F / (dx * dx);
    for (int c = 0; c < Components<T>(); ++c)
    {
        const float dy = Of(r.value)[c] - Of(l.value)[c];
        const float m1 = Of(l.outSlope)[c];
        const float m2 = Of(r.inSlope)[c];
        // For values 0 and 1, length 2 and slopes 0 the coefficients are -0.25, 0.75, 0 and 0, and
        // d = 2 gives ((-0.25 * 2 + 0.75) * 2) * 2 = 1, the right value.
        Of(cache.coeff[0])[c] = (dx * m1 + dx * m2 - 2.0F * dy) * invDx2 / dx;
        Of(cache.coeff[1])[c] = (3.0F * dy - 2.0F * dx * m1 - dx * m2) * invDx2;
        Of(cache.coeff[2])[c] = m1;
        Of(cache.coeff[3])[c] = Of(l.value)[c];
    }

    // A step holds the left value: the cubic becomes that constant.
    bool anyStep = false;
    // Has to come after the coefficients: an infinite slope has just put infinities or NaN into
    // them, and these are overwritten here.
    for (int c = 0; c < Components<T>(); ++c)
        if (IsStep(Of(l.outSlope)[c], Of(r.inSlope)[c]))
        {
            anyStep = true;
            if constexpr (Components<T>() != 4)
            {
                Of(cache.coeff[0])[c] = Of(cache.coeff[1])[c] = Of(cache.coeff[2])[c] = 0.0F;
                Of(cache.coeff[3])[c] = Of(l.value)[c];
            }
        }
    if (Components<T>() == 4 && anyStep)
    {
        cache.coeff[0] = cache.coeff[1] = cache.coeff[2] = CurveZero<T>();
        cache.coeff[3] = l.value;
    }
}

// Makes the cubic constant over start <= t < end. The index is kept as the hint for the next
// search, so it should name the key that the value came from.
template <class T>
void AnimationCurveTpl<T>::SetCacheConstant(SegmentCache& cache, float start, float end, int index, const T& value) const
{
    cache.index = index;
    cache.time = start;
    cache.timeEnd = end;
    cache.coeff[0] = cache.coeff[1] = cache.coeff[2] = CurveZero<T>();
    cache.coeff[3] = value;
}

// Answers from the cache when it can, otherwise picks the region of t and refills the cache.
// Curves with no key or one key return early and leave the cache untouched, as do the modes handed
// to EvaluateUncached.
template <class T> T AnimationCurveTpl<T>::Evaluate(float t)
{
    if (m_EvaluationCache.Contains(t))
        return m_EvaluationCache.Evaluate(t);
    const int n = GetKeyCount();
    if (n == 0)
        return CurveZero<T>();
    if (n == 1)
        return m_Curve[0].value;

    const float first = m_Curve[0].time;
    const float last = m_Curve[n - 1].time;
    int mode;
    // A time exactly at the last key already counts as past the end.
    if (t >= last)
        mode = m_PostInfinity;
    else if (t < first)
        mode = m_PreInfinity;
    else
    {
        int left, right;
        LocateSegment(t, m_EvaluationCache.index, left, right);
        FillSegmentCache(m_EvaluationCache, left, right, 0.0F);
        return m_EvaluationCache.Evaluate(t);
    }

    if (mode == kCurveInfinityClamp)
    {
        // Constant segments; the one before the first key reaches 1000 s back so that later
        // samples before the start hit it too. The constant is returned as is (also at infinite t).
        if (t >= last)
        {
            // The interval is open-ended, so every later finite time hits the cache without a
            // search.
            SetCacheConstant(m_EvaluationCache, last, kInfinity, n - 1, m_Curve[n - 1].value);
            return m_Curve[n - 1].value;
        }
        // With the first key at 0 and t = -2, the cached interval is -1002 to 0.
        SetCacheConstant(m_EvaluationCache, t - kClampCacheExtension, first, 0, m_Curve[0].value);
        return m_Curve[0].value;
    }
    if (mode == kCurveInfinityRepeat)
    {
        // At t equal to the last key's time the wrapped offset is 0, so a repeating curve already
        // shows its first key there.
        const float wrapped = first + WrapRepeat(t - first, last - first);
        int left, right;
        LocateSegment(wrapped, m_EvaluationCache.index, left, right);
        // With keys at 0 and 2 and t = 5, the wrapped time is 1 and the offset 4, so the cache
        // covers 4 to 6 and further samples in that pass hit it.
        FillSegmentCache(m_EvaluationCache, left, right, t - wrapped);
        return m_EvaluationCache.Evaluate(t);
    }
    // Ping-pong plays every second pass backwards, which a cache entry that is only shifted in
    // time cannot represent, so it is evaluated directly each time.
    return EvaluateUncached(t);
}

// Wraps the time, then evaluates the Hermite form in u without writing a cache. Needs at least one
// key, which Evaluate guarantees by returning early for fewer than two. A mode that is neither
// clamp nor ping-pong is treated as repeat.
template <class T> T AnimationCurveTpl<T>::EvaluateUncached(float t) const
{
    const int n = GetKeyCount();
    const float first = m_Curve[0].time;
    const float last = m_Curve[n - 1].time;
    float wrapped = t;
    if (t < first || t > last)
    {
        const int mode = t < first ? m_PreInfinity : m_PostInfinity;
        if (mode == kCurveInfinityClamp)
            wrapped = t < first ? first : last;
        else if (mode == kCurveInfinityPingPong)
            wrapped = first + WrapPingPong(t - first, last - first);
        else
            wrapped = first + WrapRepeat(t - first, last - first);
    }

    int left, right;
    LocateSegment(wrapped, m_EvaluationCache.index, left, right);
    const Key& l = m_Curve[left];
    const Key& r = m_Curve[right];
    const float dx = r.time - l.time;
    // A zero-length segment uses u = 0 and zero tangents, which yields the left key's value
    // instead of dividing by 0.
    const HermiteBasis basis(dx != 0.0F ? (wrapped - l.time) / dx : 0.0F);
    T result;
    for (int c = 0; c < Components<T>(); ++c)
    {
        const float m0 = dx != 0.0F ? dx * Of(l.outSlope)[c] : 0.0F;
        const float m1 = dx != 0.0F ? dx * Of(r.inSlope)[c] : 0.0F;
        Of(result)[c] = basis.Value(Of(l.value)[c], m0, m1, Of(r.value)[c]);
    }
    // Needed after the interpolation: an infinite slope makes the tangent terms infinite or NaN,
    // and this puts the left value in their place.
    ApplyStepRule(l, r, result);
    return result;
}

// Keeps its own cache, so alternating with Evaluate on the same curve does not make the two evict
// each other's segment.
template <class T> T AnimationCurveTpl<T>::EvaluateHoldingEnds(float t)
{
    if (m_HoldCache.Contains(t))
        return m_HoldCache.Evaluate(t);
    const int n = GetKeyCount();
    if (n == 0)
        return CurveZero<T>();
    const float first = m_Curve[0].time;
    const float last = m_Curve[n - 1].time;
    // Strictly after the last key, unlike Evaluate. A time exactly on it goes through
    // LocateSegment, which gives the last key on both sides; the minimum segment length keeps the
    // coefficients finite, and d = 0 returns the key's value.
    if (t > last)
    {
        SetCacheConstant(m_HoldCache, last, kInfinity, n - 1, m_Curve[n - 1].value);
        return m_Curve[n - 1].value;
    }
    if (t < first)
    {
        SetCacheConstant(m_HoldCache, t - kClampCacheExtension, first, 0, m_Curve[0].value);
        return m_Curve[0].value;
    }
    int left, right;
    LocateSegment(t, m_HoldCache.index, left, right);
    FillSegmentCache(m_HoldCache, left, right, 0.0F);
    return m_HoldCache.Evaluate(t);
}

template <class T> void AnimationCurveTpl<T>::SetPreInfinity(int curveInfinity)
{
    m_PreInfinity = curveInfinity;
    ResetCaches();
}

template <class T> void AnimationCurveTpl<T>::SetPostInfinity(int curveInfinity)
{
    m_PostInfinity = curveInfinity;
    ResetCaches();
}

// ---- Key editing ----

template <class T> void AnimationCurveTpl<T>::Assign(const Key* begin, const Key* end)
{
    m_Curve.assign(begin, end);
    ResetCaches();
}

// Exchanges the contents: the caller's container receives the old keys. Like Assign it checks no
// order, and the searches rely on ascending times.
template <class T> void AnimationCurveTpl<T>::Swap(KeyframeContainer& keys)
{
    m_Curve.swap(keys);
    ResetCaches();
}

template <class T> int AnimationCurveTpl<T>::AddKey(const Key& key)
{
    ResetCaches();
    const auto at = std::lower_bound(m_Curve.begin(), m_Curve.end(), key.time,
                                     [](const Key& k, float time) { return k.time < time; });
    // lower_bound found the first key not earlier than the new one, so if that key is not later
    // either, the times are equal. Refusing it keeps the times of an ordered curve strictly
    // increasing.
    if (at != m_Curve.end() && !(key.time < at->time))
        return -1;
    const int index = (int)(at - m_Curve.begin());
    m_Curve.insert(at, key);
    return index;
}

template <class T> void AnimationCurveTpl<T>::RemoveKeys(int begin, int end)
{
    const int n = GetKeyCount();
    begin = std::clamp(begin, 0, n);
    // Clamped to begin rather than to 0, so a reversed range becomes empty. Index -1 from
    // RemoveKey becomes [0, 0) and index n becomes [n, n).
    end = std::clamp(end, begin, n);
    ResetCaches();
    m_Curve.erase(m_Curve.begin() + begin, m_Curve.begin() + end);
}

template <class T> int AnimationCurveTpl<T>::MoveKey(int index, const Key& key)
{
    if (index < 0 || index >= GetKeyCount())
        return -1;
    // Copied before the removal, because key may refer to an element of this very curve, and the
    // erase shifts those.
    Key moved = key;
    const float oldTime = m_Curve[(size_t)index].time;
    RemoveKey(index);
    const int b = FindSegmentStrict(moved.time);
    const int n = GetKeyCount();
    // Checked only when the new time lies strictly between the remaining first and last keys. A
    // time equal to one of those two is left as is, and AddKey then refuses it.
    if (b >= 0)
    {
        auto near = [&](int k) { return std::fabs(m_Curve[(size_t)k].time - moved.time) <= kSmoothingTimeEpsilon; };
        // Falling back to the old time works because the key that held it has just been removed.
        if ((b > 0 && near(b - 1)) || near(std::min(b, n - 1)) || (b + 1 < n && near(std::min(b + 1, n - 1))) ||
            near(n - 1))
            moved.time = oldTime;
    }
    return AddKey(moved);
}

template <class T> int AnimationCurveTpl<T>::AddKeySimple(float time, const T& value)
{
    const int index = AddKey(Key(time, value));
    if (index < 0)
        return -1;
    // The neighbours' slopes depend on the new key's value, so they are recomputed too. With a
    // single key SmoothTangents returns at once and changes nothing.
    if (index > 0)
        SmoothTangents(index - 1, 0.0F);
    SmoothTangents(index, 0.0F);
    if (index + 1 < GetKeyCount())
        SmoothTangents(index + 1, 0.0F);
    return index;
}

template <class T> void AnimationCurveTpl<T>::SmoothTangents(int index, float weight)
{
    const int n = GetKeyCount();
    if (n < 2 || index < 0 || index >= n)
        return;
    Key& key = m_Curve[(size_t)index];
    T slope;
    // The end keys take the one neighbouring segment, with the same guard against duplicate key
    // times as the middle keys (an unguarded +infinity would turn the segment into a step).
    if (index == 0)
        slope = GuardedQuotient(m_Curve[1].value, m_Curve[0].value, m_Curve[1].time - m_Curve[0].time);
    else if (index == n - 1)
        slope = GuardedQuotient(key.value, m_Curve[(size_t)index - 1].value, key.time - m_Curve[(size_t)index - 1].time);
    else
    {
        const Key& previous = m_Curve[(size_t)index - 1];
        const Key& next = m_Curve[(size_t)index + 1];
        const T in = GuardedQuotient(key.value, previous.value, key.time - previous.time);
        const T out = GuardedQuotient(next.value, key.value, next.time - key.time);
        // The two weights always add up to 1: weight 0.5 gives 0.75 to the incoming side and 0.25
        // to the outgoing one.
        const float inWeight = (weight + 1.0F) * 0.5F;
        const float outWeight = (1.0F - weight) * 0.5F;
        for (int c = 0; c < Components<T>(); ++c)
            Of(slope)[c] = Of(in)[c] * inWeight + Of(out)[c] * outWeight;
    }
    key.inSlope = key.outSlope = slope;
    ResetCaches();
}

template <class T> void AnimationCurveTpl<T>::SmoothTangentsAcrossLoop(int index, float weight)
{
    const int n = GetKeyCount();
    if (n < 2 || index < 0 || index >= n)
        return;
    Key& key = m_Curve[(size_t)index];
    const Key& previous = m_Curve[(size_t)(index == 0 ? n - 2 : index - 1)];
    const Key& next = m_Curve[(size_t)(index == n - 1 ? 1 : index + 1)];
    const T in = GuardedQuotient(key.value, previous.value, key.time - previous.time);
    const T out = GuardedQuotient(next.value, key.value, next.time - key.time);
    const float inWeight = (weight + 1.0F) * 0.5F;
    const float outWeight = (1.0F - weight) * 0.5F;
    T slope;
    for (int c = 0; c < Components<T>(); ++c)
        Of(slope)[c] = Of(in)[c] * inWeight + Of(out)[c] * outWeight;
    key.inSlope = key.outSlope = slope;
    ResetCaches();
}

template <class T> void AnimationCurveTpl<T>::AddLoopKey(int frameCount, float sampleRate)
{
    if (GetKeyCount() < 2)
        return;
    // 30 frames at a rate of 30 put the closing key at 1 second. If a key already has that time,
    // AddKey adds nothing and the existing key stays.
    Key closing((float)frameCount / sampleRate, m_Curve[0].value);
    closing.inSlope = closing.outSlope = m_Curve[0].outSlope;
    AddKey(closing);
    SmoothTangentsAcrossLoop(0, 0.0F);
    SmoothTangentsAcrossLoop(GetKeyCount() - 1, 0.0F);
}

// Evaluates the segment's value and its derivative at t, so the new key continues the same cubic.
// With values 0 and 1, length 2 and slopes 0, the midpoint gets value 0.5 and slope 1.5 / 2 =
// 0.75.
template <class T> typename AnimationCurveTpl<T>::Key AnimationCurveTpl<T>::KeyAtTime(const Key& left, const Key& right, float t)
{
    const float dx = right.time - left.time;
    const float u = (t - left.time) / dx;
    // The slack absorbs rounding of u at the segment ends, where the cubic should still be used.
    if (u < -0.00001F || u > 1.00001F)
    {
        Key outside = u < 0.0F ? left : right;
        outside.time = t;
        outside.inSlope = outside.outSlope = CurveZero<T>();
        return outside;
    }
    Key key;
    key.time = t;
    T slope;
    const HermiteBasis basis(u);
    const float u2 = u * u;
    for (int c = 0; c < Components<T>(); ++c)
    {
        const float lv = Of(left.value)[c];
        const float rv = Of(right.value)[c];
        const float m0 = dx * Of(left.outSlope)[c];
        const float m1 = dx * Of(right.inSlope)[c];
        Of(key.value)[c] = basis.Value(lv, m0, m1, rv);
        // The bracket is the derivative over u; dividing by dx converts it to a slope per second.
        float s = (lv * (6.0F * u2 - 6.0F * u) + m0 * (3.0F * u2 - 4.0F * u + 1.0F) + m1 * (3.0F * u2 - 2.0F * u) +
                   rv * (-6.0F * u2 + 6.0F * u)) /
                  dx;
        if (dx <= 1.7453293e-7F)
            s = 5729578.0F;
        // Last, so that it overrides both results above. The infinite slope goes to both sides of
        // the new key, so a split step stays a step in both halves.
        if (IsStep(Of(left.outSlope)[c], Of(right.inSlope)[c]))
            s = kInfinity;
        Of(slope)[c] = s;
    }
    ApplyStepRule(left, right, key.value);
    key.inSlope = key.outSlope = slope;
    return key;
}

template <class T> typename AnimationCurveTpl<T>::Key AnimationCurveTpl<T>::KeyAtTime(float t) const
{
    const int n = GetKeyCount();
    if (n == 0)
        return Key(t, CurveZero<T>());
    if (n == 1)
    {
        Key key = m_Curve[0];
        key.time = t;
        key.inSlope = key.outSlope = CurveZero<T>();
        return key;
    }
    // At or outside the end keys the nearest end segment is used, and the static overload decides
    // by u whether t still counts as part of it.
    int b = FindSegmentStrict(t);
    if (b < 0)
        b = t <= m_Curve[0].time ? 0 : n - 2;
    return KeyAtTime(m_Curve[(size_t)b], m_Curve[(size_t)b + 1], t);
}

// ---- Frames ----

// The first key at or after frame / rate decides, then the key before it; `after` takes keys whose
// frame is at or after the frame, else those at or before it.
template <class T> int AnimationCurveTpl<T>::FindKeyNearFrame(int frame, float sampleRate, bool after) const
{
    const int n = GetKeyCount();
    if (n == 0)
        return -1;
    // Compares rounded frames rather than times, so a key slightly off an exact frame time still
    // counts as on that frame.
    auto fits = [&](int k) {
        const int keyFrame = FrameOfTime(m_Curve[(size_t)k].time, sampleRate);
        return after ? keyFrame >= frame : keyFrame <= frame;
    };
    const float time = (float)frame / sampleRate;
    const int i = (int)(std::lower_bound(m_Curve.begin(), m_Curve.end(), time,
                                         [](const Key& key, float t) { return key.time < t; }) -
                        m_Curve.begin());
    // All keys are earlier than the frame's time; the last one can still satisfy a search forward
    // when it rounds to the same frame.
    if (i == n)
        return fits(n - 1) ? n - 1 : -1;
    if (fits(i))
        return i;
    // With keys at frames 0 and 20, a backward search for frame 10 first meets the key at 20,
    // which does not fit, and then returns the key at 0.
    const int before = std::max(i - 1, 0);
    return fits(before) ? before : -1;
}

template <class T> bool AnimationCurveTpl<T>::CropToFrames(int first, int last, float sampleRate)
{
    const int n = GetKeyCount();
    auto fail = [this] {
        m_Curve.clear();
        ResetCaches();
        return false;
    };
    if (n < 2)
        return fail();
    const int firstFrame = FrameOfTime(m_Curve[0].time, sampleRate);
    const int lastFrame = FrameOfTime(m_Curve[(size_t)n - 1].time, sampleRate);
    auto clampFrame = [&](int f) { return f < firstFrame ? firstFrame : (f > lastFrame ? lastFrame : f); };
    const int start = clampFrame(first);
    const int end = clampFrame(last);
    // Also catches a range wholly outside the keys: with keys on frames 0 to 30, a crop to 40..50
    // clamps both ends to 30.
    if (start == end)
        return fail();
    const int m = FindKeyAtOrAfterFrame(start, sampleRate);
    const int o = FindKeyAtOrBeforeFrame(end, sampleRate);
    if (m < 0 || o < 0) // only keys out of time order get here
        return fail();

    KeyframeContainer keys;
    const Key& startKey = m_Curve[(size_t)m];
    keys.push_back(FrameOfTime(startKey.time, sampleRate) != start && m > 0 ? KeyAtTime((float)start / sampleRate)
                                                                            : startKey);
    for (int k = m + 1; k < o; ++k)
        keys.push_back(m_Curve[(size_t)k]);
    const Key& endKey = m_Curve[(size_t)o];
    keys.push_back(FrameOfTime(endKey.time, sampleRate) != end ? KeyAtTime((float)end / sampleRate) : endKey);

    // Shifted by the requested start, not the clamped one: a curve that begins later keeps its offset.
    const float offset = (float)first / sampleRate;
    // With a rate of 10, a first key at 1.0 s and first = 5, the offset is 0.5 and the result
    // begins at 0.5 s.
    for (Key& key : keys)
        key.time -= offset;
    m_Curve.swap(keys);
    ResetCaches();
    return true;
}

// ---- Serialization ----

template <class T> template <class TransferFunction> void AnimationCurveTpl<T>::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    TRANSFER_WITH_FLAGS(m_Curve, kHideInEditorMask);
    TRANSFER_WITH_FLAGS(m_PreInfinity, kHideInEditorMask);
    TRANSFER_WITH_FLAGS(m_PostInfinity, kHideInEditorMask);
    // Reading writes the members directly, past the setters that would reset the caches.
    if (transfer.IsReading())
        ResetCaches();
}

// The member definitions are visible only in this source file, so each value type needs an
// explicit instantiation. That of the class does not cover member templates, which is why Transfer
// is listed for each transfer type.
#define INSTANTIATE_ANIMATION_CURVE(T)                                                                 \
    template class AnimationCurveTpl<T>;                                                               \
    template void AnimationCurveTpl<T>::Transfer<TypeTreeTransfer>(TypeTreeTransfer&);                 \
    template void AnimationCurveTpl<T>::Transfer<BinaryWriteTransfer>(BinaryWriteTransfer&);           \
    template void AnimationCurveTpl<T>::Transfer<BinaryReadTransfer>(BinaryReadTransfer&);             \
    template void AnimationCurveTpl<T>::Transfer<PPtrRemapTransfer>(PPtrRemapTransfer&);

INSTANTIATE_ANIMATION_CURVE(float)
INSTANTIATE_ANIMATION_CURVE(Vector3f)
INSTANTIATE_ANIMATION_CURVE(Quaternionf)

// ---- Merging and rotation continuity ----

namespace
{
// Works in two passes: first the target gains keys at the source's times, then the component is
// rewritten on every target key. Adding keys first lets the other components be interpolated from
// the target's own curve.
template <class V> void MergeInto(const AnimationCurve& source, int component, AnimationCurveTpl<V>& target)
{
    typedef typename AnimationCurveTpl<V>::Key TargetKey;
    typedef typename AnimationCurveTpl<V>::KeyframeContainer TargetKeys;
    if (component < 0 || component >= Components<V>())
        return;
    if (component == 0)
    {
        target.SetPreWrapMode(source.GetPreWrapMode());
        target.SetPostWrapMode(source.GetPostWrapMode());
    }
    const int sourceCount = source.GetKeyCount();

    if (target.GetKeyCount() == 0)
    {
        TargetKeys keys;
        for (const Keyframe& from : source.GetKeys())
        {
            TargetKey key;
            key.time = from.time;
            Of(key.value)[component] = from.value;
            Of(key.inSlope)[component] = from.inSlope;
            Of(key.outSlope)[component] = from.outSlope;
            keys.push_back(key);
        }
        target.Swap(keys);
        return;
    }

    // Every key time of the source becomes a key of the target.
    int hint = -1;
    for (const Keyframe& from : source.GetKeys())
    {
        const float t = from.time;
        if (target.GetKeyCount() < 2)
        {
            // A single-key target is constant, so a copy of that key at the new time keeps its
            // other components. AddKey drops the copy if the times are equal.
            TargetKey copy = target.GetKey(0);
            copy.time = t;
            target.AddKey(copy);
            continue;
        }
        int left, right;
        target.LocateSegment(t, hint, left, right);
        hint = left;
        const TargetKey& l = target.GetKey(left);
        const TargetKey& r = target.GetKey(right);
        if (std::fabs(l.time - t) <= kMergeTimeEpsilon || std::fabs(r.time - t) <= kMergeTimeEpsilon)
            continue;
        // KeyAtTime returns a finished key before AddKey inserts, so l and r are no longer needed
        // when the array moves. For t beyond the target's ends l and r are the same key; the zero
        // length makes u infinite, and the result is a copy with slopes 0.
        target.AddKey(AnimationCurveTpl<V>::KeyAtTime(l, r, t));
    }

    // The component of every target key from the source at its time.
    TargetKeys keys = target.GetKeys();
    int sourceHint = -1;
    for (TargetKey& key : keys)
    {
        Keyframe from(key.time, 0.0F);
        // A one-key source gives its value everywhere; a source without keys leaves the value 0
        // built above.
        if (sourceCount == 1)
            from.value = source.GetKey(0).value;
        else if (sourceCount > 1)
        {
            int left, right;
            source.LocateSegment(key.time, sourceHint, left, right);
            sourceHint = left;
            const Keyframe& l = source.GetKey(left);
            const Keyframe& r = source.GetKey(right);
            // Taking the source key itself keeps its separate in- and out-slopes, which KeyAtTime
            // would replace with one slope for both sides.
            if (std::fabs(l.time - key.time) <= kMergeTimeEpsilon)
                from = l;
            else if (std::fabs(r.time - key.time) <= kMergeTimeEpsilon)
                from = r;
            else
                from = AnimationCurve::KeyAtTime(l, r, key.time);
        }
        Of(key.value)[component] = from.value;
        Of(key.inSlope)[component] = from.inSlope;
        Of(key.outSlope)[component] = from.outSlope;
    }
    target.Swap(keys);
}
} // namespace

void MergeComponentCurve(const AnimationCurve& source, int component, AnimationCurveVec3& target)
{
    MergeInto(source, component, target);
}

void MergeComponentCurve(const AnimationCurve& source, int component, AnimationCurveQuat& target)
{
    MergeInto(source, component, target);
}

void MakeQuaternionsContinuous(AnimationCurveQuat& curve)
{
    const int n = curve.GetKeyCount();
    if (n < 2)
        return;
    AnimationCurveQuat::KeyframeContainer keys = curve.GetKeys();
    Quaternionf reference = keys[(size_t)n - 1].value;
    for (AnimationCurveQuat::Key& key : keys)
    {
        // q and -q are the same rotation, but interpolating components between opposite signs
        // would take the long way round. The reference is the value after any flip, so signs A,
        // -A, A become A, A, A.
        if (Dot(reference, key.value) < 0.0F)
            key.value = -key.value;
        reference = key.value;
    }
    curve.Swap(keys);
    // After the flips, because the slopes are differences of neighbouring values and would
    // otherwise be taken across a sign change.
    for (int i = 0; i < n; ++i)
        curve.SmoothTangents(i, 0.0F);
}

void MakeLastQuaternionContinuous(AnimationCurveQuat& curve)
{
    const int n = curve.GetKeyCount();
    if (n < 2)
        return;
    if (Dot(curve.GetKey(n - 2).value, curve.GetKey(n - 1).value) < 0.0F)
    {
        AnimationCurveQuat::KeyframeContainer keys = curve.GetKeys();
        keys[(size_t)n - 1].value = -keys[(size_t)n - 1].value;
        curve.Swap(keys);
    }
    curve.SmoothTangentsAcrossLoop(n - 1, 0.0F);
}
