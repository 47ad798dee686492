// Internal calls of the managed test host for the graphics script API tests (TalmarTests.GraphicsNative).
#pragma once

void AddGraphicsTestInternalCalls();
