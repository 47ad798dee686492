// Fixture: a second group; the helper below is not a group.
#pragma once
void RegisterBetaInternalCalls();
static void RegisterHelperInternalCallsNot();
