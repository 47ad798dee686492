// Internal calls of the managed test host for the GUI element, text mesh and vertex light script API
// tests (TalmarTests.GUIElementNative).
#pragma once

void AddGUIElementTestInternalCalls();
