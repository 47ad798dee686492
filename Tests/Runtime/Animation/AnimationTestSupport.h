// Small helpers of the animation tests: keys and curves by value, and the binary transfers of a
// record or a clip to and from bytes.
#pragma once

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Curves/AnimationCurve.h"
#include "Runtime/Serialize/TransferFunctions.h"

#include <initializer_list>
#include <vector>

inline Keyframe Key(float time, float value, float inSlope = 0.0F, float outSlope = 0.0F)
{
    Keyframe key(time, value);
    key.inSlope = inSlope;
    key.outSlope = outSlope;
    return key;
}

inline AnimationCurve MakeCurve(std::initializer_list<Keyframe> keys, int preInfinity = kCurveInfinityClamp,
                                int postInfinity = kCurveInfinityClamp)
{
    AnimationCurve curve;
    curve.Assign(keys.begin(), keys.end());
    curve.SetPreInfinity(preInfinity);
    curve.SetPostInfinity(postInfinity);
    return curve;
}

template <class T> std::vector<UInt8> WriteRecord(T& record)
{
    std::vector<UInt8> bytes;
    BinaryWriteTransfer writer(bytes);
    writer.Transfer(record, "record");
    writer.Flush();
    return bytes;
}

inline std::vector<UInt8> WriteObject(Object& object)
{
    std::vector<UInt8> bytes;
    BinaryWriteTransfer writer(bytes);
    object.VirtualRedirectTransfer(writer);
    writer.Flush();
    return bytes;
}

// Reads the bytes into the object; false when the reader failed or left bytes unread.
inline bool ReadObject(Object& object, const std::vector<UInt8>& bytes)
{
    BinaryReadTransfer reader(bytes.data(), bytes.data() + bytes.size());
    object.VirtualRedirectTransfer(reader);
    return !reader.HasError() && reader.GetRemaining() == 0;
}

// A clip made in code (registered on first use), destroyed with the holder.
class ScopedClip
{
public:
    ScopedClip()
    {
        if (!ObjectIsClassRegistered(CLASS_AnimationClip))
            AnimationClip::RegisterClass();
        m_Clip = CreateObjectFromCode<AnimationClip>();
    }
    ~ScopedClip() { DestroyObject(m_Clip); }
    ScopedClip(const ScopedClip&) = delete;
    ScopedClip& operator=(const ScopedClip&) = delete;
    AnimationClip* operator->() const { return m_Clip; }
    AnimationClip& operator*() const { return *m_Clip; }

private:
    AnimationClip* m_Clip;
};
