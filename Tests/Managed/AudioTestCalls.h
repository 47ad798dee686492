// Internal calls of the managed test host for the audio tests (TalmarTests.AudioNative).
#pragma once

void AddAudioTestInternalCalls();
