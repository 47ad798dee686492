// Registration of the Application group's internal calls.
#pragma once

// Adds the group's calls to the scripting host's list; later calls do nothing. Linking
// ApplicationBindings.cpp registers them as well, before main.
void RegisterApplicationInternalCalls();

#include <string>

// Screenshot names must stay inside the documents folder: relative, with no ".." component.
bool IsSafeScreenshotName(const std::string& name);
