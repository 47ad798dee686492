// Internal calls of the math group: the parts of Mathf, Bounds, Matrix4x4, Quaternion and Vector3
// that the managed types leave to the engine's math library. Value types arrive by pointer in the
// INTERNAL_CALL_ forms (the managed layouts are the native records') and come back by value.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/MathBindings.h"

#include "Runtime/Geometry/AABB.h"
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Geometry/Ray.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Mono/MonoInternalCalls.h"
#include "Runtime/Terrain/PerlinNoise.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <type_traits>

// The managed structs are read and written in place: their layouts must stay these.
static_assert(sizeof(Vector3f) == 12 && std::is_trivially_copyable_v<Vector3f>);
static_assert(sizeof(Quaternionf) == 16 && std::is_trivially_copyable_v<Quaternionf>);
static_assert(sizeof(Matrix4x4f) == 64 && std::is_trivially_copyable_v<Matrix4x4f>);
// Size alone would not catch swapped or shifted members, so the offset is pinned too: the second
// vector has to start 12 bytes in, right after the first, for the box as for the ray below.
static_assert(sizeof(AABB) == 24 && offsetof(AABB, m_Extent) == 12);
static_assert(sizeof(Ray) == 24 && offsetof(Ray, m_Direction) == 12);

namespace
{
// Given, with the fixed line number 38, as the source location of the log entry that
// Quaternion_LookRotation reports.
const char* const kBindingFile = "Runtime/ExportGenerated/iPhonePlayer-armv7/Math";
// Compared with the axis length itself, not its square. An axis of exactly this length or shorter
// counts as having no direction, which also keeps the division in AxisAngleOrIdentity away from
// zero.
const float kAxisEpsilon = 0.000001F;

// ---- Mathf ----

int Mathf_NextPowerOfTwo(int value)
{
    // The helper takes an unsigned number, so a negative argument arrives there as a very large
    // one: -1 becomes 4294967295.
    return (int)NextPowerOfTwo((std::uint32_t)value);
}

int Mathf_ClosestPowerOfTwo(int value)
{
    return (int)ClosestPowerOfTwo((std::uint32_t)value);
}

std::int32_t Mathf_IsPowerOfTwo(int value)
{
    // Answers a full 32-bit 0 or 1 instead of a C++ bool, so the result does not depend on the
    // size of bool. The other yes-or-no calls here do the same.
    return IsPowerOfTwo((std::uint32_t)value) ? 1 : 0;
}

float Mathf_PerlinNoise(float x, float y)
{
    return PerlinNoiseNormalized(x, y);
}

// ---- Bounds ----

std::int32_t Bounds_Contains(const AABB* bounds, const Vector3f* point)
{
    return bounds->IsInside(*point) ? 1 : 0;
}

float Bounds_SqrDistance(const AABB* bounds, const Vector3f* point)
{
    // The helper wants the point first and the box second, the reverse of the order in which they
    // arrive.
    return CalculateSqrDistance(*point, *bounds);
}

std::int32_t Bounds_IntersectRay(const Ray* ray, const AABB* bounds, float* distance)
{
    // The helper gets the caller's own distance variable. Nothing here sets it on a miss, so the
    // returned 0 or 1 has to be looked at before the distance.
    return IntersectRayAABB(*ray, *bounds, distance) ? 1 : 0;
}

// ---- Matrix4x4 ----

Matrix4x4f Matrix4x4_Ortho(float left, float right, float bottom, float top, float zNear, float zFar)
{
    Matrix4x4f m;
    m.SetOrtho(left, right, bottom, top, zNear, zFar);
    return m;
}

Matrix4x4f Matrix4x4_Perspective(float fov, float aspect, float zNear, float zFar)
{
    Matrix4x4f m;
    m.SetPerspective(fov, aspect, zNear, zFar);
    return m;
}

Matrix4x4f Matrix4x4_TRS(const Vector3f* pos, const Quaternionf* q, const Vector3f* s)
{
    Matrix4x4f m;
    // The rotation is used as passed; unlike Quaternion_ToEulerRad, this call does not normalize
    // it first.
    m.SetTRS(*pos, *q, *s);
    return m;
}

std::int32_t Matrix4x4_get_isIdentity(const Matrix4x4f* self)
{
    // The tolerance lets a matrix with rounding residue, such as 1.000001 on the diagonal, still
    // count as the identity.
    return self->IsIdentity(0.00001F) ? 1 : 0;
}

std::int32_t Matrix4x4_Invert(const Matrix4x4f* in, Matrix4x4f* out)
{
    // Writes straight into the caller's matrix and reports success, which Matrix4x4_Inverse does
    // not; callers that must tell a singular matrix apart need this form.
    return InvertMatrix4x4General(in->m_Data, out->m_Data) ? 1 : 0;
}

Matrix4x4f Matrix4x4_Inverse(const Matrix4x4f* m)
{
    Matrix4x4f result = *m;
    // The copy is source and destination at once, so the helper has to go on supporting inversion
    // in place. Its success flag is dropped because this form returns only a matrix.
    InvertMatrix4x4General(result.m_Data, result.m_Data);
    return result;
}

Matrix4x4f Matrix4x4_Transpose(const Matrix4x4f* m)
{
    // Transpose works in place and the pointer leads to the caller's own struct, so the work is
    // done on a copy.
    Matrix4x4f result = *m;
    result.Transpose();
    return result;
}

// ---- Quaternion ----

// (axis / |axis| * sin(angle / 2), cos(angle / 2)), or the identity for an axis of no usable length.
Quaternionf AxisAngleOrIdentity(const Vector3f& axis, float angle)
{
    float length = Magnitude(axis);
    // A length that is not a number fails this comparison as well and ends in the identity.
    if (length > kAxisEpsilon)
    {
        float half = angle * 0.5F;
        // Dividing the sine by the length normalizes the axis in the same multiplication. For axis
        // (0, 2, 0) and an angle of pi, the length is 2, half is pi / 2 and s is 1 / 2, which
        // gives about (0, 1, 0, 0): half a turn about y.
        float s = std::sin(half) / length;
        return Quaternionf(axis.x * s, axis.y * s, axis.z * s, std::cos(half));
    }
    return Quaternionf::identity();
}

Quaternionf Quaternion_Inverse(const Quaternionf* q)
{
    return Inverse(*q);
}

Quaternionf Quaternion_FromEulerRad(const Vector3f* euler)
{
    return EulerToQuaternion(*euler);
}

Vector3f Quaternion_ToEulerRad(const Quaternionf* q)
{
    // A script may pass a quaternion whose length has drifted from 1, so it is normalized before
    // angles are taken from it.
    return QuaternionToEuler(NormalizeSafe(*q));
}

Quaternionf Quaternion_Slerp(const Quaternionf* from, const Quaternionf* to, float t)
{
    // The clamp keeps the result between the two ends: t = 1.5 gives the same as t = 1, and t =
    // -0.2 the same as t = 0.
    return Slerp(*from, *to, clamp01(t));
}

Quaternionf Quaternion_UnclampedSlerp(const Quaternionf* from, const Quaternionf* to, float t)
{
    // Here t goes through unclamped, so 1.5 asks for a rotation beyond the target; this is the
    // only difference from Quaternion_Slerp.
    return Slerp(*from, *to, t);
}

Quaternionf Quaternion_Lerp(const Quaternionf* from, const Quaternionf* to, float t)
{
    return Lerp(*from, *to, clamp01(t));
}

Quaternionf Quaternion_FromToRotation(const Vector3f* from, const Vector3f* to)
{
    return FromToQuaternion(*from, *to);
}

Quaternionf Quaternion_AxisAngle(const Vector3f* axis, float radians)
{
    return AxisAngleOrIdentity(*axis, radians);
}

Quaternionf Quaternion_AngleAxis(float degrees, const Vector3f* axis)
{
    // Degrees become radians by way of the fraction of a full turn: 90 / 360 = 0.25, times 2 pi is
    // about 1.5708. Quaternion_AxisAngle already receives radians and skips this step.
    return AxisAngleOrIdentity(*axis, degrees / 360.0F * 2.0F * 3.1415927F);
}

void Quaternion_ToAxisAngleRad(const Quaternionf* q, Vector3f* axis, float* radians)
{
    QuaternionToAxisAngle(NormalizeSafe(*q), axis, radians);
}

Quaternionf Quaternion_LookRotation(const Vector3f* forward, const Vector3f* upwards)
{
    Quaternionf q = Quaternionf::identity();
    // First choice: a rotation that honours both vectors. When the helper cannot build one, the
    // steps below drop the up vector and use the forward direction alone.
    if (LookRotationToQuaternion(*forward, *upwards, &q))
        return q;
    float length = Magnitude(*forward);
    // The shortest turn from +z to forward still leaves a usable view direction. Forward is
    // divided by its length first: (0, 5, 0) becomes (0, 1, 0). The length test keeps that
    // division away from zero.
    if (length > Vector3f::epsilon)
        return FromToQuaternionSafe(Vector3f::zAxis, *forward / length);
    // Without any forward direction the script gets a log entry and the identity, not an
    // exception.
    ReportLogEntry("Look rotation viewing vector is zero", 0, kBindingFile, 38, kLog, 0, 0);
    return Quaternionf::identity();
}

// ---- Vector3 ----

Vector3f Vector3_Slerp(const Vector3f* a, const Vector3f* b, float t)
{
    return Slerp(*a, *b, clamp01(t));
}

Vector3f Vector3_RotateTowards(const Vector3f* current, const Vector3f* target,
                                                    float maxRadiansDelta, float maxMagnitudeDelta)
{
    return RotateTowards(*current, *target, maxRadiansDelta, maxMagnitudeDelta);
}

void Vector3_OrthoNormalize2(Vector3f* normal, Vector3f* tangent)
{
    // The vectors are changed in place, in the caller's own variables; nothing is returned.
    OrthoNormalize(normal, tangent);
}

void Vector3_OrthoNormalize3(Vector3f* normal, Vector3f* tangent, Vector3f* binormal)
{
    OrthoNormalize3(normal, tangent, binormal);
}

// Each name has to match the managed declaration exactly. The cast to const void* drops the
// function's signature, so the compiler cannot notice when parameters here and in the managed type
// drift apart. get_isIdentity takes a pointer without the INTERNAL_CALL_ form because an instance
// method of a struct receives the struct's address.
const InternalCallEntry kMathBindings[] = {
    {"TalmarEngine.Mathf::NextPowerOfTwo", (const void*)&Mathf_NextPowerOfTwo},
    {"TalmarEngine.Mathf::ClosestPowerOfTwo", (const void*)&Mathf_ClosestPowerOfTwo},
    {"TalmarEngine.Mathf::IsPowerOfTwo", (const void*)&Mathf_IsPowerOfTwo},
    {"TalmarEngine.Mathf::PerlinNoise", (const void*)&Mathf_PerlinNoise},
    {"TalmarEngine.Bounds::INTERNAL_CALL_Internal_Contains", (const void*)&Bounds_Contains},
    {"TalmarEngine.Bounds::INTERNAL_CALL_Internal_SqrDistance",
     (const void*)&Bounds_SqrDistance},
    {"TalmarEngine.Bounds::INTERNAL_CALL_Internal_IntersectRay",
     (const void*)&Bounds_IntersectRay},
    {"TalmarEngine.Matrix4x4::Ortho", (const void*)&Matrix4x4_Ortho},
    {"TalmarEngine.Matrix4x4::Perspective", (const void*)&Matrix4x4_Perspective},
    {"TalmarEngine.Matrix4x4::INTERNAL_CALL_TRS", (const void*)&Matrix4x4_TRS},
    {"TalmarEngine.Matrix4x4::get_isIdentity", (const void*)&Matrix4x4_get_isIdentity},
    {"TalmarEngine.Matrix4x4::INTERNAL_CALL_Invert", (const void*)&Matrix4x4_Invert},
    {"TalmarEngine.Matrix4x4::INTERNAL_CALL_Inverse", (const void*)&Matrix4x4_Inverse},
    {"TalmarEngine.Matrix4x4::INTERNAL_CALL_Transpose", (const void*)&Matrix4x4_Transpose},
    {"TalmarEngine.Quaternion::INTERNAL_CALL_Inverse", (const void*)&Quaternion_Inverse},
    {"TalmarEngine.Quaternion::INTERNAL_CALL_Internal_FromEulerRad",
     (const void*)&Quaternion_FromEulerRad},
    {"TalmarEngine.Quaternion::INTERNAL_CALL_Internal_ToEulerRad",
     (const void*)&Quaternion_ToEulerRad},
    {"TalmarEngine.Quaternion::INTERNAL_CALL_Slerp", (const void*)&Quaternion_Slerp},
    {"TalmarEngine.Quaternion::INTERNAL_CALL_UnclampedSlerp",
     (const void*)&Quaternion_UnclampedSlerp},
    {"TalmarEngine.Quaternion::INTERNAL_CALL_Lerp", (const void*)&Quaternion_Lerp},
    {"TalmarEngine.Quaternion::INTERNAL_CALL_FromToRotation",
     (const void*)&Quaternion_FromToRotation},
    {"TalmarEngine.Quaternion::INTERNAL_CALL_AxisAngle", (const void*)&Quaternion_AxisAngle},
    {"TalmarEngine.Quaternion::INTERNAL_CALL_AngleAxis", (const void*)&Quaternion_AngleAxis},
    {"TalmarEngine.Quaternion::INTERNAL_CALL_Internal_ToAxisAngleRad",
     (const void*)&Quaternion_ToAxisAngleRad},
    {"TalmarEngine.Quaternion::INTERNAL_CALL_LookRotation", (const void*)&Quaternion_LookRotation},
    {"TalmarEngine.Vector3::INTERNAL_CALL_Slerp", (const void*)&Vector3_Slerp},
    {"TalmarEngine.Vector3::INTERNAL_CALL_RotateTowards", (const void*)&Vector3_RotateTowards},
    {"TalmarEngine.Vector3::INTERNAL_CALL_Internal_OrthoNormalize2",
     (const void*)&Vector3_OrthoNormalize2},
    {"TalmarEngine.Vector3::INTERNAL_CALL_Internal_OrthoNormalize3",
     (const void*)&Vector3_OrthoNormalize3},
};
} // namespace

void RegisterMathInternalCalls()
{
    // The array is passed whole, without a separate count, so a new call needs only its function
    // and a row in the table.
    AddInternalCalls(kMathBindings);
}
