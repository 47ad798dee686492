// AnimationCurve: a keyframed curve of cubic Hermite segments with pre- and post-infinity modes,
// for float (AnimationCurve), Vector3f (AnimationCurveVec3) and Quaternionf (AnimationCurveQuat)
// values, with the wrap-time formulas and wrap-mode mappings shared with animation states.
//
// Each curve caches the cubic of the last segment each of its two evaluations used, so samples at
// slowly moving times cost one polynomial. Evaluation writes its cache: one curve must not be
// evaluated from two threads at once.
#pragma once

#include "Runtime/Animation/Curves/Keyframe.h"

#include <utility>
#include <vector>

// Stored infinity modes (m_PreInfinity, m_PostInfinity).
enum CurveInfinity
{
    kCurveInfinityPingPong = 0,
    kCurveInfinityRepeat = 1,
    kCurveInfinityClamp = 2,
};

// Script wrap modes to stored infinity modes: 2 (loop) repeat, 4 (ping-pong) ping-pong, any other clamp.
int WrapModeToCurveInfinity(int wrapMode);
// Stored infinity modes to script wrap modes: repeat 2, ping-pong 4, any other 8 (clamp forever).
int CurveInfinityToWrapMode(int curveInfinity);

// t - floor(t / length) * length, in single precision.
float WrapRepeat(float t, float length);
// length - |WrapRepeat(t, 2 length) - length|, in single precision.
float WrapPingPong(float t, float length);

