// Internal calls of the managed test host for the particle, line and trail script API tests
// (TalmarTests.ParticleNative).
#pragma once

void AddParticleTestInternalCalls();
