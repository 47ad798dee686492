// The table of the physics kit's cooking operations the mesh calls.
#include "Runtime/Filters/Mesh/MeshPhysicsCooking.h"

MeshPhysicsCooking& GetMeshPhysicsCooking()
{
    static MeshPhysicsCooking cooking;
    return cooking;
}
