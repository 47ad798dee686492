// WheelFrictionCurve: the five values of a tyre's friction curve, in the order the kit's tyre function
// takes them; the same layout serves the serialized record and the script value type.
#pragma once

#include "Runtime/Serialize/TransferFunctionsFwd.h"

struct WheelFrictionCurve
{
    DECLARE_SERIALIZE_NO_PPTR(WheelFrictionCurve)

    float extremumSlip = 1.0F;
    float extremumValue = 20000.0F;
    float asymptoteSlip = 2.0F;
    float asymptoteValue = 10000.0F;
    float stiffnessFactor = 1.0F;

    bool operator==(const WheelFrictionCurve& o) const
    {
        return extremumSlip == o.extremumSlip && extremumValue == o.extremumValue && asymptoteSlip == o.asymptoteSlip &&
               asymptoteValue == o.asymptoteValue && stiffnessFactor == o.stiffnessFactor;
    }
    bool operator!=(const WheelFrictionCurve& o) const { return !(*this == o); }
};

template <class TransferFunction> void WheelFrictionCurve::Transfer(TransferFunction& transfer)
{
    const TransferMetaFlags kSettingFlag = static_cast<TransferMetaFlags>(0x800);
    transfer.Transfer(extremumSlip, "extremumSlip", kSettingFlag);
    transfer.Transfer(extremumValue, "extremumValue", kSettingFlag);
    transfer.Transfer(asymptoteSlip, "asymptoteSlip", kSettingFlag);
    transfer.Transfer(asymptoteValue, "asymptoteValue", kSettingFlag);
    transfer.Transfer(stiffnessFactor, "stiffnessFactor", kSettingFlag);
}
