// Engine start-up: class registration, class initialisation and the message table; the graphics-
// dependent set-up that runs once a device exists.
#pragma once

// Records the main thread, runs the class-registration list and the class registry, the class
// initialisers and the message table. Answers true.
bool InitializeEngineNoGraphics();
// Starts the job scheduler and runs the graphics-dependent initialisers once (later calls do
// nothing). Answers true.
bool InitializeEngineGraphics();
// A set-up step that needs the graphics device (registered by graphics classes at start-up).
void RegisterGraphicsInitializer(void (*initializer)());
// Runs the class clean-ups (engine shutdown).
void CleanupEngineClasses();
