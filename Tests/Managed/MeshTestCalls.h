// Internal calls of the managed test host for the mesh tests (TalmarTests.MeshNative).
#pragma once

void AddMeshTestInternalCalls();
