// The script's view of one GUI input event. The instance data is exactly the native input-event
// record (type, pointer position, pointer delta, button, modifiers, auxiliary value, click count,
// character, key code, command name), read and written in place by the native side; nothing else
// may be added as an instance field. On top of the record: the type filter that hides input from
// disabled controls, from controls outside the clip and from controls that hold neither the mouse
// nor the keyboard; the modifier flags; equality and hash for key tables; and key descriptions.
using System;
using System.Collections;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace TalmarEngine
{
    [StructLayout(LayoutKind.Sequential)]
    public sealed class Event
    {
        private int m_Type;
        private Vector2 m_PointerPosition;
        private Vector2 m_PointerDelta;
        private int m_Button;
        private int m_Modifiers;
        private float m_AuxValue;
        private int m_ClickTally;
        private char m_Character;
        private short m_KeyCode;
        private IntPtr m_CommandName;

        private const int kMouseDown = 0, kMouseUp = 1, kMouseMove = 2, kMouseDrag = 3, kKeyDown = 4, kKeyUp = 5;
        private const int kScrollWheel = 6, kRepaint = 7, kLayout = 8, kIgnore = 11, kUsed = 12;

        private static Event s_ActiveEvent;
        private static Hashtable s_KeyNames;

        private Event() { }

        public Event(Event other)
        {
            CopyInternal(other, this);
        }

        public int storedType { get { return m_Type; } set { m_Type = value; } }
        public Vector2 pointerPosition { get { return m_PointerPosition; } set { m_PointerPosition = value; } }
        public Vector2 pointerDelta { get { return m_PointerDelta; } set { m_PointerDelta = value; } }
        public int pressedButton { get { return m_Button; } set { m_Button = value; } }
        public int modifierFlags { get { return m_Modifiers; } set { m_Modifiers = value; } }
        public float auxValue { get { return m_AuxValue; } set { m_AuxValue = value; } }
        public int clickTally { get { return m_ClickTally; } set { m_ClickTally = value; } }
        public char typedChar { get { return m_Character; } set { m_Character = value; } }
        public int pressedKey { get { return m_KeyCode; } set { m_KeyCode = (short)value; } }

        public string commandText
        {
            // A null pointer means no command; it reads as null rather than reaching the converter.
            get { return m_CommandName == IntPtr.Zero ? null : ConvertCStringToString(m_CommandName); }
            set { m_CommandName = ConvertStringToCString(m_CommandName, value); }
        }

        private bool GetFlag(int bit) { return (m_Modifiers & bit) != 0; }
        private void SetFlag(int bit, bool on)
        {
            if (on)
                m_Modifiers |= bit;
            else
                m_Modifiers &= ~bit;
        }

        public bool hasShift { get { return GetFlag(1); } set { SetFlag(1, value); } }
        public bool hasControl { get { return GetFlag(2); } set { SetFlag(2, value); } }
        public bool hasAlt { get { return GetFlag(4); } set { SetFlag(4, value); } }
        public bool hasCommand { get { return GetFlag(8); } set { SetFlag(8, value); } }
        public bool hasFlag16 { get { return GetFlag(16); } set { SetFlag(16, value); } }
        public bool hasFlag32 { get { return GetFlag(32); } set { SetFlag(32, value); } }
        public bool hasFunctionKey { get { return GetFlag(64); } }

        public static Event activeEvent { get { return s_ActiveEvent; } set { s_ActiveEvent = value; } }

        public int effectiveType
        {
            get
            {
                if (!ReferenceEquals(this, s_ActiveEvent))
                    return m_Type;
                if (!GUI.guiEnabled)
                    return m_Type == kRepaint || m_Type == kLayout || m_Type == kUsed ? m_Type : kIgnore;
                if (GUIClip.enabled)
                    return m_Type;
                if (m_Type == kMouseDown || m_Type == kMouseUp || m_Type == 9 || m_Type == 10)
                    return kIgnore;
                return m_Type;
            }
        }

        public int TypeSeenBy(int controlID)
        {
            if (GUIUtility.captureControl == 0)
                return effectiveType;
            int t = m_Type;
            if ((uint)t > kScrollWheel)
                return t;
            if (!GUI.guiEnabled)
                return kIgnore;
            if (t <= kMouseDrag)
                return GUIClip.enabled || GUIUtility.captureControl == controlID ? t : kIgnore;
            return GUIClip.enabled || GUIUtility.captureControl == controlID || GUIUtility.focusedControl == controlID
                       ? t
                       : kIgnore;
        }

        public void MarkUsed() { m_Type = kUsed; }

        public bool isKeyboardKind
        {
            get
            {
                int t = effectiveType;
                return t == kKeyDown || t == kKeyUp;
            }
        }

        public bool isPointerKind
        {
            get
            {
                int t = effectiveType;
                return t == kMouseDown || t == kMouseUp || t == kMouseMove || t == kMouseDrag;
            }
        }

        public Ray pointerRay
        {
            get { return new Ray(Vector3.up, Vector3.up); }
            set { }
        }

        // A key-down event from a description: modifier prefixes ("#" shift, "^" control, "&" alt,
        // "%" command) followed by a key name.
        public static Event FromKeyDescription(string text)
        {
            Event e = new Event();
            e.m_Type = kKeyDown;
            if (string.IsNullOrEmpty(text))
                return e;
            int i = 0;
            for (; i < text.Length; i++)
            {
                char c = text[i];
                if (c == '#')
                    e.m_Modifiers |= 1;
                else if (c == '^')
                    e.m_Modifiers |= 2;
                else if (c == '&')
                    e.m_Modifiers |= 4;
                else if (c == '%')
                    e.m_Modifiers |= 8;
                else
                    break;
            }
            string name = text.Substring(i).ToLower();
            if (s_KeyNames == null)
                s_KeyNames = BuildKeyNames();
            object found = s_KeyNames[name];
            if (found != null)
            {
                ApplyKeyCase(e, (int)found);
                return e;
            }
            if (name.Length == 1)
            {
                e.m_Character = name[0];
                e.m_KeyCode = (short)name[0];
                if (e.m_Modifiers != 0)
                    e.m_Character = '\0';
                return e;
            }
            try
            {
                e.m_KeyCode = (short)(int)(KeyCode)Enum.Parse(typeof(KeyCode), name, true);
            }
            catch (ArgumentException)
            {
                Debug.LogError("Unable to find key name that matches '" + name + "'");
            }
            return e;
        }

        // The key names in case order 0 to 48; the pairs name one key twice.
        private static readonly string[] kKeyNames =
        {
            "[0]", "[1]", "[2]", "[3]", "[4]", "[5]", "[6]", "[7]", "[8]", "[9]", "[.]", "[/]", "[-]", "[+]",
            "=", "equals", "[enter]", "up", "down", "left", "right", "insert", "home", "end", "page down",
            "page up", "pgup", "pgdown", "backspace", "delete", "tab", "f1", "f2", "f3", "f4", "f5", "f6", "f7",
            "f8", "f9", "f10", "f11", "f12", "f13", "f14", "f15", "escape", "return", "space",
        };

        private static Hashtable BuildKeyNames()
        {
            Hashtable table = new Hashtable(49);
            for (int i = 0; i < kKeyNames.Length; i++)
                table.Add(kKeyNames[i], i);
            return table;
        }

        private static void ApplyKeyCase(Event e, int n)
        {
            const int kFunction = 64;
            if (n <= 9)
            {
                e.m_Character = (char)('0' + n);
                e.m_KeyCode = (short)(256 + n);
                return;
            }
            switch (n)
            {
            case 10: e.m_Character = '.'; e.m_KeyCode = 266; return;
            case 11: e.m_Character = '/'; e.m_KeyCode = 267; return;
            case 12: e.m_Character = '-'; e.m_KeyCode = 269; return;
            case 13: e.m_Character = '+'; e.m_KeyCode = 270; return;
            case 14:
            case 15: e.m_Character = '='; e.m_KeyCode = 272; return;
            case 16: e.m_Character = '\n'; e.m_KeyCode = 271; return;
            case 30: e.m_KeyCode = 9; return;
            case 46: e.m_KeyCode = 27; return;
            case 47: e.m_Character = '\n'; e.m_KeyCode = 13; e.m_Modifiers &= ~kFunction; return;
            case 48: e.m_Character = ' '; e.m_KeyCode = 32; e.m_Modifiers &= ~kFunction; return;
            }
            short key;
            switch (n)
            {
            case 17: key = 273; break;
            case 18: key = 274; break;
            case 19: key = 276; break;
            case 20: key = 275; break;
            case 21: key = 277; break;
            case 22: key = 278; break;
            case 23: key = 279; break;
            case 24:
            case 27: key = 281; break;
            case 25:
            case 26: key = 280; break;
            case 28: key = 8; break;
            case 29: key = 127; break;
            default: key = (short)(282 + (n - 31)); break; // f1 to f15
            }
            e.m_Character = '\0';
            e.m_KeyCode = key;
            e.m_Modifiers |= kFunction;
        }

        public override int GetHashCode()
        {
            int h = 1;
            if (isKeyboardKind)
                h = (ushort)m_KeyCode;
            if (isPointerKind)
                h = m_PointerPosition.GetHashCode();
            return unchecked(h * 37) | m_Modifiers;
        }

        public override bool Equals(object other)
        {
            if (other == null)
                return false;
            if (ReferenceEquals(this, other))
                return true;
            if (other.GetType() != GetType())
                return false;
            Event e = (Event)other;
            if (effectiveType != e.effectiveType || m_Modifiers != e.m_Modifiers)
                return false;
            if (isKeyboardKind)
                return m_KeyCode == e.m_KeyCode;
            if (isPointerKind)
                return m_PointerPosition == e.m_PointerPosition;
            return false;
        }

        public override string ToString()
        {
            int t = effectiveType;
            if (isKeyboardKind)
            {
                if (m_Character == '\0')
                    return string.Format("Event:{0}   Character:\\0   Modifiers:{1}   KeyCode:{2}", (EventType)t,
                                         (EventModifiers)m_Modifiers, (KeyCode)m_KeyCode);
                return "Event:" + (EventType)t + "   Character:" + (int)m_Character + "   Modifiers:" +
                       (EventModifiers)m_Modifiers + "   KeyCode:" + (KeyCode)m_KeyCode;
            }
            if (isPointerKind)
                return string.Format("Event: {0}   Position: {1} Modifiers: {2}", (EventType)t, m_PointerPosition,
                                     (EventModifiers)m_Modifiers);
            return "" + (EventType)t;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void CopyInternal(Event source, Event destination);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern IntPtr ConvertStringToCString(IntPtr previous, string text);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern string ConvertCStringToString(IntPtr text);
    }
}
