// The stored form of the clip's curve records.
#include "Runtime/Animation/AnimationClipCurves.h"

#include "Runtime/Serialize/TransferFunctions.h"

template <class TransferFunction> void QuaternionCurve::Transfer(TransferFunction& transfer)
{
    TRANSFER(curve);
    TRANSFER(path);
}

template <class TransferFunction> void Vector3Curve::Transfer(TransferFunction& transfer)
{
    TRANSFER(curve);
    TRANSFER(path);
}

template <class TransferFunction> void FloatCurve::Transfer(TransferFunction& transfer)
{
    TRANSFER(curve);
    TRANSFER(attribute);
    TRANSFER(path);
    TRANSFER(classID);
    // Held as a plain object reference; stored under the script class's reference type.
    transfer.TransferWithTypeString(script, "script", "PPtr<MonoScript>");
}

INSTANTIATE_TEMPLATE_TRANSFER(QuaternionCurve)
INSTANTIATE_TEMPLATE_TRANSFER(Vector3Curve)
INSTANTIATE_TEMPLATE_TRANSFER(FloatCurve)
