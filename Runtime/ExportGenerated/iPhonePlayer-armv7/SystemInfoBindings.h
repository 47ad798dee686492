// Registration of the SystemInfo, Profiler and Reproduction groups' internal calls.
#pragma once

// Adds the groups' calls to the scripting host's list (once; later calls add nothing).
void RegisterSystemInfoInternalCalls();
