// Internal calls of the particle group: the emitter's settings, particles and bursts, the animator's
// forces and colour keys, the particle renderer's stretching and UV animation, and the line and trail
// renderers' points, widths and colours.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/ParticleBindings.h"

#include "Runtime/ExportGenerated/iPhonePlayer-armv7/GraphicsBindingSupport.h"
#include "Runtime/Filters/Misc/LineRenderer.h"
#include "Runtime/Filters/Misc/TrailRenderer.h"
#include "Runtime/Filters/Particles/ParticleAnimator.h"
#include "Runtime/Filters/Particles/ParticleEmitter.h"
#include "Runtime/Filters/Particles/ParticleRenderer.h"
#include "Runtime/Mono/MonoCommonClasses.h"

#include <algorithm>
#include <vector>

namespace
{
// Builds the managed array that a getter returns from native values. Nothing here checks
// elementClass against T, so the caller has to pair them: ColorRGBAf goes with the color class and
// Rectf with the rect class.
template <class T> MonoArray* ArrayOf(const T* values, size_t count, MonoClass* elementClass)
{
    // The data() pointer of an empty vector need not be null, so a count of 0 replaces it with
    // null.
    return NewManagedArrayFromBuffer(count != 0 ? values : nullptr, (int)count, elementClass);
}

// The element storage of a managed array of value-type elements (null for a null or empty array).
template <class T> T* ElementsOf(MonoArray* array)
{
    // The length is tested first, so the data pointer is asked for only when there is at least one
    // element. T must have the layout of the managed element, because sizeof(T) is the step from
    // one element to the next; callers pass a const T when they only read.
    return ManagedArrayLength(array) != 0 ? static_cast<T*>(ManagedArrayData(array, sizeof(T))) : nullptr;
}

// Filter for settings with a lower bound of zero: -0.5 is stored as 0 and 2.5 as 2.5. It looks at
// one value alone, so no order between a minimum and its maximum is kept here; a minSize above
// maxSize is stored as given.
float NotNegative(float value)
{
    // A NaN compares false and comes back as it is.
    return value < 0.0F ? 0.0F : value;
}

// Fills the Filter slot of TALMAR_PARTICLE_FLOAT for fields that accept negative values too, so
// one macro serves both clamped and unclamped settings.
float Unchanged(float value)
{
    return value;
}

// A float field read as stored and written through a filter (the clamps of the settings).
#define TALMAR_PARTICLE_FLOAT(Class, Name, Field, Filter)                                                    \
    float Class##_get_##Name(MonoObject* self)                                                               \
    {                                                                                                        \
        Class* native = GraphicsSelf<Class>(self);                                                           \
        return native != nullptr ? native->Field : 0.0F;                                                     \
    }                                                                                                        \
    void Class##_set_##Name(MonoObject* self, float value)                                                   \
    {                                                                                                        \
        if (Class* native = GraphicsSelf<Class>(self))                                                       \
            native->Field = Filter(value);                                                                   \
    }

// Generates the getter and setter of a bool field. A nonzero ManagedBool of whatever size stores
// true, so a 2 written by the caller reads back as true. Without a native object the getter
// answers false and the setter writes nothing.
#define TALMAR_PARTICLE_BOOL(Class, Name, Field)                                                             \
    ManagedBool Class##_get_##Name(MonoObject* self)                                                         \
    {                                                                                                        \
        Class* native = GraphicsSelf<Class>(self);                                                           \
        return native != nullptr && native->Field;                                                           \
    }                                                                                                        \
    void Class##_set_##Name(MonoObject* self, ManagedBool value)                                             \
    {                                                                                                        \
        if (Class* native = GraphicsSelf<Class>(self))                                                       \
            native->Field = value != 0;                                                                      \
    }

// Vectors cross through a pointer instead of a return value, so these functions carry INTERNAL_ in
// their names and are listed with TALMAR_GFX_VALUE, not TALMAR_GFX_PROPERTY. Without a native
// object the getter leaves *value as the caller had it. The vector is copied whole in both
// directions, with no clamping.
#define TALMAR_PARTICLE_VECTOR(Class, Name, Field)                                                           \
    void Class##_INTERNAL_get_##Name(MonoObject* self, Vector3f* value)                                      \
    {                                                                                                        \
        if (Class* native = GraphicsSelf<Class>(self))                                                       \
            *value = native->Field;                                                                          \
    }                                                                                                        \
    void Class##_INTERNAL_set_##Name(MonoObject* self, const Vector3f* value)                                \
    {                                                                                                        \
        if (Class* native = GraphicsSelf<Class>(self))                                                       \
            native->Field = *value;                                                                          \
    }

// ---- ParticleEmitter.

ManagedBool ParticleEmitter_get_emit(MonoObject* self)
{
    // The getters of this group share this form: resolve the wrapper, then answer a neutral value
    // (false, 0 or null) when no native object comes back.
    ParticleEmitter* emitter = GraphicsSelf<ParticleEmitter>(self);
    return emitter != nullptr && emitter->GetEmit();
}

void ParticleEmitter_set_emit(MonoObject* self, ManagedBool value)
{
    // The declaration inside the condition resolves and tests the object in one step; with no
    // native object the call ends and nothing has changed.
    if (ParticleEmitter* emitter = GraphicsSelf<ParticleEmitter>(self))
        emitter->SetEmit(value != 0);
}

ManagedBool ParticleEmitter_get_enabled(MonoObject* self)
{
    // Enabled is separate from emit and has its own pair of accessors on the emitter, so switching
    // one here does not write the other.
    ParticleEmitter* emitter = GraphicsSelf<ParticleEmitter>(self);
    return emitter != nullptr && emitter->GetEnabled();
}

void ParticleEmitter_set_enabled(MonoObject* self, ManagedBool value)
{
    if (ParticleEmitter* emitter = GraphicsSelf<ParticleEmitter>(self))
        emitter->SetEnabled(value != 0);
}

// A line such as this one generates ParticleEmitter_get_minSize and ParticleEmitter_set_minSize.
// The second argument forms those names and must match the table entry further down, while the
// third is the native field. The six size, energy and emission limits are clamped at 0, so writing
// -1 to minSize reads back as 0; emitterVelocityScale may be negative.
TALMAR_PARTICLE_FLOAT(ParticleEmitter, minSize, minSize, NotNegative)
TALMAR_PARTICLE_FLOAT(ParticleEmitter, maxSize, maxSize, NotNegative)
TALMAR_PARTICLE_FLOAT(ParticleEmitter, minEnergy, minEnergy, NotNegative)
TALMAR_PARTICLE_FLOAT(ParticleEmitter, maxEnergy, maxEnergy, NotNegative)
TALMAR_PARTICLE_FLOAT(ParticleEmitter, minEmission, minEmission, NotNegative)
TALMAR_PARTICLE_FLOAT(ParticleEmitter, maxEmission, maxEmission, NotNegative)
TALMAR_PARTICLE_FLOAT(ParticleEmitter, emitterVelocityScale, emitterVelocityScale, Unchanged)
TALMAR_PARTICLE_VECTOR(ParticleEmitter, worldVelocity, worldVelocity)
TALMAR_PARTICLE_VECTOR(ParticleEmitter, localVelocity, localVelocity)
TALMAR_PARTICLE_VECTOR(ParticleEmitter, rndVelocity, rndVelocity)
// Live particles are left in the space they were made in.
TALMAR_PARTICLE_BOOL(ParticleEmitter, useWorldSpace, m_UseWorldSpace)
TALMAR_PARTICLE_BOOL(ParticleEmitter, rndRotation, rndRotation)
// Degrees per second, as scripts give it.
TALMAR_PARTICLE_FLOAT(ParticleEmitter, angularVelocity, angularVelocity, Unchanged)
TALMAR_PARTICLE_FLOAT(ParticleEmitter, rndAngularVelocity, rndAngularVelocity, NotNegative)

int ParticleEmitter_get_particleCount(MonoObject* self)
{
    ParticleEmitter* emitter = GraphicsSelf<ParticleEmitter>(self);
    // Counts the live particles at the moment of the call; a later simulation step or burst can
    // change it, so a script should not rely on an older value when it indexes the particles
    // array.
    return emitter != nullptr ? emitter->GetParticleCount() : 0;
}

// One script-side record per live particle, filled in place.
MonoArray* ParticleEmitter_get_particles(MonoObject* self)
{
    ParticleEmitter* emitter = GraphicsSelf<ParticleEmitter>(self);
    // No native object gives a null array, which a script can tell apart from the array of length
    // 0 that an emitter without particles gives.
    if (emitter == nullptr)
        return nullptr;
    // The count is read once and used for both the array's length and the range to fill, so the
    // copy cannot run past the array.
    const int count = emitter->GetParticleCount();
    // The elements are records stored inline in the array, so the managed particle class must have
    // the same layout as ScriptParticle. At 60 bytes a record, 10 live particles fill 600 bytes.
    MonoArray* array = NewManagedObjectArray(GetMonoCommonClasses().particle, (size_t)count);
    // Skipped when the allocation gave null, which is then returned, and when there is nothing to
    // copy, so an empty array's storage is not touched.
    if (array != nullptr && count != 0)
        emitter->ReadParticles(static_cast<ScriptParticle*>(ManagedArrayData(array, sizeof(ScriptParticle))),
                               0, count);
    return array;
}

// A null array counts as empty: every particle goes.
void ParticleEmitter_set_particles(MonoObject* self, MonoArray* particles)
{
    // A null or empty array arrives at SetParticles as a null pointer with count 0, and an array
    // of three records as a pointer to the first with count 3. Pointer and count come from the
    // same array and must stay together, since the pointer alone carries no length.
    if (ParticleEmitter* emitter = GraphicsSelf<ParticleEmitter>(self))
        emitter->SetParticles(ElementsOf<const ScriptParticle>(particles),
                              (int)ManagedArrayLength(particles));
}

void ParticleEmitter_INTERNAL_CALL_ClearParticles(MonoObject* self)
{
    // The particles go while the settings are left alone: this call writes neither emit nor
    // enabled.
    if (ParticleEmitter* emitter = GraphicsSelf<ParticleEmitter>(self))
        emitter->ClearParticles();
}

// A burst without emitter velocity; a count of 0 or less emits nothing.
void ParticleEmitter_Emit2(MonoObject* self, int count)
{
    // The count is passed on unchecked by this function; the handling of 0 and below is the
    // emitter's.
    if (ParticleEmitter* emitter = GraphicsSelf<ParticleEmitter>(self))
        emitter->EmitFromScript(count);
}

// Makes one particle with the values the script chose, where Emit2 gives just a count. They arrive
// together in one record behind a pointer, whose field order and 56 bytes have to match the
// managed struct.
void ParticleEmitter_Emit3(MonoObject* self, const ManagedEmitParticleArguments* arguments)
{
    // The colour comes as four floats and is converted to ColorRGBA32, the form EmitParticle is
    // given. Rotation and angular velocity stay in degrees. Size and energy are not run through
    // NotNegative as the minSize and minEnergy settings are.
    if (ParticleEmitter* emitter = GraphicsSelf<ParticleEmitter>(self))
        emitter->EmitParticle(arguments->position, arguments->velocity, arguments->size, arguments->energy,
                              ColorRGBA32::FromColorRGBAf(arguments->color), arguments->rotation,
                              arguments->angularVelocity);
}

// One step of the system with the given time (nothing while inactive or disabled).
void ParticleEmitter_Simulate(MonoObject* self, float deltaTime)
{
    // The time is handed on as given, with no clamp here. Two calls with 0.5 are two steps, not
    // one step of 1.
    if (ParticleEmitter* emitter = GraphicsSelf<ParticleEmitter>(self))
        emitter->UpdateParticleSystem(deltaTime);
}

// ---- ParticleAnimator.

TALMAR_PARTICLE_BOOL(ParticleAnimator, doesAnimateColor, m_DoesAnimateColor)
TALMAR_PARTICLE_VECTOR(ParticleAnimator, worldRotationAxis, m_WorldRotationAxis)
TALMAR_PARTICLE_VECTOR(ParticleAnimator, localRotationAxis, m_LocalRotationAxis)
TALMAR_PARTICLE_VECTOR(ParticleAnimator, rndForce, m_RndForce)
TALMAR_PARTICLE_VECTOR(ParticleAnimator, force, m_Force)
TALMAR_PARTICLE_FLOAT(ParticleAnimator, sizeGrow, m_SizeGrow, Unchanged)
TALMAR_PARTICLE_FLOAT(ParticleAnimator, damping, m_Damping, Unchanged)

ManagedBool ParticleAnimator_get_autodestruct(MonoObject* self)
{
    // Autodestruct is a state and not a plain flag, so it goes through the animator's accessors.
    // TALMAR_PARTICLE_BOOL would write a field directly and is not used for it.
    ParticleAnimator* animator = GraphicsSelf<ParticleAnimator>(self);
    return animator != nullptr && animator->GetAutodestruct();
}

// True arms the switch again (state 1), also when the effect had already been seen.
void ParticleAnimator_set_autodestruct(MonoObject* self, ManagedBool value)
{
    if (ParticleAnimator* animator = GraphicsSelf<ParticleAnimator>(self))
        animator->SetAutodestruct(value != 0);
}

// Returns the colour keys as a new array of five. Changing an element in script does not reach the
// animator until the array is assigned back through the setter.
MonoArray* ParticleAnimator_get_colorAnimation(MonoObject* self)
{
    ParticleAnimator* animator = GraphicsSelf<ParticleAnimator>(self);
    if (animator == nullptr)
        return nullptr;
    // The number of keys is fixed. This size, the count given to ArrayOf below and the length the
    // setter demands have to stay equal.
    ColorRGBAf colors[5];
    animator->GetColorAnimation(colors);
    // The managed array must hold its own copy, because the buffer it is built from lives on this
    // function's stack.
    return ArrayOf(colors, 5, GetMonoCommonClasses().color);
}

// The array is checked before the object: null, then a length other than 5, raise.
void ParticleAnimator_set_colorAnimation(MonoObject* self, MonoArray* colors)
{
    if (colors == nullptr)
    {
        // Raising does not leave this function: the exception stays pending until the call returns
        // to the script. The return that follows keeps the null array from being used.
        RaiseNullReferenceException();
        return;
    }
    // SetColorAnimation takes a pointer without a count, so the length has to be proved here
    // first. Arrays of 4 and of 6 both raise, and nothing is written to the animator.
    if (ManagedArrayLength(colors) != 5)
    {
        RaiseTalmarExceptionFormat(" Array needs to contain exactly 5 Colors for colorAnimation.");
        return;
    }
    // With the length known to be 5, ElementsOf cannot give null at this point.
    if (ParticleAnimator* animator = GraphicsSelf<ParticleAnimator>(self))
        animator->SetColorAnimation(ElementsOf<const ColorRGBAf>(colors));
}

// ---- ParticleRenderer.

int ParticleRenderer_get_particleRenderMode(MonoObject* self)
{
    ParticleRenderer* renderer = GraphicsSelf<ParticleRenderer>(self);
    // The mode is kept in m_StretchParticles as a number. The answer 0 also stands for a missing
    // native object, so it does not prove that 0 was stored.
    return renderer != nullptr ? renderer->m_StretchParticles : 0;
}

// Stored as given: a mode the renderer does not know draws as billboards.
void ParticleRenderer_set_particleRenderMode(MonoObject* self, int mode)
{
    if (ParticleRenderer* renderer = GraphicsSelf<ParticleRenderer>(self))
        renderer->m_StretchParticles = mode;
}

// These four are stored without a clamp, so a negative scale reads back as it was written. They
// are plain field writes, unlike the UV settings below, which go through the renderer's setters.
TALMAR_PARTICLE_FLOAT(ParticleRenderer, lengthScale, m_LengthScale, Unchanged)
TALMAR_PARTICLE_FLOAT(ParticleRenderer, velocityScale, m_VelocityScale, Unchanged)
TALMAR_PARTICLE_FLOAT(ParticleRenderer, cameraVelocityScale, m_CameraVelocityScale, Unchanged)
TALMAR_PARTICLE_FLOAT(ParticleRenderer, maxParticleSize, m_MaxParticleSize, Unchanged)

int ParticleRenderer_get_uvAnimationXTile(MonoObject* self)
{
    ParticleRenderer* renderer = GraphicsSelf<ParticleRenderer>(self);
    // Tile counts and cycles are read out of the renderer's UV animation settings, but written
    // through setters, because a change of tile count concerns the frame table as well.
    return renderer != nullptr ? renderer->GetUVAnimation().xTile : 0;
}

// Below 1 stores 1; an unchanged count keeps the frame table.
void ParticleRenderer_set_uvAnimationXTile(MonoObject* self, int tiles)
{
    if (ParticleRenderer* renderer = GraphicsSelf<ParticleRenderer>(self))
        renderer->SetUVAnimationXTile(tiles);
}

int ParticleRenderer_get_uvAnimationYTile(MonoObject* self)
{
    ParticleRenderer* renderer = GraphicsSelf<ParticleRenderer>(self);
    return renderer != nullptr ? renderer->GetUVAnimation().yTile : 0;
}

void ParticleRenderer_set_uvAnimationYTile(MonoObject* self, int tiles)
{
    // Passed on as the script gave it; limiting the count is left to the renderer's setter, as
    // with the X tiles.
    if (ParticleRenderer* renderer = GraphicsSelf<ParticleRenderer>(self))
        renderer->SetUVAnimationYTile(tiles);
}

float ParticleRenderer_get_uvAnimationCycles(MonoObject* self)
{
    ParticleRenderer* renderer = GraphicsSelf<ParticleRenderer>(self);
    // Cycles are a float, so a fraction such as 0.5 survives the round trip.
    return renderer != nullptr ? renderer->GetUVAnimation().cycles : 0.0F;
}

// Negative cycles store 0.
void ParticleRenderer_set_uvAnimationCycles(MonoObject* self, float cycles)
{
    if (ParticleRenderer* renderer = GraphicsSelf<ParticleRenderer>(self))
        renderer->SetUVAnimationCycles(cycles);
}

MonoArray* ParticleRenderer_get_uvTiles(MonoObject* self)
{
    ParticleRenderer* renderer = GraphicsSelf<ParticleRenderer>(self);
    // A null result means there is no native object; it does not mean an empty frame table.
    if (renderer == nullptr)
        return nullptr;
    // This is a reference to the renderer's own table, not a copy. It is used at once and must not
    // be kept, since a later change of the frames could move the storage.
    const std::vector<Rectf>& frames = renderer->GetUVFrames();
    // An empty table reaches ArrayOf with count 0 and is passed on as a null buffer.
    return ArrayOf(frames.data(), frames.size(), GetMonoCommonClasses().rect);
}

// A null array raises before the object is looked at.
void ParticleRenderer_set_uvTiles(MonoObject* self, MonoArray* tiles)
{
    if (tiles == nullptr)
    {
        // As in set_colorAnimation, the exception is pending until the return, so the function has
        // to stop here itself.
        RaiseNullReferenceException();
        return;
    }
    // An empty array is accepted where a null one raises: SetUVFrames then gets a null pointer and
    // count 0. The number of frames is not compared with the X and Y tile counts here.
    if (ParticleRenderer* renderer = GraphicsSelf<ParticleRenderer>(self))
        renderer->SetUVFrames(ElementsOf<const Rectf>(tiles), (int)ManagedArrayLength(tiles));
}

// The renderer keeps no size or rotation curves: the getters answer null, the setters do nothing.
MonoObject* ParticleRenderer_get_widthCurve(MonoObject*)
{
    // The wrapper is not resolved at all, so this function raises nothing even for a wrapper
    // without a native object.
    return nullptr;
}

// Both parameters are unnamed because neither is read; a curve assigned here is dropped, and the
// getter goes on answering null.
void ParticleRenderer_set_widthCurve(MonoObject*, MonoObject*)
{
}

MonoObject* ParticleRenderer_get_heightCurve(MonoObject*)
{
    return nullptr;
}

void ParticleRenderer_set_heightCurve(MonoObject*, MonoObject*)
{
}

MonoObject* ParticleRenderer_get_rotationCurve(MonoObject*)
{
    return nullptr;
}

// The empty body is still needed: the renderer's table refers to this function by name and would
// not compile without it.
void ParticleRenderer_set_rotationCurve(MonoObject*, MonoObject*)
{
}

// ---- LineRenderer.

ManagedBool LineRenderer_get_useWorldSpace(MonoObject* self)
{
    LineRenderer* line = GraphicsSelf<LineRenderer>(self);
    return line != nullptr && line->GetUseWorldSpace();
}

void LineRenderer_set_useWorldSpace(MonoObject* self, ManagedBool value)
{
    // Reduces the managed value to a plain bool before the line sees it.
    if (LineRenderer* line = GraphicsSelf<LineRenderer>(self))
        line->SetUseWorldSpace(value != 0);
}

// An index outside the points logs and changes nothing.
void LineRenderer_INTERNAL_CALL_SetPosition(MonoObject* self, int index, const Vector3f* position)
{
    // The position is read only after the object has been resolved, so the pointer must be valid
    // just for a line that exists. The index goes on unchecked, as the range test belongs to the
    // line.
    if (LineRenderer* line = GraphicsSelf<LineRenderer>(self))
        line->SetPosition(index, *position);
}

// A negative count leaves no points.
void LineRenderer_INTERNAL_CALL_SetVertexCount(MonoObject* self, int count)
{
    // Points are addressed by SetPosition's index, so a script sets the count first and fills in
    // the positions afterwards.
    if (LineRenderer* line = GraphicsSelf<LineRenderer>(self))
        line->SetVertexCount(count);
}

void LineRenderer_INTERNAL_CALL_SetWidth(MonoObject* self, float start, float end)
{
    // Both ends are set in one call and there is no getter for them in the table. The widths are
    // not clamped here.
    if (LineRenderer* line = GraphicsSelf<LineRenderer>(self))
        line->SetWidth(start, end);
}

void LineRenderer_INTERNAL_CALL_SetColors(MonoObject* self, const ColorRGBAf* start, const ColorRGBAf* end)
{
    // The colours cross by pointer, unlike the two widths, and both must be valid. They are passed
    // as float colours; no conversion to ColorRGBA32 happens here, in contrast to Emit3.
    if (LineRenderer* line = GraphicsSelf<LineRenderer>(self))
        line->SetColors(*start, *end);
}

// ---- TrailRenderer.

float TrailRenderer_get_time(MonoObject* self)
{
    TrailRenderer* trail = GraphicsSelf<TrailRenderer>(self);
    // A trail without a native object reads as 0, the same answer as a stored time of 0.
    return trail != nullptr ? trail->GetTime() : 0.0F;
}

void TrailRenderer_set_time(MonoObject* self, float time)
{
    // No filter is applied on the way, so a negative time is handed on as it is.
    if (TrailRenderer* trail = GraphicsSelf<TrailRenderer>(self))
        trail->SetTime(time);
}

float TrailRenderer_get_startWidth(MonoObject* self)
{
    TrailRenderer* trail = GraphicsSelf<TrailRenderer>(self);
    return trail != nullptr ? trail->GetStartWidth() : 0.0F;
}

void TrailRenderer_set_startWidth(MonoObject* self, float width)
{
    // Start and end widths are separate properties on a trail, whereas LineRenderer takes both in
    // one SetWidth call.
    if (TrailRenderer* trail = GraphicsSelf<TrailRenderer>(self))
        trail->SetStartWidth(width);
}

float TrailRenderer_get_endWidth(MonoObject* self)
{
    TrailRenderer* trail = GraphicsSelf<TrailRenderer>(self);
    return trail != nullptr ? trail->GetEndWidth() : 0.0F;
}

void TrailRenderer_set_endWidth(MonoObject* self, float width)
{
    if (TrailRenderer* trail = GraphicsSelf<TrailRenderer>(self))
        trail->SetEndWidth(width);
}

ManagedBool TrailRenderer_get_autodestruct(MonoObject* self)
{
    TrailRenderer* trail = GraphicsSelf<TrailRenderer>(self);
    return trail != nullptr && trail->GetAutodestruct();
}

void TrailRenderer_set_autodestruct(MonoObject* self, ManagedBool value)
{
    // Takes a plain on or off; a nonzero value counts as on.
    if (TrailRenderer* trail = GraphicsSelf<TrailRenderer>(self))
        trail->SetAutodestruct(value != 0);
}

// A property or value line adds two entries and a call line one: 17 lines of pairs and 5 calls
// make the 39 the header states. A new line here changes that number, and it needs functions whose
// names match its two arguments.
const InternalCallEntry kParticleEmitterBindings[] = {
    TALMAR_GFX_PROPERTY(ParticleEmitter, emit),
    TALMAR_GFX_PROPERTY(ParticleEmitter, enabled),
    TALMAR_GFX_PROPERTY(ParticleEmitter, minSize),
    TALMAR_GFX_PROPERTY(ParticleEmitter, maxSize),
    TALMAR_GFX_PROPERTY(ParticleEmitter, minEnergy),
    TALMAR_GFX_PROPERTY(ParticleEmitter, maxEnergy),
    TALMAR_GFX_PROPERTY(ParticleEmitter, minEmission),
    TALMAR_GFX_PROPERTY(ParticleEmitter, maxEmission),
    TALMAR_GFX_PROPERTY(ParticleEmitter, emitterVelocityScale),
    TALMAR_GFX_VALUE(ParticleEmitter, worldVelocity),
    TALMAR_GFX_VALUE(ParticleEmitter, localVelocity),
    TALMAR_GFX_VALUE(ParticleEmitter, rndVelocity),
    TALMAR_GFX_PROPERTY(ParticleEmitter, useWorldSpace),
    TALMAR_GFX_PROPERTY(ParticleEmitter, rndRotation),
    TALMAR_GFX_PROPERTY(ParticleEmitter, angularVelocity),
    TALMAR_GFX_PROPERTY(ParticleEmitter, rndAngularVelocity),
    TALMAR_GFX_CALL(ParticleEmitter, get_particleCount),
    TALMAR_GFX_PROPERTY(ParticleEmitter, particles),
    TALMAR_GFX_CALL(ParticleEmitter, INTERNAL_CALL_ClearParticles),
    TALMAR_GFX_CALL(ParticleEmitter, Emit2),
    TALMAR_GFX_CALL(ParticleEmitter, Emit3),
    TALMAR_GFX_CALL(ParticleEmitter, Simulate),
};

// Nine lines of pairs, so 18 entries. The four vectors use TALMAR_GFX_VALUE because their
// functions have INTERNAL_ in the name.
const InternalCallEntry kParticleAnimatorBindings[] = {
    TALMAR_GFX_PROPERTY(ParticleAnimator, doesAnimateColor),
    TALMAR_GFX_VALUE(ParticleAnimator, worldRotationAxis),
    TALMAR_GFX_VALUE(ParticleAnimator, localRotationAxis),
    TALMAR_GFX_VALUE(ParticleAnimator, rndForce),
    TALMAR_GFX_VALUE(ParticleAnimator, force),
    TALMAR_GFX_PROPERTY(ParticleAnimator, sizeGrow),
    TALMAR_GFX_PROPERTY(ParticleAnimator, damping),
    TALMAR_GFX_PROPERTY(ParticleAnimator, autodestruct),
    TALMAR_GFX_PROPERTY(ParticleAnimator, colorAnimation),
};

// Twelve pairs, 24 entries. The three curve properties are listed although they hold nothing, so
// that scripts using them still find their calls.
const InternalCallEntry kParticleRendererBindings[] = {
    TALMAR_GFX_PROPERTY(ParticleRenderer, particleRenderMode),
    TALMAR_GFX_PROPERTY(ParticleRenderer, lengthScale),
    TALMAR_GFX_PROPERTY(ParticleRenderer, velocityScale),
    TALMAR_GFX_PROPERTY(ParticleRenderer, cameraVelocityScale),
    TALMAR_GFX_PROPERTY(ParticleRenderer, maxParticleSize),
    TALMAR_GFX_PROPERTY(ParticleRenderer, uvAnimationXTile),
    TALMAR_GFX_PROPERTY(ParticleRenderer, uvAnimationYTile),
    TALMAR_GFX_PROPERTY(ParticleRenderer, uvAnimationCycles),
    TALMAR_GFX_PROPERTY(ParticleRenderer, uvTiles),
    TALMAR_GFX_PROPERTY(ParticleRenderer, widthCurve),
    TALMAR_GFX_PROPERTY(ParticleRenderer, heightCurve),
    TALMAR_GFX_PROPERTY(ParticleRenderer, rotationCurve),
};

// One pair and four calls, 6 entries. Widths, colours, count and positions can be set but not read
// back.
const InternalCallEntry kLineRendererBindings[] = {
    TALMAR_GFX_PROPERTY(LineRenderer, useWorldSpace),
    TALMAR_GFX_CALL(LineRenderer, INTERNAL_CALL_SetWidth),
    TALMAR_GFX_CALL(LineRenderer, INTERNAL_CALL_SetColors),
    TALMAR_GFX_CALL(LineRenderer, INTERNAL_CALL_SetVertexCount),
    TALMAR_GFX_CALL(LineRenderer, INTERNAL_CALL_SetPosition),
};

// Four pairs, 8 entries.
const InternalCallEntry kTrailRendererBindings[] = {
    TALMAR_GFX_PROPERTY(TrailRenderer, time),
    TALMAR_GFX_PROPERTY(TrailRenderer, startWidth),
    TALMAR_GFX_PROPERTY(TrailRenderer, endWidth),
    TALMAR_GFX_PROPERTY(TrailRenderer, autodestruct),
};

// Takes the table as a reference to an array, so the compiler deduces N and the count follows the
// table when lines are added or removed. A plain pointer would not compile here.
template <size_t N> const InternalCallEntry* TableOf(const InternalCallEntry (&entries)[N], size_t& count)
{
    count = N;
    return entries;
}
} // namespace

