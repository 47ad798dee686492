// OcclusionArea: the stored-only component of the precomputed visibility volumes.
#include "Runtime/Camera/OcclusionArea.h"

#include "Runtime/Serialize/TransferFunctions.h"

IMPLEMENT_CLASS(OcclusionArea)
IMPLEMENT_OBJECT_SERIALIZE(OcclusionArea)

void OcclusionArea::Reset()
{
    Super::Reset();
    m_Size = Vector3f(1.0F, 1.0F, 1.0F);
    m_Center = Vector3f::zero;
    m_TargetResolution = 0;
    m_IsViewVolume = true;
    m_IsTargetVolume = true;
}
