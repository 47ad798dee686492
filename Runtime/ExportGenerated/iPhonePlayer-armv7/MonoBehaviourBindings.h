// Registration of the script-behaviour group's internal calls: coroutines, Invoke, SendMessage.
#pragma once

// Adds the group's calls to the scripting host's list (once; later calls add nothing).
void RegisterMonoBehaviourInternalCalls();
