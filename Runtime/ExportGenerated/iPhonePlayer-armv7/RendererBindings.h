// Registration of the Renderer group's internal calls.
#pragma once

// Adds the group's calls to the scripting host's list (once; later calls add nothing).
void RegisterRendererInternalCalls();
