// Internal calls of the managed test host for the physics tests (TalmarTests.PhysicsNative).
#pragma once

void AddPhysicsTestInternalCalls();
