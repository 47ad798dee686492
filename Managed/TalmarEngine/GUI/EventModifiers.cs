// The modifier flags a GUI event carries.
using System;

namespace TalmarEngine
{
    [Flags]
    public enum EventModifiers
    {
        None = 0,
        Shift = 1,
        Control = 2,
        Alt = 4,
        Command = 8,
        Flag16 = 16,
        Flag32 = 32,
        FunctionKey = 64,
    }
}
