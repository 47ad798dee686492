// Registration of the script-behaviour group's internal calls: coroutines, Invoke, SendMessage.
#pragma once

// Adds the group's calls to the scripting host's list; later calls do nothing. Linking
// MonoBehaviourBindings.cpp registers them as well, before main.
void RegisterMonoBehaviourInternalCalls();
