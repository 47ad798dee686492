// Poses, finite-value tests, the descriptions' validity checks and the contact-stream iterator:
// the parts of the kit's vocabulary that every implementation shares.
#include "Platform/Physics/NxActor.h"
#include "Platform/Physics/NxFoundation.h"
#include "Platform/Physics/NxHeightField.h"
#include "Platform/Physics/NxMaterial.h"
#include "Platform/Physics/NxScene.h"
#include "Platform/Physics/NxShape.h"
#include "Platform/Physics/NxUserReports.h"

#include <cmath>

// The description checks share a few small tests: numbers must be finite, poses must hold a true
// rotation, and then each field has its range. A shape's own check runs the common NxShapeDesc
// check first, and an actor description passes only when its shapes and its body pass too. The
// contact iterator is a cursor of three indices (pair, patch, point): a goNext call must have
// returned true before the getters of that level are used, since they index the stream without a
// bounds check.
bool NxIsFinite(float value)
{
    return std::isfinite(value);
}

bool NxIsFinite(const Vector3f& value)
{
    return NxIsFinite(value.x) && NxIsFinite(value.y) && NxIsFinite(value.z);
}

NxMat34 NxMat34::FromQuat(const Quaternionf& rotation, const Vector3f& translation)
{
    NxMat34 pose;
    QuaternionToMatrix(rotation, pose.M);
    pose.t = translation;
    return pose;
}

Quaternionf NxMat34::GetQuat() const
{
    Quaternionf q;
    MatrixToQuaternion(M, q);
    return q;
}

// Undoing p' = M p + t gives p = Mᵀ p' - Mᵀ t, so the new translation must be turned by the
// already transposed matrix. This holds only for a pure rotation; with scale in M the transpose is
// not the inverse.
NxMat34 NxMat34::InverseRigid() const
{
    NxMat34 inverse;
    inverse.M = M;
    inverse.M.Transpose();
    inverse.t = -inverse.M.MultiplyVector3(t);
    return inverse;
}

bool NxMat34::IsFinite() const
{
    for (int i = 0; i < 9; ++i)
        if (!NxIsFinite(M[i]))
            return false;
    return NxIsFinite(t);
}

// The product applies b first, then a: a(b(p)) = Ma (Mb p + tb) + ta. Swapping the operands gives
// a different pose.
NxMat34 operator*(const NxMat34& a, const NxMat34& b)
{
    NxMat34 product;
    product.M = a.M;
    product.M *= b.M;
    product.t = a.M.MultiplyVector3(b.t) + a.t;
    return product;
}

// ---- Descriptions. ----

namespace
{
bool IsRotation(const Matrix3x3f& m)
{
    // Columns of unit length, orthogonal, right-handed (with room for float rounding).
    const float kTolerance = 1e-3F;
    // The squared length is compared, which saves a root and makes the test about twice as strict
    // on the length: a column of length 1.001 gives 1.002 and is refused.
    for (int c = 0; c < 3; ++c)
    {
        Vector3f column = m.GetColumn(c);
        if (std::fabs(Dot(column, column) - 1.0F) > kTolerance)
            return false;
    }
    if (std::fabs(Dot(m.GetColumn(0), m.GetColumn(1))) > kTolerance ||
        std::fabs(Dot(m.GetColumn(0), m.GetColumn(2))) > kTolerance ||
        std::fabs(Dot(m.GetColumn(1), m.GetColumn(2))) > kTolerance)
        return false;
    // A mirrored matrix passes all the tests above but has a determinant near -1, so the sign
    // alone is enough to tell it apart.
    return m.GetDeterminant() > 0.0F;
}

bool IsValidMode(NxCombineMode mode)
{
    // NX_CM_N_VALUES is the end of the range, not a mode, and is refused like any other number
    // outside the enumeration.
    return mode >= NX_CM_AVERAGE && mode < NX_CM_N_VALUES;
}
} // namespace

