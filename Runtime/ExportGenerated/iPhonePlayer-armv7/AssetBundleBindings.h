// Registration of the AssetBundle group's internal calls (bundles and their requests).
#pragma once

// Adds the group's calls to the scripting host's list (once; later calls add nothing).
void RegisterAssetBundleInternalCalls();
