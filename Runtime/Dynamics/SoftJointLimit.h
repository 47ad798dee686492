// SoftJointLimit: one limit (degrees for angles, a distance for the linear limit) with its bounce,
// spring and damper; the same layout serves the serialized record and the script value type.
#pragma once

#include "Runtime/Serialize/TransferFunctionsFwd.h"

struct SoftJointLimit
{
    DECLARE_SERIALIZE_NO_PPTR(SoftJointLimit)

    float limit = 0.0F;
    float bounciness = 0.0F;
    float spring = 0.0F;
    float damper = 0.0F;
};

template <class TransferFunction> void SoftJointLimit::Transfer(TransferFunction& transfer)
{
    const TransferMetaFlags kSettingFlag = static_cast<TransferMetaFlags>(0x800);
    transfer.Transfer(limit, "limit", kSettingFlag);
    transfer.Transfer(bounciness, "bounciness", kSettingFlag);
    transfer.Transfer(spring, "spring", kSettingFlag);
    transfer.Transfer(damper, "damper", kSettingFlag);
}
