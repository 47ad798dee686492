// The curve records of an animation clip: a rotation, position or scale curve addressed by a
// transform path (QuaternionCurve, Vector3Curve), and a float curve addressed by class, path,
// attribute and script (FloatCurve). Each owns its strings and its curve.
#pragma once

#include "Runtime/Animation/Curves/AnimationCurve.h"
#include "Runtime/BaseClasses/PPtr.h"

#include <string>

// A new record's curve has no keys and clamps at both ends (the curve's own default).
struct QuaternionCurve
{
    DECLARE_SERIALIZE_NO_PPTR(QuaternionCurve)

    std::string path; // below the animated root; empty = the root itself
    AnimationCurveQuat curve;
    UInt32 hash = 0; // curve-key hash of the binder; 0 = not computed yet; not serialized
};

struct Vector3Curve
{
    DECLARE_SERIALIZE_NO_PPTR(Vector3Curve)

    std::string path;
    AnimationCurveVec3 curve;
    UInt32 hash = 0;
};

struct FloatCurve
{
    DECLARE_SERIALIZE(FloatCurve)

    std::string path;
    std::string attribute; // the property name
    int classID = 0;       // the engine class the property belongs to
    PPtr<Object> script;   // a MonoScript, meaningful only for class 114 (MonoBehaviour)
    AnimationCurve curve;
    UInt32 hash = 0;
};
