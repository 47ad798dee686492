// Internal calls of the managed test host for the terrain behaviour tests (TalmarTests.TerrainNative).
#pragma once

void AddTerrainTestInternalCalls();
