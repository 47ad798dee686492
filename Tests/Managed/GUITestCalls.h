// Internal calls of the managed test host for the managed GUI tests (TalmarTests.GUINative).
#pragma once

void AddGUITestInternalCalls();
