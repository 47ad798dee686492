// Registration of the AssetBundle group's internal calls (bundles and their requests).
#pragma once

// Adds the group's calls to the scripting host's list; later calls do nothing. Linking
// AssetBundleBindings.cpp registers them as well, before main.
void RegisterAssetBundleInternalCalls();
