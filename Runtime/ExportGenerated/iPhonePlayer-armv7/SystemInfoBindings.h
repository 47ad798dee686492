// Registration of the SystemInfo, Profiler and Reproduction groups' internal calls.
#pragma once

// Adds the groups' calls to the scripting host's list; later calls do nothing. Linking
// SystemInfoBindings.cpp registers them as well, before main.
void RegisterSystemInfoInternalCalls();
