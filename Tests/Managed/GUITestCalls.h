// Internal calls of the managed test host for the GUI binding tests (TalmarTests.GUINative), and the
// GUI binding group again under test names ("TalmarTests.<Class>Calls::<method>") so that tests
// reach the real calls through small test classes before the managed GUI classes exist; and the
// managed GUI tests' calls (TalmarTests.GUIHostNative): the dispatcher and a view of a style's record.
#pragma once

void AddGUITestInternalCalls();
