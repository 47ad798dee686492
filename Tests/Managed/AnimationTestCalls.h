// Internal calls of the managed test host for the animation tests (TalmarTests.AnimationNative).
#pragma once

void AddAnimationTestInternalCalls();
