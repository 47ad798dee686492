// Registration of the Terrain group's internal calls.
#pragma once

#include <cstddef>

struct InternalCallEntry;
typedef struct _MonoObject MonoObject;
typedef struct _MonoArray MonoArray;

// The arguments of the script TreeRenderer.Render, in the script record's order (TreeRenderArguments):
// the camera, its lights, the mesh and billboard distances, the cross-fade length, the most mesh
// trees and the layer.
struct TreeRenderArguments
{
    MonoObject* camera;
    MonoArray* lights;
    float meshTreeDistance;
    float billboardTreeDistance;
    float crossFadeLength;
    int maxMeshTrees;
    int layer;
};
static_assert(sizeof(TreeRenderArguments) == 40, "the script record holds two references and five 4-byte values");

// Each class's calls in registration order, for the binding-count test.
const InternalCallEntry* GetTerrainDataInternalCalls(size_t& count);
const InternalCallEntry* GetWindZoneInternalCalls(size_t& count);
const InternalCallEntry* GetTreeInternalCalls(size_t& count);
const InternalCallEntry* GetTerrainRendererInternalCalls(size_t& count);
const InternalCallEntry* GetDetailRendererInternalCalls(size_t& count);
const InternalCallEntry* GetTreeRendererInternalCalls(size_t& count);

// Adds the group's calls to the scripting host's list (once; later calls add nothing).
void RegisterTerrainInternalCalls();
