// CompressedAnimationCurve: the stored form of a rotation curve in a compressed clip: key times in
// hundredths of a second (delta-coded integers), key values as 32-bit packed quaternions, and slopes
// quantised to 6 bits over the curve's slope range.
#pragma once

#include "Runtime/Filters/Mesh/PackedBitVector.h"

#include <string>

struct QuaternionCurve;

class CompressedAnimationCurve
{
public:
    DECLARE_SERIALIZE_NO_PPTR(CompressedAnimationCurve)

    // Fills every field from the curve. Times below 0 are shifted so the first one is 0.
    void CompressQuatCurve(const QuaternionCurve& curve);
    // Rebuilds the curve's keys, infinity modes and path. A record whose packed vectors disagree
    // with each other or hold fewer bytes than their items need is refused: the curve is left
    // without keys (with the record's path) and false is returned.
    bool DecompressQuatCurve(QuaternionCurve& curve) const;
    // Whether DecompressQuatCurve will take the record.
    bool IsConsistent() const;

    std::string m_Path;
    PackedIntVector m_Times;
    PackedQuatVector m_Values;
    PackedFloatVector m_Slopes;
    int m_PreInfinity = 0;
    int m_PostInfinity = 0;
};
