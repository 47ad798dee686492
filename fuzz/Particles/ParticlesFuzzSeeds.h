// The particle fuzz target's engine set-up and built-in seeds: each stored component written by the
// engine's own writer behind a selector byte naming its class.
#pragma once

#include "fuzz/FuzzSeedFiles.h"

#include <vector>

// The classes the selector bytes name, in order.
const std::vector<int>& ParticlesFuzzClasses();
// Starts the engine once: classes, a recording device, a scene, a time manager and a camera current
// in the render manager.
void PrepareParticlesFuzzEngine();
// Forgets what the recording device logged for one input, so that memory stays flat run after run.
void ForgetParticlesFuzzDeviceCalls();
FuzzSeeds MakeParticlesSeeds();
