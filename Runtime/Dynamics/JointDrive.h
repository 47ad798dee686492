// JointDrive: a drive record (mode bits 1 position and 2 velocity, spring, damper, force limit); the
// same layout serves the serialized record and the script value type.
#pragma once

#include "Runtime/Serialize/TransferFunctionsFwd.h"

struct JointDrive
{
    DECLARE_SERIALIZE_NO_PPTR(JointDrive)

    int mode = 0;
    float positionSpring = 0.0F;
    float positionDamper = 0.0F;
    float maximumForce = 0.0F;
};

template <class TransferFunction> void JointDrive::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    const TransferMetaFlags kSettingFlag = static_cast<TransferMetaFlags>(0x800);
    transfer.Transfer(mode, "mode", kSettingFlag);
    transfer.Transfer(positionSpring, "positionSpring", kSettingFlag);
    transfer.Transfer(positionDamper, "positionDamper", kSettingFlag);
    transfer.Transfer(maximumForce, "maximumForce", kSettingFlag);
}
