// Control IDs, keyboard focus and tab navigation, per-control state objects, named controls, the
// mouse capture and the GUI frame that the script host opens and closes around every OnGUI call.
using System;
using System.Collections;
using System.Runtime.CompilerServices;

namespace TalmarEngine
{
    public static class GUIUtility
    {
        private static readonly Rect s_NoPosition = new Rect(0f, 0f, 1f, 1f);
        private static ScrollPaneState s_RememberedScrollPane;
        private static readonly Hashtable s_ControlRects = new Hashtable();
        private static int s_TabState;
        private static int s_TabFirst, s_TabPrevious, s_TabNext, s_TabLast;
        private static IDList s_CurrentList;
        private static int s_CaptureControl;
        private static int s_FocusedControl;
        private static int s_SkinMode;
        private static int s_CurrentScriptID;
        private static bool s_InsideGUI;
        private static Vector2 s_ScreenOffset = new Vector2(0f, 0f);

        private const int kKeyDown = 4, kLayout = 8, kUsed = 12;

        internal static IDList currentList { get { return s_CurrentList; } }
        internal static int currentScriptID { get { return s_CurrentScriptID; } }
        internal static bool insideGUI { get { return s_InsideGUI; } }

        // ---- Control IDs

        public static int AllocateControlID(int focus) { return AllocateControlID(0, focus, s_NoPosition); }
        public static int AllocateControlID(int hint, int focus) { return AllocateControlID(hint, focus, s_NoPosition); }
        public static int AllocateControlID(ControlContent content, int focus) { return AllocateControlID(content.contentHash, focus, s_NoPosition); }
        public static int AllocateControlID(int focus, Rect position) { return AllocateControlID(0, focus, position); }
        public static int AllocateControlID(ControlContent content, int focus, Rect position) { return AllocateControlID(content.contentHash, focus, position); }

        public static int AllocateControlID(int hint, int focus, Rect position)
        {
            Event current = Event.activeEvent;
            int type = current.effectiveType;
            if (type == kUsed)
                return -1;
            IDList list = s_CurrentList;
            int id = list.NextFromHint(hint);
            if (IDList.pendingName != null)
            {
                IDList.namedControls[IDList.pendingName] = new NamedControlEntry(GUI.CurrentWindowID(), id, s_CurrentScriptID);
                IDList.pendingName = null;
            }
            if (type == kLayout || current.storedType != kKeyDown || !GUI.guiEnabled)
                return id;
            if (focus != 0 && focus != 2)
            {
                list.focusList.Add(id);
                switch (s_TabState)
                {
                case 1:
                    if (s_TabFirst == 0)
                        s_TabFirst = id;
                    if (id == s_FocusedControl)
                        s_TabState = 2;
                    else
                        s_TabPrevious = id;
                    break;
                case 2:
                    s_TabNext = id;
                    s_TabState = 3;
                    break;
                case 3:
                    s_TabLast = id;
                    break;
                }
            }
            if (position != s_NoPosition)
            {
                if (id == s_FocusedControl)
                    s_RememberedScrollPane = GUI.TopScrollPane();
                s_ControlRects[id] = position;
            }
            return id;
        }

        public static void SkipToControlID(int controlID) { s_CurrentList.SkipToControlID(controlID); }

        // ---- Passes

        internal static void SelectPass(IDList list, int id, bool isWindow, bool clearFocusList, bool reset)
        {
            s_CurrentList = list;
            GUILayoutSystem.SelectRecord(id, isWindow);
            if (reset && list != null)
                list.Reset(clearFocusList);
        }

        // ---- State objects

        public static object ControlStateFor(Type type, int controlID)
        {
            object state = IDList.stateObjects[controlID];
            if (state != null && state.GetType() == type)
                return state;
            state = Activator.CreateInstance(type);
            IDList.stateObjects[controlID] = state;
            return state;
        }

        public static object FindControlState(Type type, int controlID)
        {
            object state = IDList.stateObjects[controlID];
            return state != null && type.IsInstanceOfType(state) ? state : null;
        }

        // ---- Named controls

        public static void NameNextControl(string name) { IDList.pendingName = name; }

        public static void FocusNamedControl(string name)
        {
            NamedControlEntry entry = (NamedControlEntry)IDList.namedControls[name];
            if (entry == null || entry.controlID == s_FocusedControl)
                return;
            focusedControl = entry.controlID;
            GUI.GiveWindowFocus(entry.windowID);
            SetKeyboardScriptInstanceID(entry.instanceID);
        }

