// Registration of the graphics settings group: the internal calls of Screen, QualitySettings,
// RenderSettings and LightmapSettings.
#pragma once

// The managed Resolution as it crosses: width, height and refresh rate (three ints), copied field by
// field from the screen manager's records.
struct ManagedResolution
{
    int width;
    int height;
    int refreshRate;
};

// Adds the group's internal calls (once).
void RegisterGraphicsSettingsInternalCalls();
