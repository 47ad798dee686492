// Unloading of assets that nothing references any more.
#pragma once

// Destroys every loaded persistent object read from a file (a positive instance ID) that is not reachable
// through references from a root: the objects that belong to no file, the objects with the
// DontSave hide flag, the managers in the context and the DontDestroyOnLoad objects. Game
// managers, objects that exclude themselves from the scan and objects still waiting for
// integration are kept. Unloaded assets are read again on their next use. Returns the count.
int GarbageCollectSharedAssets();