// The returned pointer refers to a constant table with static storage: it stays valid for the
// whole run, and the caller must not free it. The four getters below work the same way.
const InternalCallEntry* GetParticleEmitterInternalCalls(size_t& count)
{
    return TableOf(kParticleEmitterBindings, count);
}

const InternalCallEntry* GetParticleAnimatorInternalCalls(size_t& count)
{
    return TableOf(kParticleAnimatorBindings, count);
}

const InternalCallEntry* GetParticleRendererInternalCalls(size_t& count)
{
    return TableOf(kParticleRendererBindings, count);
}

const InternalCallEntry* GetLineRendererInternalCalls(size_t& count)
{
    return TableOf(kLineRendererBindings, count);
}

const InternalCallEntry* GetTrailRendererInternalCalls(size_t& count)
{
    return TableOf(kTrailRendererBindings, count);
}

void RegisterParticleInternalCalls()
{
    // These are the same five tables that the getters above hand out, so what a test reads there
    // is what gets registered here. A new table has to be added in both places.
    AddInternalCalls(kParticleEmitterBindings);
    AddInternalCalls(kParticleAnimatorBindings);
    AddInternalCalls(kParticleRendererBindings);
    AddInternalCalls(kLineRendererBindings);
    AddInternalCalls(kTrailRendererBindings);
}
