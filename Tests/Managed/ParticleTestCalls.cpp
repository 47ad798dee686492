// Internal calls of the managed test host for the particle, line and trail script API tests: native
// state the script API does not show (the animator's autodestruct state, a line's points and colours).
#include "Tests/Managed/ParticleTestCalls.h"

#include "Runtime/Export/ScriptingExportUtility.h"
#include "Runtime/Filters/Misc/LineRenderer.h"
#include "Runtime/Filters/Particles/ParticleAnimator.h"
#include "Runtime/Mono/MonoInternalCalls.h"

#include <mono/utils/mono-publib.h>

namespace
{
// 0 off, 1 armed, 2 armed and the effect seen; -1 without an animator.
int ParticleNative_AutodestructState(MonoObject* animator)
{
    ParticleAnimator* native = ManagedObjectToNative<ParticleAnimator>(animator);
    return native != nullptr ? native->GetAutodestructState() : -1;
}

int ParticleNative_LineVertexCount(MonoObject* line)
{
    LineRenderer* native = ManagedObjectToNative<LineRenderer>(line);
    return native != nullptr ? native->GetVertexCount() : -1;
}

// The start colour's bytes packed as r | g << 8 | b << 16 | a << 24, the end colour's when end is set.
int ParticleNative_LineColor(MonoObject* line, mono_bool end)
{
    LineRenderer* native = ManagedObjectToNative<LineRenderer>(line);
    if (native == nullptr)
        return 0;
    const ColorRGBA32& c = end ? native->GetParameters().m_EndColor : native->GetParameters().m_StartColor;
    return (int)((unsigned)c.r | (unsigned)c.g << 8 | (unsigned)c.b << 16 | (unsigned)c.a << 24);
}
} // namespace

void AddParticleTestInternalCalls()
{
    AddInternalCall("TalmarTests.ParticleNative::AutodestructState",
                    (const void*)&ParticleNative_AutodestructState);
    AddInternalCall("TalmarTests.ParticleNative::LineVertexCount",
                    (const void*)&ParticleNative_LineVertexCount);
    AddInternalCall("TalmarTests.ParticleNative::LineColor", (const void*)&ParticleNative_LineColor);
}