        public static string FocusedControlName()
        {
            if (s_FocusedControl < 0)
                return "";
            foreach (DictionaryEntry pair in IDList.namedControls)
                if (((NamedControlEntry)pair.Value).controlID == s_FocusedControl)
                    return (string)pair.Key;
            return "";
        }

        // ---- Mouse and keyboard control

        public static int captureControl { get { return s_CaptureControl; } set { s_CaptureControl = value; } }

        public static int focusedControl
        {
            get { return s_FocusedControl; }
            set
            {
                KeyboardFocusListener old = FindControlState(typeof(KeyboardFocusListener), s_FocusedControl) as KeyboardFocusListener;
                if (old != null)
                    old.LostControl();
                s_FocusedControl = value;
                SetKeyboardScriptInstanceID(s_CurrentScriptID);
                KeyboardFocusListener gained = FindControlState(typeof(KeyboardFocusListener), value) as KeyboardFocusListener;
                if (gained != null)
                    gained.GainedControl();
            }
        }

        // The GUI manager reads and writes the keyboard control without notifications.
        internal static int Internal_GetKeyboardControl() { return s_FocusedControl; }
        internal static void Internal_SetKeyboardControl(int controlID) { s_FocusedControl = controlID; }

        internal static void BeginTabControlSearch()
        {
            s_TabState = 1;
            s_TabFirst = s_TabPrevious = s_TabNext = s_TabLast = 0;
        }

        internal static void EndTabControlSearch(int direction)
        {
            if (s_TabState == 0)
            {
                Debug.LogError("Tab control search ended without a search (direction " + direction + ")");
                return;
            }
            if (direction == 1)
            {
                if (s_TabState == 1 || s_TabState == 2)
                    s_FocusedControl = s_TabFirst;
                else if (s_TabState == 3)
                    s_FocusedControl = s_TabNext;
                else
                    Debug.LogError("Tab control search in an unknown state " + s_TabState);
            }
            else if (direction == -1)
            {
                if (s_TabState == 1)
                    s_FocusedControl = s_TabLast;
                else if (s_TabState == 2 || s_TabState == 3)
                    s_FocusedControl = s_TabPrevious != 0 ? s_TabPrevious : s_TabLast;
                else
                    Debug.LogError("Tab control search in an unknown state " + s_TabState);
            }
        }

        // One step through the current list's focus list; with hand-over, stepping off either end
        // passes the keyboard to the next or previous behaviour instead of wrapping.
        private static void StepFocus(int fromID, bool forward, bool handOver)
        {
            System.Collections.Generic.List<int> list = s_CurrentList.focusList;
            int n = list.Count;
            int k;
            if (fromID == -1)
                k = forward ? -1 : n;
            else
            {
                k = list.IndexOf(fromID);
                if (k < 0)
                    k = n;
            }
            int next = forward ? k + 1 : k - 1;
            if (next >= n)
            {
                if (handOver)
                    SetKeyboardDirection(1);
                else if (n > 0)
                    focusedControl = list[0];
            }
            else if (next < 0)
            {
                if (handOver)
                    SetKeyboardDirection(-1);
                else if (n > 0)
                    focusedControl = list[n - 1];
            }
            else
                focusedControl = list[next];
        }

        public static void MoveKeyboardFocus(bool backwards)
        {
            int before = s_FocusedControl;
            StepFocus(s_FocusedControl, !backwards, true);
            if (s_FocusedControl != before && s_RememberedScrollPane != null && s_ControlRects.ContainsKey(s_FocusedControl))
                GUI.ShowRect(s_RememberedScrollPane, (Rect)s_ControlRects[s_FocusedControl]);
        }

        public static void HandleTabKey()
        {
            Event current = Event.activeEvent;
            if (current.effectiveType != kKeyDown || current.pressedKey != 9)
                return;
            if (s_CurrentList.focusList.IndexOf(s_FocusedControl) < 0)
                return;
            StepFocus(s_FocusedControl, !current.hasShift, false);
        }

        internal static void ClearControlRects()
        {
            s_ControlRects.Clear();
            s_RememberedScrollPane = null;
        }

        public static bool mouseUsed { get { return GetMouseUsed(); } set { SetMouseUsed(value); } }

        // ---- The GUI frame

