// Registration of the Application group's internal calls.
#pragma once

// Adds the group's calls to the scripting host's list (once; later calls add nothing).
void RegisterApplicationInternalCalls();

#include <string>

// Screenshot names must stay inside the documents folder: relative, with no ".." component.
bool IsSafeScreenshotName(const std::string& name);
