// PlayerBindings: the application shell registers the player steps of every subsystem above the
// player that this build holds (scripting, platform, rendering, physics, audio), in order, and joins the view's
// touches, the accelerometer and the plug-in message queue. Subsystems still missing keep their
// steps empty.
#pragma once

void InstallPlayerBindings();
