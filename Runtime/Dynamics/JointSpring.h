// JointSpring: a spring record (strength, damping, rest position) shared by the joints and the wheel
// collider's suspension; the same layout serves the serialized record and the script value type.
#pragma once

#include "Runtime/Serialize/TransferFunctionsFwd.h"

struct JointSpring
{
    DECLARE_SERIALIZE_NO_PPTR(JointSpring)

    float spring = 0.0F;
    float damper = 0.0F;
    float targetPosition = 0.0F;

    bool operator==(const JointSpring& o) const
    {
        return spring == o.spring && damper == o.damper && targetPosition == o.targetPosition;
    }
    bool operator!=(const JointSpring& o) const { return !(*this == o); }
};

template <class TransferFunction> void JointSpring::Transfer(TransferFunction& transfer)
{
    const TransferMetaFlags kSettingFlag = static_cast<TransferMetaFlags>(0x800);
    transfer.Transfer(spring, "spring", kSettingFlag);
    transfer.Transfer(damper, "damper", kSettingFlag);
    transfer.Transfer(targetPosition, "targetPosition", kSettingFlag);
}
