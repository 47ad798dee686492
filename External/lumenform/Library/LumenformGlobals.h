// The process-wide Lumenform state: the global property sheet (values scripts set for every
// shader), the six default texture environments (one per dimension) and the global maximum LOD.
#pragma once

namespace Lumenform
{
class PropertySheet;
class TexEnv;

// Creates the global state once and installs the render-texture grab source; later calls do nothing.
void InitializeGlobals();
// Deletes the global sheet and the default environments, removes the grab source, forgets every
// property name and empties the tag table and the keyword registry. The next use creates the state
// again.
void CleanupGlobals();

// The global sheet (the state is created on first use).
PropertySheet& GetGlobalProperties();
// The global sheet, or null while the state does not exist (the lookups never create it).
PropertySheet* GetGlobalPropertiesIfExists();
// The empty environment of a dimension 0..5 (another value gives that of "any", 5).
TexEnv& GetDefaultTexEnv(int dimension);

int GetGlobalMaximumLOD();
void SetGlobalMaximumLOD(int lod);
} // namespace Lumenform
