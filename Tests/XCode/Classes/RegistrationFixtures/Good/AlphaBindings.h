// Fixture: a binding group's header.
#pragma once
void RegisterAlphaInternalCalls();
