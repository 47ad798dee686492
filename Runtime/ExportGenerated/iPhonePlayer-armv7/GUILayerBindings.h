// Internal calls of TalmarEngine.GUILayer.
#pragma once

void RegisterGUILayerInternalCalls();
