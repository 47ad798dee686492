// What every program of the material fuzz target sets up once: the engine's classes, a recording
// device, the shader runtime and a script mapper for shader look-ups.
#pragma once

void PrepareMaterialFuzzEngine();
