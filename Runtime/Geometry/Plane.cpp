#include "Runtime/Geometry/Plane.h"

#include "Runtime/Math/Matrix4x4.h"

void ExtractProjectionPlanes(const Matrix4x4f& m, Plane planes[kPlaneFrustumNum])
{
    // A point p is inside when -w <= x, y, z <= w for (x, y, z, w) = M p, so each plane is the last
    // row plus or minus one of the first three rows.
    Vector4f row0 = m.GetRow(0);
    Vector4f row1 = m.GetRow(1);
    Vector4f row2 = m.GetRow(2);
    Vector4f row3 = m.GetRow(3);
    const Vector4f rows[kPlaneFrustumNum] = {row3 + row0, row3 - row0, row3 + row1,
                                             row3 - row1, row3 + row2, row3 - row2};
    for (int i = 0; i < kPlaneFrustumNum; ++i)
    {
        planes[i].SetABCD(rows[i].x, rows[i].y, rows[i].z, rows[i].w);
        planes[i].NormalizeRobust();
    }
}
