// Internal calls of TalmarEngine.Font.
#pragma once

void RegisterFontInternalCalls();
