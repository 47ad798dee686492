// Keyframe: one key of a keyframed curve (time, value, in-slope, out-slope) for float, Vector3f
// and Quaternionf values, and the per-component view of those value types that the curve code uses.
#pragma once

#include "Runtime/Math/Quaternion.h"

// The value types of curves seen as arrays of float components.
template <class T> struct CurveComponents;
template <> struct CurveComponents<float>
{
    static constexpr int kCount = 1;
    static float* Of(float& v) { return &v; }
    static const float* Of(const float& v) { return &v; }
};
template <> struct CurveComponents<Vector3f>
{
    static constexpr int kCount = 3;
    static float* Of(Vector3f& v) { return v.GetPtr(); }
    static const float* Of(const Vector3f& v) { return v.GetPtr(); }
};
template <> struct CurveComponents<Quaternionf>
{
    static constexpr int kCount = 4;
    static float* Of(Quaternionf& v) { return v.GetPtr(); }
    static const float* Of(const Quaternionf& v) { return v.GetPtr(); }
};

// Every component 0 (for Quaternionf the zero quaternion, not the identity).
template <class T> inline T CurveZero()
{
    T v;
    float* c = CurveComponents<T>::Of(v);
    for (int i = 0; i < CurveComponents<T>::kCount; ++i)
        c[i] = 0.0F;
    return v;
}

template <class T> struct KeyframeTpl
{
    DECLARE_SERIALIZE_NO_PPTR(Keyframe)

    // A slope of exactly +infinity on either side of a segment makes it a step: the segment holds
    // the left key's value.
    float time;
    T value;
    T inSlope;
    T outSlope;

    KeyframeTpl() : time(0.0F), value(CurveZero<T>()), inSlope(CurveZero<T>()), outSlope(CurveZero<T>()) {}
    KeyframeTpl(float inTime, const T& inValue)
        : time(inTime), value(inValue), inSlope(CurveZero<T>()), outSlope(CurveZero<T>())
    {
    }
};

typedef KeyframeTpl<float> Keyframe;
// Scripts copy float keys as four consecutive 32-bit floats.
static_assert(sizeof(Keyframe) == 16, "a float key is time, value, inSlope, outSlope");

template <class T> template <class TransferFunction> void KeyframeTpl<T>::Transfer(TransferFunction& transfer)
{
    // Vector3f nodes carry meta flag 0x2000 by their type; rotation keys carry it as well.
    const TransferMetaFlags flags = CurveComponents<T>::kCount == 4 ? kTransferAsColor32 : kNoTransferFlags;
    TRANSFER(time);
    transfer.Transfer(value, "value", flags);
    transfer.Transfer(inSlope, "inSlope", flags);
    transfer.Transfer(outSlope, "outSlope", flags);
}
