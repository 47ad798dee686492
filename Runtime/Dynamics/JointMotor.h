// JointMotor: a motor record (target angular velocity in degrees per second, force limit, free
// spin); the same layout serves the serialized record and the script value type.
#pragma once

#include "Runtime/Serialize/TransferFunctionsFwd.h"

struct JointMotor
{
    DECLARE_SERIALIZE_NO_PPTR(JointMotor)

    float targetVelocity = 0.0F;
    float force = 0.0F;
    int freeSpin = 0; // 0 or 1
};

template <class TransferFunction> void JointMotor::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(targetVelocity, "targetVelocity", static_cast<TransferMetaFlags>(0x800));
    transfer.Transfer(force, "force", static_cast<TransferMetaFlags>(0));
    transfer.Transfer(freeSpin, "freeSpin", static_cast<TransferMetaFlags>(0x100));
}
