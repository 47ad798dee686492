// The local current time for the GUI's timed repeats; tests install a clock they drive.
using System;

namespace TalmarEngine
{
    internal class SystemClock
    {
        private static SystemClock s_Current = new SystemClock();

        // Never null: assigning null puts the system's clock back.
        internal static SystemClock current
        {
            get { return s_Current; }
            set { s_Current = value ?? new SystemClock(); }
        }

        internal virtual DateTime now { get { return DateTime.Now; } }
    }
}
