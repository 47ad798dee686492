// The script passes' managed loop: Update, FixedUpdate and LateUpdate of the behaviours that can be
// called as delegates run from one loop in the engine assembly, one call from the engine per run.
#pragma once

#include "Runtime/Mono/MonoTypes.h"

// Gives the three script passes their managed loop, from the engine image's BehaviourPass class;
// without it (or without the image) the passes call every member from the engine.
void InstallManagedBehaviourPasses(MonoImage* engineImage);
// Takes the loop away again (before the engine image is replaced, or the runtime shuts down): every
// member's next call comes from the engine.
void RemoveManagedBehaviourPasses();
// The delegate calling the parameterless, void method on the target; null when the method has
// another shape or no loop is installed.
MonoObject* CreateManagedPassCall(MonoObject* target, MonoMethod* method);