template <class T> class AnimationCurveTpl
{
public:
    DECLARE_SERIALIZE_NO_PPTR(AnimationCurve)

    typedef KeyframeTpl<T> Key;
    typedef std::vector<Key> KeyframeContainer;

    // The cubic of one segment, in seconds from its start time: ((c0 d + c1) d + c2) d + c3 with
    // d = t - time, for start time <= t < end time. An empty cache has start time +infinity.
    struct SegmentCache
    {
        int index;     // the left key of the segment
        float time;    // start time
        float timeEnd; // end time
        T coeff[4];

        SegmentCache();
        void Invalidate();
        bool Contains(float t) const { return time <= t && t < timeEnd; }
        T Evaluate(float t) const;
    };

    AnimationCurveTpl();

    // ---- Evaluation ----
    // The curve at t with the infinity modes outside the keys. No keys give zero, one key its value.
    T Evaluate(float t);
    // The curve at t held flat outside its keys (infinity modes ignored). No keys give zero.
    T EvaluateHoldingEnds(float t);
    // (first key time, last key time); (+infinity, -infinity) without keys.
    std::pair<float, float> KeyTimeRange() const;
    void ResetCaches();

    // The segment for t: left and right key indices, starting from the key index hint (-1: none).
    void LocateSegment(float t, int hint, int& left, int& right) const;
    // -1 unless first < t < last; else the last key earlier than t, within 0 .. n - 2.
    int FindSegmentStrict(float t) const;

    // ---- Infinity modes ----
    // Stored values (CurveInfinity); setting them resets the caches.
    int GetPreInfinity() const { return m_PreInfinity; }
    int GetPostInfinity() const { return m_PostInfinity; }
    void SetPreInfinity(int curveInfinity);
    void SetPostInfinity(int curveInfinity);
    // The same as script wrap modes, through the two mappings.
    int GetPreWrapMode() const { return CurveInfinityToWrapMode(m_PreInfinity); }
    int GetPostWrapMode() const { return CurveInfinityToWrapMode(m_PostInfinity); }
    void SetPreWrapMode(int wrapMode) { SetPreInfinity(WrapModeToCurveInfinity(wrapMode)); }
    void SetPostWrapMode(int wrapMode) { SetPostInfinity(WrapModeToCurveInfinity(wrapMode)); }

    // ---- Keys ----
    int GetKeyCount() const { return (int)m_Curve.size(); }
    const Key& GetKey(int index) const { return m_Curve[(size_t)index]; }
    const KeyframeContainer& GetKeys() const { return m_Curve; }
    // Replaces every key as given (no sorting, no checks) and resets the caches.
    void Assign(const Key* begin, const Key* end);
    void Swap(KeyframeContainer& keys);

    // Inserts the key in time order: its index, or -1 (nothing added) when a key has its time.
    int AddKey(const Key& key);
    // Removes key index, or the keys [begin, end); indices outside the keys remove nothing.
    void RemoveKey(int index) { RemoveKeys(index, index + 1); }
    void RemoveKeys(int begin, int end);
    // Moves key index to the key's time and value: its new index, or -1 when it landed on the time
    // of another key (it stays removed then). A time within 0.00001 of a neighbour keeps the old time.
    int MoveKey(int index, const Key& key);
    // Adds a key with slopes 0 and smooths it and its neighbours: its index, or -1.
    int AddKeySimple(float time, const T& value);
    // Sets both slopes of key index from its neighbours; weight 1 takes only the incoming side,
    // -1 only the outgoing side, 0 their mean.
    void SmoothTangents(int index, float weight);
    // The same for a looping curve: the first key's previous key is the one before the last, the
    // last key's next key is the second.
    void SmoothTangentsAcrossLoop(int index, float weight);
    // Closes a loop: a key at frameCount / sampleRate holding the first key's value and out-slope.
    void AddLoopKey(int frameCount, float sampleRate);

    // A new key at time t on the segment from left to right (value and slope of the segment there);
    // outside the segment a copy of the nearer key with slopes 0.
    static Key KeyAtTime(const Key& left, const Key& right, float t);
    // The same on the curve's own segment around t (meant for times strictly inside the keys).
    Key KeyAtTime(float t) const;

    // ---- Frames ----
    // The key nearest frame at or after it (at or before it), or -1.
    int FindKeyAtOrAfterFrame(int frame, float sampleRate) const { return FindKeyNearFrame(frame, sampleRate, true); }
    int FindKeyAtOrBeforeFrame(int frame, float sampleRate) const { return FindKeyNearFrame(frame, sampleRate, false); }
    // Keeps the frames first..last (clamped into the keys), interpolating keys at the ends, and
    // moves the result to start at frame `first`. False when fewer than two keys or one frame
    // remain: the curve is then empty.
    bool CropToFrames(int first, int last, float sampleRate);

private:
    int FindKeyNearFrame(int frame, float sampleRate, bool after) const;
    T EvaluateUncached(float t) const;
    void FillSegmentCache(SegmentCache& cache, int left, int right, float timeOffset) const;
    void SetCacheConstant(SegmentCache& cache, float start, float end, int index, const T& value) const;

    SegmentCache m_EvaluationCache;
    SegmentCache m_HoldCache;
    KeyframeContainer m_Curve;
    int m_PreInfinity;
    int m_PostInfinity;
};

typedef AnimationCurveTpl<float> AnimationCurve;
typedef AnimationCurveTpl<Vector3f> AnimationCurveVec3;
typedef AnimationCurveTpl<Quaternionf> AnimationCurveQuat;

// Merges the float curve into component `component` of a vector or rotation curve: every key time
// of either curve becomes a key of the target, whose component takes the float curve's value and
// slopes there. Component 0 also takes the float curve's infinity modes.
void MergeComponentCurve(const AnimationCurve& source, int component, AnimationCurveVec3& target);
void MergeComponentCurve(const AnimationCurve& source, int component, AnimationCurveQuat& target);

// Flips key values whose dot product with the previous key's value is negative (the last key's
// value serves as the first key's previous one), then smooths every key.
void MakeQuaternionsContinuous(AnimationCurveQuat& curve);
// Flips the last key's value when its dot product with the key before is negative, then smooths
// the last key across the loop.
void MakeLastQuaternionContinuous(AnimationCurveQuat& curve);
