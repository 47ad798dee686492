// Registration of the ScriptableObject group's internal calls.
#pragma once

// Adds the group's calls to the scripting host's list; later calls do nothing. Linking
// ScriptableObjectBindings.cpp registers them as well, before main.
void RegisterScriptableObjectInternalCalls();
