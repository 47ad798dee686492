// Registration of the Random group's internal calls.
#pragma once

// Adds the group's calls to the scripting host's list; later calls do nothing. Linking
// RandomBindings.cpp registers them as well, before main.
void RegisterRandomInternalCalls();
