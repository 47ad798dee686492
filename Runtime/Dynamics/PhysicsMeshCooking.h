// Physics fills the mesh's cooking table: the kit's cookers writing into memory streams, and the SDK's
// mesh creation from such streams and release.
#pragma once

// Installs the kit's functions (when physics starts); the cookers are safe on the loading thread.
void InstallMeshPhysicsCooking();
// Empties the table again (when physics shuts down): meshes then cook nothing.
void UninstallMeshPhysicsCooking();
