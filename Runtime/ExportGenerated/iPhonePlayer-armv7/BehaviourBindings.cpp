// Internal calls of TalmarEngine.Behaviour: the enabled switch.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BehaviourBindings.h"

#include "Runtime/Export/ScriptingExportUtility.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Mono/MonoInternalCalls.h"
#include "Runtime/Mono/MonoUtility.h"

#include <mono/metadata/object.h>

namespace
{
// Both accessors fetch their target here, which raises the managed null reference exception when
// no native Behaviour stands behind the object. They still test the result, so if the raise
// returns, the getter answers 0 and the setter changes nothing.
Behaviour* Self(MonoObject* self)
{
    Behaviour* behaviour = ManagedObjectToNative<Behaviour>(self);
    if (behaviour == nullptr)
        RaiseNullReferenceException();
    return behaviour;
}

mono_bool Behaviour_get_enabled(MonoObject* self)
{
    Behaviour* b = Self(self);
    return b ? b->GetEnabled() : 0;
}

void Behaviour_set_enabled(MonoObject* self, mono_bool value)
{
    if (Behaviour* b = Self(self))
        b->SetEnabled(value != 0);
}

// The casts erase the signatures, so the compiler cannot check them against the managed
// declarations.
const InternalCallEntry kBehaviourBindings[] = {
    {"TalmarEngine.Behaviour::get_enabled", (const void*)&Behaviour_get_enabled},
    {"TalmarEngine.Behaviour::set_enabled", (const void*)&Behaviour_set_enabled},
};
} // namespace

void RegisterBehaviourInternalCalls()
{
    AddInternalCalls(kBehaviourBindings);
}
