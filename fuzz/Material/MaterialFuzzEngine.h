// What every program of the material fuzz target sets up once: the engine's classes, a recording
// device, the shader runtime and a script mapper for shader look-ups; and an object's stored form.
#pragma once

#include <cstdint>
#include <vector>

class Object;

void PrepareMaterialFuzzEngine();
// Forgets what the recording device logged for one input, so that memory stays flat run after run.
void ForgetMaterialFuzzDeviceCalls();
// The object's stored form, written by its own transfer.
std::vector<std::uint8_t> WrittenStoredForm(Object& object);