bool NxShapeDesc::isValid() const
{
    // A group is used as a bit number in a 32-bit mask, so 31 is the highest one. The finite test
    // comes before the rotation test, which expects real numbers.
    return localPose.IsFinite() && IsRotation(localPose.M) && group < 32 && NxIsFinite(density) && density >= 0.0F;
}

bool NxBoxShapeDesc::isValid() const
{
    // A side of 0 passes, so a flat box is valid, while a sphere or capsule needs a radius above
    // 0.
    return NxShapeDesc::isValid() && NxIsFinite(dimensions) && dimensions.x >= 0.0F && dimensions.y >= 0.0F &&
           dimensions.z >= 0.0F;
}

bool NxSphereShapeDesc::isValid() const
{
    return NxShapeDesc::isValid() && NxIsFinite(radius) && radius > 0.0F;
}

bool NxCapsuleShapeDesc::isValid() const
{
    return NxShapeDesc::isValid() && NxIsFinite(radius) && radius > 0.0F && NxIsFinite(height) && height >= 0.0F;
}

bool NxHeightFieldShapeDesc::isValid() const
{
    // A height scale of 0 only flattens the field, but a row or column scale of 0 would collapse
    // its cells to nothing.
    return NxShapeDesc::isValid() && heightField != nullptr && NxIsFinite(heightScale) && heightScale >= 0.0F &&
           NxIsFinite(rowScale) && rowScale > 0.0F && NxIsFinite(columnScale) && columnScale > 0.0F;
}

bool NxHeightFieldDesc::isValid() const
{
    // Two rows and two columns make one cell, the smallest surface. The stride may exceed the four
    // bytes of a sample, so samples can sit inside larger records.
    return nbRows >= 2 && nbColumns >= 2 && format == NX_HF_S16_TM && samples != nullptr && sampleStride >= 4 &&
           NxIsFinite(verticalExtent) && NxIsFinite(thickness) && NxIsFinite(convexEdgeThreshold) &&
           convexEdgeThreshold >= 0.0F;
}

bool NxBodyDesc::isValid() const
{
    if (!massLocalPose.IsFinite() || !IsRotation(massLocalPose.M))
        return false;
    if (!NxIsFinite(massSpaceInertia) || massSpaceInertia.x < 0.0F || massSpaceInertia.y < 0.0F ||
        massSpaceInertia.z < 0.0F)
        return false;
    if (!NxIsFinite(mass) || mass < 0.0F || !NxIsFinite(linearVelocity) || !NxIsFinite(angularVelocity))
        return false;
    if (!NxIsFinite(wakeUpCounter) || wakeUpCounter < 0.0F || !NxIsFinite(linearDamping) || linearDamping < 0.0F ||
        !NxIsFinite(angularDamping) || angularDamping < 0.0F)
        return false;
    // These three are tested for being finite only; a negative value passes.
    if (!NxIsFinite(maxAngularVelocity) || !NxIsFinite(sleepLinearVelocity) || !NxIsFinite(sleepAngularVelocity))
        return false;
    return solverIterationCount >= 1 && solverIterationCount <= 255;
}

bool NxActorDesc::isValid() const
{
    if (!globalPose.IsFinite() || !IsRotation(globalPose.M) || !NxIsFinite(density) || density < 0.0F)
        return false;
    for (const NxShapeDesc* shape : shapes)
        if (shape == nullptr || !shape->isValid())
            return false;
    // Without a body there is no mass to settle, so the actor is valid here even with no shapes.
    if (body == nullptr)
        return true;
    if (!body->isValid())
        return false;
    // A body needs something to take its mass from: its own mass, a density or at least one shape.
    // Mass 0 and density 0 pass with one shape and fail with none.
    return body->mass > 0.0F || density > 0.0F || !shapes.empty();
}

