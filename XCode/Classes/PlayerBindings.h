// PlayerBindings: fills the player's services table with the subsystems this build holds, and the
// shell's settings and message-delivery hooks. Subsystems still missing keep their slots empty.
#pragma once

void InstallPlayerBindings();
// The colour the screen is cleared to while no camera renders (linear RGBA).
void GetDefaultClearColor(float out[4]);
// The program's internal-call groups (generated at build time).
void RegisterAllInternalCallGroups();
