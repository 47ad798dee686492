// The managed side of one native control-ID list (one per GUI behaviour, one for the in-game
// windows): the native list hands out IDs by hint; this side keeps the keyboard-focusable IDs met
// during key-down events. The state objects, named controls and the pending control name are shared
// by every list.
using System;
using System.Collections;
using System.Collections.Generic;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace TalmarEngine
{
    [StructLayout(LayoutKind.Sequential)]
    public sealed class IDList
    {
        // The native list's address; 0 once its behaviour is gone.
        internal IntPtr m_Ptr;
        internal List<int> focusList;

        internal static readonly Hashtable stateObjects = new Hashtable();
        internal static readonly Hashtable namedControls = new Hashtable();
        internal static string pendingName;

        public IDList(IntPtr nativeList)
        {
            m_Ptr = nativeList;
            focusList = new List<int>();
        }

        internal void Reset(bool clearFocusList)
        {
            if (focusList == null)
                Debug.LogError("IDList focus list is missing");
            ResetIdx(m_Ptr);
            if (clearFocusList && focusList != null)
                focusList.Clear();
        }

        internal int NextFromHint(int hint) { return CalculateNextFromHintList(m_Ptr, hint); }

        internal void SkipToControlID(int controlID) { Internal_SkipToControlID(m_Ptr, controlID); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void ResetIdx(IntPtr list);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern int CalculateNextFromHintList(IntPtr list, int hint);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_SkipToControlID(IntPtr list, int controlID);
    }
}
