// Thrown to leave the running OnGUI at once; the GUI frame catches it and closes cleanly.
using System;

namespace TalmarEngine
{
    public sealed class GUIExitSignal : Exception
    {
    }
}
