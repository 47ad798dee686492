// The application's documents folder (screenshots and other files scripts write).
#pragma once

#include <string>

// TALMAR_DOCUMENTS when set, else $XDG_DATA_HOME/talmar/Documents (~/.local/share when unset);
// created on first use.
const std::string& GetDocumentsPath();
