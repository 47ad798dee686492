// JointLimits: an angle limit pair in degrees with the bounce and hardness of each stop; the same
// layout serves the serialized record and the script value type. The hardnesses are never stored:
// a loaded record keeps the ones it held.
#pragma once

#include "Runtime/Serialize/TransferFunctionsFwd.h"

struct JointLimits
{
    DECLARE_SERIALIZE_NO_PPTR(JointLimits)

    float min = 0.0F;
    float minBounce = 0.0F;
    float minHardness = 0.0F;
    float max = 0.0F;
    float maxBounce = 0.0F;
    float maxHardness = 0.0F;
};

template <class TransferFunction> void JointLimits::Transfer(TransferFunction& transfer)
{
    const TransferMetaFlags kSettingFlag = static_cast<TransferMetaFlags>(0x800);
    transfer.Transfer(min, "min", kSettingFlag);
    transfer.Transfer(max, "max", kSettingFlag);
    transfer.Transfer(minBounce, "minBounce", kSettingFlag);
    transfer.Transfer(maxBounce, "maxBounce", kSettingFlag);
}
