// Internal calls of the managed test host for the graphics script API tests (TalmarTests.GraphicsNative).
#pragma once

void AddGraphicsTestInternalCalls();
// Removes the preferences folder the graphics calls made for this process (and what the tests
// wrote in it); the host calls it on its way out, which runs no static destructors.
void RemoveGraphicsPreferencesFolder();
