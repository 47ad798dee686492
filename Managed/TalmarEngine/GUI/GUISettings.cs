// The text-editing settings of a skin: double- and triple-click selection, caret colour and blink
// period, selection colour.
using System;
using System.Runtime.CompilerServices;

namespace TalmarEngine
{
    [Serializable]
    public sealed class GUISettings
    {
        [SerializeField] private bool m_WordOnDoubleClick = true;
        [SerializeField] private bool m_LineOnTripleClick = true;
        [SerializeField] private Color m_CaretColor = new Color(1f, 1f, 1f, 1f);
        [SerializeField] private float m_CursorFlashSpeed = -1f;
        [SerializeField] private Color m_SelectionTint = new Color(0.5f, 0.5f, 1f, 1f);

        public bool wordOnDoubleClick { get { return m_WordOnDoubleClick; } set { m_WordOnDoubleClick = value; } }
        public bool lineOnTripleClick { get { return m_LineOnTripleClick; } set { m_LineOnTripleClick = value; } }
        public Color caretColor { get { return m_CaretColor; } set { m_CaretColor = value; } }
        public Color selectionTint { get { return m_SelectionTint; } set { m_SelectionTint = value; } }

        // The blink period in seconds; a negative (or not-a-number) value means the platform's.
        public float cursorFlashSpeed
        {
            get { return m_CursorFlashSpeed >= 0f ? m_CursorFlashSpeed : Internal_GetCursorFlashSpeed(); }
            set { m_CursorFlashSpeed = value; }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern float Internal_GetCursorFlashSpeed();
    }
}