void NxMaterialDesc::setToDefault()
{
    dynamicFriction = 0.5F;
    staticFriction = 0.5F;
    restitution = 0.0F;
    dynamicFrictionV = 0.0F;
    staticFrictionV = 0.0F;
    // A unit vector, so that raising NX_MF_ANISOTROPIC on a default description keeps it valid.
    dirOfAnisotropy = Vector3f(1.0F, 0.0F, 0.0F);
    flags = 0;
    frictionCombineMode = NX_CM_AVERAGE;
    restitutionCombineMode = NX_CM_AVERAGE;
}

bool NxMaterialDesc::isValid() const
{
    if (!NxIsFinite(dynamicFriction) || !NxIsFinite(staticFriction) || !NxIsFinite(restitution) ||
        !NxIsFinite(dynamicFrictionV) || !NxIsFinite(staticFrictionV) || !NxIsFinite(dirOfAnisotropy))
        return false;
    if (dynamicFriction < 0.0F || staticFriction < 0.0F || restitution < 0.0F || restitution > 1.0F ||
        dynamicFrictionV < 0.0F || staticFrictionV < 0.0F)
        return false;
    if (!IsValidMode(frictionCombineMode) || !IsValidMode(restitutionCombineMode))
        return false;
    // The direction matters only with the flag set; without it any finite vector passes, even
    // zero.
    if ((flags & NX_MF_ANISOTROPIC) != 0 && std::fabs(SqrMagnitude(dirOfAnisotropy) - 1.0F) > 1e-3F)
        return false;
    return true;
}

bool NxSceneDesc::isValid() const
{
    return NxIsFinite(gravity) && NxIsFinite(maxTimestep) && maxTimestep > 0.0F && maxIter >= 1;
}

// ---- The contact stream. ----

bool NxContactStreamIterator::goNextPair()
{
    // The inner indices go back to -1, one before the first entry, so the next goNextPatch lands
    // on patch 0 and does not carry on from the previous pair's position.
    ++m_PairIndex;
    m_PatchIndex = -1;
    m_PointIndex = -1;
    return m_PairIndex < (int)m_Pair.stream.size();
}

NxShape* NxContactStreamIterator::getShape(int index) const
{
    // The mask keeps the index to 0 or 1, so 2 reads shape 0 again.
    return m_Pair.stream[m_PairIndex].shapes[index & 1];
}

NxU32 NxContactStreamIterator::getShapeFlags() const
{
    return m_Pair.stream[m_PairIndex].shapeFlags;
}

NxU32 NxContactStreamIterator::getNumPatches() const
{
    return (NxU32)m_Pair.stream[m_PairIndex].patches.size();
}

bool NxContactStreamIterator::goNextPatch()
{
    // Each patch starts its points afresh. For patches of 3 and 1 points, goNextPoint answers true
    // three times, then false; after the next goNextPatch it answers true once, then false.
    ++m_PatchIndex;
    m_PointIndex = -1;
    return m_PatchIndex < (int)m_Pair.stream[m_PairIndex].patches.size();
}

const Vector3f& NxContactStreamIterator::getPatchNormal() const
{
    return m_Pair.stream[m_PairIndex].patches[m_PatchIndex].normal;
}

NxU32 NxContactStreamIterator::getNumPoints() const
{
    return (NxU32)m_Pair.stream[m_PairIndex].patches[m_PatchIndex].points.size();
}

bool NxContactStreamIterator::goNextPoint()
{
    ++m_PointIndex;
    return m_PointIndex < (int)m_Pair.stream[m_PairIndex].patches[m_PatchIndex].points.size();
}

const Vector3f& NxContactStreamIterator::getPoint() const
{
    // Needs all three indices on an entry, so it is valid only after goNextPair, goNextPatch and
    // goNextPoint have each returned true.
    return m_Pair.stream[m_PairIndex].patches[m_PatchIndex].points[m_PointIndex].point;
}

NxReal NxContactStreamIterator::getSeparation() const
{
    return m_Pair.stream[m_PairIndex].patches[m_PatchIndex].points[m_PointIndex].separation;
}
