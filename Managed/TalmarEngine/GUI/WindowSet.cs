// The floating windows of one owner (a behaviour, or the in-game window pass), by window ID.
using System.Collections;

namespace TalmarEngine
{
    public sealed class WindowSet
    {
        // Window ID -> WindowRecord.
        internal Hashtable windows = new Hashtable();

        // The set the window operations work on.
        internal static WindowSet current = new WindowSet();

        // Owner instance ID -> WindowSet, created on first use.
        private static Hashtable s_ByOwner;

        internal static WindowSet ForOwner(int ownerInstanceID)
        {
            if (s_ByOwner == null)
                s_ByOwner = new Hashtable();
            WindowSet set = (WindowSet)s_ByOwner[ownerInstanceID];
            if (set == null)
            {
                set = new WindowSet();
                s_ByOwner[ownerInstanceID] = set;
            }
            return set;
        }
    }
}
