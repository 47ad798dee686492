// Internal calls of the managed test host for the networking tests (TalmarTests.NetworkNative).
#pragma once

void AddNetworkTestInternalCalls();
