// Screenshot capture: a script's request is recorded and the pixels are read just before the next
// present, from the finished frame, and written as a PNG file.
#pragma once

#include <cstdint>
#include <string>

// The documents folder joined with the file name; replaces a pending request.
void RequestScreenshot(const std::string& fileName);
// The same with a path chosen by the shell (relative paths stay relative to the working folder).
void RequestScreenshotAtPath(const std::string& path);
bool IsScreenshotPending();
const std::string& GetPendingScreenshotPath();
void CaptureScreenshot();

// RGBA rows, bottom row first (as read back), written as a 3-channel PNG (alpha dropped).
bool WriteScreenshotFile(const std::string& path, const uint8_t* rgba, int width, int height);
