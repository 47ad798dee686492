// Internal calls of TalmarEngine.Transform: local and world pose, matrices, space conversion,
// rotation about axes, look-at, and the hierarchy (parent, root, children, find). Value types cross
// by pointer (the managed layouts are the native records').
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/TransformBindings.h"

#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Export/ScriptingExportUtility.h"
#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Mono/MonoInternalCalls.h"
#include "Runtime/Mono/MonoUtility.h"

#include <mono/metadata/object.h>

#include <string>

namespace
{
// Connects the script-side transform methods to native Transform objects. Each entry point first
// turns its managed object into a Transform through Self, which raises the null reference
// exception when there is none, and then tests the result before using it. Plain property
// accessors and space conversions are stamped out by macros, while movement, rotation and
// hierarchy calls are written by hand. Poses are read from and written back to the Transform
// itself, so no state is held here. The table at the end names the functions for the scripting
// runtime, and RegisterTransformInternalCalls submits it.
Transform* Self(MonoObject* self)
{
    Transform* transform = ManagedObjectToNative<Transform>(self);
    // After the raise, control continues to the return with a null pointer. That is why callers
    // check the result instead of relying on the raise to leave the function.
    if (transform == nullptr)
        RaiseNullReferenceException();
    return transform;
}

// Expression is pasted in as text and refers to t, the variable declared inside the macro, so
// renaming t breaks the uses below. With a null self, *out is left unwritten.
#define TALMAR_GETTER(Name, Type, Expression)                                                                          \
    void Transform_INTERNAL_get_##Name(MonoObject* self, Type* out)                                                    \
    {                                                                                                                  \
        if (Transform* t = Self(self))                                                                                 \
            *out = Expression;                                                                                         \
    }
// Call is just a method name, and the macro supplies the object and the dereferenced value. The
// value pointer is read only after self has resolved.
#define TALMAR_SETTER(Name, Type, Call)                                                                                \
    void Transform_INTERNAL_set_##Name(MonoObject* self, const Type* value)                                            \
    {                                                                                                                  \
        if (Transform* t = Self(self))                                                                                 \
            t->Call(*value);                                                                                           \
    }

// This line expands to Transform_INTERNAL_get_position(MonoObject*, Vector3f*), and the binding
// table refers to that generated name. Changing the first argument therefore means changing the
// table as well. lossyScale and the two matrices have a getter only.
TALMAR_GETTER(position, Vector3f, t->GetPosition())
TALMAR_SETTER(position, Vector3f, SetPosition)
TALMAR_GETTER(localPosition, Vector3f, t->GetLocalPosition())
TALMAR_SETTER(localPosition, Vector3f, SetLocalPosition)
TALMAR_GETTER(localEulerAngles, Vector3f, t->GetLocalEulerAngles())
TALMAR_SETTER(localEulerAngles, Vector3f, SetLocalEulerAngles)
TALMAR_GETTER(rotation, Quaternionf, t->GetRotation())
TALMAR_SETTER(rotation, Quaternionf, SetRotation)
TALMAR_GETTER(localRotation, Quaternionf, t->GetLocalRotation())
TALMAR_SETTER(localRotation, Quaternionf, SetLocalRotation)
TALMAR_GETTER(localScale, Vector3f, t->GetLocalScale())
TALMAR_SETTER(localScale, Vector3f, SetLocalScale)
TALMAR_GETTER(lossyScale, Vector3f, t->GetLossyScale())
TALMAR_GETTER(worldToLocalMatrix, Matrix4x4f, t->GetWorldToLocalMatrix())
TALMAR_GETTER(localToWorldMatrix, Matrix4x4f, t->GetLocalToWorldMatrix())
#undef TALMAR_GETTER
#undef TALMAR_SETTER

MonoObject* Transform_get_parent(MonoObject* self)
{
    Transform* t = Self(self);
    return t ? GetManagedWrapper(t->GetParent()) : nullptr;
}

// A missing or destroyed parent counts as none; a parent inside the own subtree is ignored.
void Transform_set_parent(MonoObject* self, MonoObject* parent)
{
    // The result of SetParent is dropped, unlike in Transform_DetachChildren, so a refused parent
    // gives the script no error from here.
    if (Transform* t = Self(self))
        t->SetParent(ManagedObjectToNative<Transform>(parent), Transform::kWorldPositionStays);
}

MonoObject* Transform_get_root(MonoObject* self)
{
    Transform* t = Self(self);
    // GetRoot returns a reference, so its address can be taken without a null test.
    return t ? GetManagedWrapper(&t->GetRoot()) : nullptr;
}

int Transform_get_childCount(MonoObject* self)
{
    Transform* t = Self(self);
    return t ? t->GetChildrenCount() : 0;
}

// Name serves both as the suffix of the generated function and as the Transform method it calls,
// so the two must match. The result is returned by value, not through an out pointer as in the
// getters, and a null self yields the zero vector.
#define TALMAR_CONVERSION(Name)                                                                                        \
    Vector3f Transform_INTERNAL_CALL_##Name(MonoObject* self, const Vector3f* value)                                   \
    {                                                                                                                  \
        Transform* t = Self(self);                                                                                     \
        return t ? t->Name(*value) : Vector3f(0.0F, 0.0F, 0.0F);                                                       \
    }
TALMAR_CONVERSION(TransformPoint)
TALMAR_CONVERSION(InverseTransformPoint)
TALMAR_CONVERSION(TransformDirection)
TALMAR_CONVERSION(InverseTransformDirection)
#undef TALMAR_CONVERSION

void Transform_INTERNAL_CALL_RotateAround(MonoObject* self, const Vector3f* axis, float angle)
{
    // The angle is in radians here: Transform_INTERNAL_CALL_RotateAxis converts its degrees before
    // calling the same method.
    if (Transform* t = Self(self))
        t->RotateAround(*axis, angle);
}

void Transform_INTERNAL_CALL_RotateAroundLocal(MonoObject* self, const Vector3f* axis, float angle)
{
    if (Transform* t = Self(self))
        t->RotateAroundLocal(*axis, angle);
}

// The look rotation of the direction to the target; when it cannot be built, the turn of the forward
// axis onto the direction; nothing for a target at the transform's own position.
void Transform_INTERNAL_CALL_LookAt(MonoObject* self, const Vector3f* worldPosition, const Vector3f* worldUp)
{
    Transform* t = Self(self);
    if (t == nullptr)
        return;
    // The difference is not normalised, so its length is the distance to the target. The fallback
    // below relies on that.
    Vector3f direction = *worldPosition - t->GetPosition();
    Quaternionf rotation = Quaternionf::identity();
    if (!LookRotationToQuaternion(direction, *worldUp, &rotation))
    {
        float length = Magnitude(direction);
        // The negated test also returns when the length is NaN, which a plain "length <= 1e-5F"
        // would let through. It also keeps the division below away from zero: a target 0.000001
        // units away leaves the rotation unchanged, while a direction of (0, 2, 0) has length 2
        // and becomes (0, 1, 0).
        if (!(length > 1e-5F))
            return;
        Matrix3x3f m;
        // Both arguments are unit vectors. worldUp plays no part in this fallback, so the roll
        // about the direction comes from FromToRotation alone.
        FromToRotation(&m, Vector3f(0.0F, 0.0F, 1.0F), direction / length);
        MatrixToQuaternion(m, rotation);
    }
    t->SetRotation(rotation);
}

// ---- Translate and Rotate: each overload is one internal call doing what the script API's
// property reads and writes did, with the same arithmetic, so the results are the same floats.

// The quaternion product as the script API's Quaternion * Quaternion computes it (in double).
Quaternionf MultiplyAsScripts(const Quaternionf& lhs, const Quaternionf& rhs)
{
    // Casting the first factor makes each product and sum a double, so every component is rounded
    // to float just once, at the end. The components are in x, y, z, w order and the result is not
    // normalised. For a quarter turn about y, (0, 0.7071, 0, 0.7071), multiplied by itself, y is
    // 0.5 + 0.5 = 1 and w is 0.5 - 0.5 = 0, a half turn about y.
    return Quaternionf((float)((double)lhs.w * rhs.x + (double)lhs.x * rhs.w + (double)lhs.y * rhs.z - (double)lhs.z * rhs.y),
                       (float)((double)lhs.w * rhs.y + (double)lhs.y * rhs.w + (double)lhs.z * rhs.x - (double)lhs.x * rhs.z),
                       (float)((double)lhs.w * rhs.z + (double)lhs.z * rhs.w + (double)lhs.x * rhs.y - (double)lhs.y * rhs.x),
                       (float)((double)lhs.w * rhs.w - (double)lhs.x * rhs.x - (double)lhs.y * rhs.y - (double)lhs.z * rhs.z));
}

// Space values. As in the script API, Translate moves in world space only for World and Rotate
// turns in the transform's own space only for Self.
const int kSpaceWorld = 0;
// A value that is neither constant splits the two: with 2, Translate takes the TransformDirection
// branch while Rotate takes the world branch.
const int kSpaceSelf = 1;
// Pi / 180 as a float, so 90 degrees becomes about 1.5708 radians.
const float kDeg2Rad = 0.0174532924F;

// World: position + translation; self: position + TransformDirection(translation).
void Transform_INTERNAL_CALL_Translate(MonoObject* self, const Vector3f* translation, int relativeTo)
{
    Transform* t = Self(self);
    if (t == nullptr)
        return;
    // The translation is added to the world position in both modes, and only its direction depends
    // on the space. In world space, position (1, 0, 0) with translation (0, 0, 2) gives (1, 0, 2).
    const Vector3f position = t->GetPosition();
    t->SetPosition(position + (relativeTo == kSpaceWorld ? *translation : t->TransformDirection(*translation)));
}

// The Euler rotation in degrees; self: localRotation * it; world: rotation * (inverse(rotation) * it
// * rotation).
void Transform_INTERNAL_CALL_Rotate(MonoObject* self, const Vector3f* eulerAngles, int relativeTo)
{
    Transform* t = Self(self);
    if (t == nullptr)
        return;
    // The script passes degrees and EulerToQuaternion is given radians, so all three angles are
    // scaled first.
    const Quaternionf eulerRot = EulerToQuaternion(*eulerAngles * kDeg2Rad);
    if (relativeTo == kSpaceSelf)
        t->SetLocalRotation(MultiplyAsScripts(t->GetLocalRotation(), eulerRot));
    else
    {
        // The rotation is read once, so the inverse and both plain uses come from the same value.
        // For a unit quaternion the product reduces to eulerRot * rotation, but that shorter form
        // rounds differently and would not give the same floats. The nesting order matters for the
        // same reason.
        const Quaternionf rotation = t->GetRotation();
        t->SetRotation(MultiplyAsScripts(rotation, MultiplyAsScripts(MultiplyAsScripts(Inverse(rotation), eulerRot), rotation)));
    }
}

// About an axis by degrees: self space turns the axis into world space first.
void Transform_INTERNAL_CALL_RotateAxis(MonoObject* self, const Vector3f* axis, float angle, int relativeTo)
{
    Transform* t = Self(self);
    if (t == nullptr)
        return;
    // Only the axis depends on the space; the angle is converted either way. RotateAround
    // therefore receives a world-space axis in both cases.
    t->RotateAround(relativeTo == kSpaceSelf ? t->TransformDirection(*axis) : *axis, angle * kDeg2Rad);
}

void Transform_DetachChildren(MonoObject* self)
{
    Transform* t = Self(self);
    if (t == nullptr)
        return;
    // Detaching a child shortens the list, so the loop takes the first entry each time instead of
    // counting an index up, which would skip children. Three children take three passes.
    while (t->GetChildrenCount() > 0)
    {
        Transform* child = t->GetChildren()[0].Resolve();
        // An entry that does not resolve, or a child that refuses to be detached, would leave the
        // count unchanged and the loop running forever. Stopping here leaves the remaining
        // children attached.
        if (child == nullptr || !child->SetParent(nullptr, Transform::kWorldPositionStays))
            break;
    }
}

mono_bool Transform_IsChildOf(MonoObject* self, MonoObject* parent)
{
    Transform* t = Self(self);
    if (t == nullptr)
        return 0;
    Transform* p = ManagedObjectToNative<Transform>(parent);
    // A null or destroyed parent is an error here and not a plain "no", whereas
    // Transform_set_parent accepts it as having no parent. Self is checked first, so at most one
    // exception is raised.
    if (p == nullptr)
    {
        RaiseNullReferenceException();
        return 0;
    }
    return t->IsChildOf(*p);
}

MonoObject* Transform_Find(MonoObject* self, MonoString* name)
{
    Transform* t = Self(self);
    if (t == nullptr)
        return nullptr;
    // The converted string is held in a local because c_str() points into it. It has to outlive
    // the lookup on the next line.
    std::string path = ManagedStringToStdString(name);
    return GetManagedWrapper(t->FindRelativeTransformWithPath(path.c_str()));
}

MonoObject* Transform_GetChild(MonoObject* self, int index)
{
    Transform* t = Self(self);
    if (t == nullptr)
        return nullptr;
    // Both ends are tested while the index is still signed: cast to size_t, -1 would turn into a
    // huge position. With three children, 0 to 2 are accepted. With none, every index raises the
    // exception.
    if (index < 0 || index >= t->GetChildrenCount())
    {
        RaiseTalmarExceptionFormat("Transform child out of bounds");
        return nullptr;
    }
    // The list holds references that have to be resolved to a Transform, and the wrapper is made
    // from the result.
    return GetManagedWrapper(t->GetChildren()[(size_t)index].Resolve());
}

// Names must match the script declarations exactly, including which accessors carry the INTERNAL_
// prefix. get_childCount and GetChildCount share one function, so a change to it affects both. As
// the casts hide the signatures, a parameter changed in a macro above compiles without complaint
// and must be matched by hand.
const InternalCallEntry kTransformBindings[] = {
    {"TalmarEngine.Transform::INTERNAL_get_position", (const void*)&Transform_INTERNAL_get_position},
    {"TalmarEngine.Transform::INTERNAL_set_position", (const void*)&Transform_INTERNAL_set_position},
    {"TalmarEngine.Transform::INTERNAL_get_localPosition", (const void*)&Transform_INTERNAL_get_localPosition},
    {"TalmarEngine.Transform::INTERNAL_set_localPosition", (const void*)&Transform_INTERNAL_set_localPosition},
    {"TalmarEngine.Transform::INTERNAL_get_localEulerAngles", (const void*)&Transform_INTERNAL_get_localEulerAngles},
    {"TalmarEngine.Transform::INTERNAL_set_localEulerAngles", (const void*)&Transform_INTERNAL_set_localEulerAngles},
    {"TalmarEngine.Transform::INTERNAL_get_rotation", (const void*)&Transform_INTERNAL_get_rotation},
    {"TalmarEngine.Transform::INTERNAL_set_rotation", (const void*)&Transform_INTERNAL_set_rotation},
    {"TalmarEngine.Transform::INTERNAL_get_localRotation", (const void*)&Transform_INTERNAL_get_localRotation},
    {"TalmarEngine.Transform::INTERNAL_set_localRotation", (const void*)&Transform_INTERNAL_set_localRotation},
    {"TalmarEngine.Transform::INTERNAL_get_localScale", (const void*)&Transform_INTERNAL_get_localScale},
    {"TalmarEngine.Transform::INTERNAL_set_localScale", (const void*)&Transform_INTERNAL_set_localScale},
    {"TalmarEngine.Transform::get_parent", (const void*)&Transform_get_parent},
    {"TalmarEngine.Transform::set_parent", (const void*)&Transform_set_parent},
    {"TalmarEngine.Transform::INTERNAL_get_worldToLocalMatrix", (const void*)&Transform_INTERNAL_get_worldToLocalMatrix},
    {"TalmarEngine.Transform::INTERNAL_get_localToWorldMatrix", (const void*)&Transform_INTERNAL_get_localToWorldMatrix},
    {"TalmarEngine.Transform::INTERNAL_CALL_RotateAround", (const void*)&Transform_INTERNAL_CALL_RotateAround},
    {"TalmarEngine.Transform::INTERNAL_CALL_RotateAroundLocal", (const void*)&Transform_INTERNAL_CALL_RotateAroundLocal},
    {"TalmarEngine.Transform::INTERNAL_CALL_LookAt", (const void*)&Transform_INTERNAL_CALL_LookAt},
    {"TalmarEngine.Transform::INTERNAL_CALL_Translate", (const void*)&Transform_INTERNAL_CALL_Translate},
    {"TalmarEngine.Transform::INTERNAL_CALL_Rotate", (const void*)&Transform_INTERNAL_CALL_Rotate},
    {"TalmarEngine.Transform::INTERNAL_CALL_RotateAxis", (const void*)&Transform_INTERNAL_CALL_RotateAxis},
    {"TalmarEngine.Transform::INTERNAL_CALL_TransformDirection", (const void*)&Transform_INTERNAL_CALL_TransformDirection},
    {"TalmarEngine.Transform::INTERNAL_CALL_InverseTransformDirection",
     (const void*)&Transform_INTERNAL_CALL_InverseTransformDirection},
    {"TalmarEngine.Transform::INTERNAL_CALL_TransformPoint", (const void*)&Transform_INTERNAL_CALL_TransformPoint},
    {"TalmarEngine.Transform::INTERNAL_CALL_InverseTransformPoint", (const void*)&Transform_INTERNAL_CALL_InverseTransformPoint},
    {"TalmarEngine.Transform::get_root", (const void*)&Transform_get_root},
    {"TalmarEngine.Transform::get_childCount", (const void*)&Transform_get_childCount},
    {"TalmarEngine.Transform::DetachChildren", (const void*)&Transform_DetachChildren},
    {"TalmarEngine.Transform::Find", (const void*)&Transform_Find},
    {"TalmarEngine.Transform::INTERNAL_get_lossyScale", (const void*)&Transform_INTERNAL_get_lossyScale},
    {"TalmarEngine.Transform::IsChildOf", (const void*)&Transform_IsChildOf},
    {"TalmarEngine.Transform::GetChild", (const void*)&Transform_GetChild},
    {"TalmarEngine.Transform::GetChildCount", (const void*)&Transform_get_childCount},
};
} // namespace

// Everything above has internal linkage, so the bindings reach the scripting runtime only through
// this function.
void RegisterTransformInternalCalls()
{
    AddInternalCalls(kTransformBindings);
}