        internal static void BeginGUI(Event evt, int skinMode, int instanceID, bool useLayout, IDList list)
        {
            s_InsideGUI = true;
            s_SkinMode = skinMode;
            s_CurrentScriptID = instanceID;
            GUI.activeSkin = null;
            Event.activeEvent = evt;
            GUI.frameHintText = "";
            GUI.ResetState();
            GUIClip.Begin(evt, evt.effectiveType);
            SelectPass(list, instanceID, false, evt.effectiveType == kLayout, true);
            if (useLayout)
                GUILayoutSystem.BeginPass(instanceID);
            GUI.valueChanged = false;
        }

        internal static void EndGUI(bool layout, bool windows, IDList list)
        {
            try
            {
                s_CurrentList = list;
                if (layout && Event.activeEvent.effectiveType == kLayout)
                    GUILayoutSystem.EndPass();
                if (windows)
                    GUI.EndWindows(GetInGameWindowsIDList());
                SelectPass(list, s_CurrentScriptID, false, false, true);
                GUIClip.End(Event.activeEvent.effectiveType);
            }
            finally
            {
                Event.activeEvent = null;
                Internal_ExitGUI();
                s_InsideGUI = false;
                s_CurrentList = null;
            }
        }

        internal static bool EndGUIFromException(Exception exception)
        {
            if (exception == null)
                return false;
            if (!(exception is GUIExitSignal) && !(exception.InnerException is GUIExitSignal))
                return false;
            try
            {
                GUIClip.EndThroughException();
            }
            finally
            {
                Internal_ExitGUI();
                s_InsideGUI = false;
                s_CurrentList = null;
            }
            return true;
        }

        public static void ExitGUI() { throw new GUIExitSignal(); }

        internal static void EnsureInsideGUICall()
        {
            if (!s_InsideGUI)
                throw new ArgumentException("You can only call GUI functions from inside OnGUI.");
        }

        // ---- Skins

        // The built-in skin, or the blank stand-in when it cannot be loaded: default-styled controls
        // then lay out and take input but draw nothing (the native side reports the missing skin).
        internal static GUISkin ResolveDefaultSkin()
        {
            GUISkin skin = LoadBuiltinSkin(s_SkinMode);
            return skin != null ? skin : GUISkin.blankSkin;
        }

        internal static GUISkin LoadBuiltinSkin(int index)
        {
            return Internal_LoadSkin(index, typeof(GUISkin)) as GUISkin;
        }

        // ---- Points and matrix

        public static Vector2 GUIPointToScreen(Vector2 point)
        {
            Vector2 p = GUIClip.UnclipPoint(point);
            return new Vector2(p.x + s_ScreenOffset.x, p.y + s_ScreenOffset.y);
        }

        public static Vector2 ScreenPointToGUI(Vector2 point)
        {
            Vector2 p = GUIClip.ClipPoint(point);
            return new Vector2(p.x - s_ScreenOffset.x, p.y - s_ScreenOffset.y);
        }

        public static void RotateGUIAboutPoint(float angle, Vector2 pivot)
        {
            Matrix4x4 m = GUI.guiMatrix;
            GUI.guiMatrix = Matrix4x4.identity;
            Vector2 p = GUIClip.UnclipPoint(pivot);
            Vector3 to = new Vector3(p.x, p.y, 0f);
            GUI.guiMatrix = Matrix4x4.TRS(to, Quaternion.Euler(0f, 0f, angle), Vector3.one) *
                            Matrix4x4.TRS(-to, Quaternion.identity, Vector3.one) * m;
        }

        public static void ScaleGUIAboutPoint(Vector2 scale, Vector2 pivot)
        {
            Matrix4x4 m = GUI.guiMatrix;
            Vector2 p = GUIClip.UnclipPoint(pivot);
            Vector3 to = new Vector3(p.x, p.y, 0f);
            GUI.guiMatrix = Matrix4x4.TRS(to, Quaternion.identity, new Vector3(scale.x, scale.y, 1f)) *
                            Matrix4x4.TRS(-to, Quaternion.identity, Vector3.one) * m;
        }

        // ---- Thin calls

        public static extern string systemCopyBuffer
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public static extern bool textFieldInput
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern IDList GetInGameWindowsIDList();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void SetKeyboardScriptInstanceID(int instanceID);
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern bool CurrentScriptHasKeyboardFocus();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern int GetKeyboardDirection();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void SetKeyboardDirection(int direction);
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void SetHasKeyboardControl(bool hasControl);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern bool GetMouseUsed();
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void SetMouseUsed(bool used);
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void SetDidGUIWindowsEatLastEvent(bool ate);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern object Internal_LoadSkin(int skinIndex, Type type);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_ExitGUI();
    }
}
