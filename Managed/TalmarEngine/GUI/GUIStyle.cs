// How a control looks: eight per-state looks, four edge-offset records, a font, text and image
// placement, size constraints and layout stretch flags. Drawing and measuring are native; every
// managed style owns one native style record and pushes every change of its fields to it, so that
// a native call always sees the current values.
using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace TalmarEngine
{
    // The record Internal_Draw reads.
    [StructLayout(LayoutKind.Sequential)]
    internal struct Internal_DrawArguments
    {
        public string text;
        public Texture image;
        public IntPtr style;
        public float x;
        public float y;
        public float width;
        public float height;
    }

    // The record Internal_DrawWithTextSelection reads.
    [StructLayout(LayoutKind.Sequential)]
    internal struct Internal_DrawWithTextSelectionArguments
    {
        public IntPtr style;
        public string text;
        public Texture image;
        public float x;
        public float y;
        public float width;
        public float height;
        public int firstIndex;
        public int lastIndex;
        public Color cursorColor;
        public Color selectionColor;
    }

    [Serializable]
    [StructLayout(LayoutKind.Sequential)]
    public sealed class GUIStyle
    {
        [NonSerialized] internal IntPtr m_Ptr;
        [SerializeField] private string m_StyleName = "";
        [SerializeField] private StyleAppearance m_IdleLook;
        [SerializeField] private StyleAppearance m_HoverLook;
        [SerializeField] private StyleAppearance m_PressedLook;
        [SerializeField] private StyleAppearance m_KeyFocusLook;
        [SerializeField] private StyleAppearance m_IdleOnLook;
        [SerializeField] private StyleAppearance m_HoverOnLook;
        [SerializeField] private StyleAppearance m_PressedOnLook;
        [SerializeField] private StyleAppearance m_KeyFocusOnLook;
        [SerializeField] private EdgeOffsets m_SliceBorder;
        [SerializeField] private EdgeOffsets m_InnerPadding;
        [SerializeField] private EdgeOffsets m_OuterMargin;
        [SerializeField] private EdgeOffsets m_DrawOverflow;
        [SerializeField] private Font m_TextFont;
        [SerializeField] private int m_ImagePlacement;
        [SerializeField] private int m_ContentAnchor;
        [SerializeField] private bool m_WrapWords;
        [SerializeField] private int m_ClipMode = 1;
        [SerializeField] private Vector2 m_ContentShift;
        [SerializeField] private Vector2 m_ClipShift;
        [SerializeField] private float m_ForcedWidth;
        [SerializeField] private float m_ForcedHeight;
        [SerializeField] private int m_TextSize;
        [SerializeField] private int m_TextStyle;
        [SerializeField] private bool m_ExpandWidth = true;
        [SerializeField] private bool m_ExpandHeight;

        private static GUIStyle s_EmptyStyle;
        private static bool s_ShowKeyboardFocus;

        // Set on the styles of the blank skin that stands in for a missing built-in skin: drawing
        // (body, caret, selection) does nothing, measuring works as for any style.
        [NonSerialized] internal bool drawsNothing;

        static GUIStyle()
        {
            s_ShowKeyboardFocus = true;
            s_EmptyStyle = new GUIStyle();
        }

        public GUIStyle()
        {
            CreateOwnedRecords();
            Init(this);
            SetOwners();
            ApplyToNative();
        }

        public GUIStyle(GUIStyle other)
        {
            CreateOwnedRecords();
            Init(this);
            for (int i = 0; i < 8; i++)
                LookAt(i).CopyFrom(other.LookAt(i));
            for (int i = 0; i < 4; i++)
                OffsetAt(i).CopyFrom(other.OffsetAt(i));
            m_TextFont = other.m_TextFont;
            m_ImagePlacement = other.m_ImagePlacement;
            m_ContentAnchor = other.m_ContentAnchor;
            m_WrapWords = other.m_WrapWords;
            m_ClipMode = other.m_ClipMode;
            m_ContentShift = other.m_ContentShift;
            m_ClipShift = other.m_ClipShift;
            m_ForcedWidth = other.m_ForcedWidth;
            m_ForcedHeight = other.m_ForcedHeight;
            m_TextSize = other.m_TextSize;
            m_TextStyle = other.m_TextStyle;
            m_ExpandWidth = other.m_ExpandWidth;
            m_ExpandHeight = other.m_ExpandHeight;
            m_StyleName = other.m_StyleName;
            SetOwners();
            ApplyToNative();
        }

        ~GUIStyle()
        {
            Cleanup(this);
        }

        private void CreateOwnedRecords()
        {
            m_IdleLook = new StyleAppearance();
            m_HoverLook = new StyleAppearance();
            m_PressedLook = new StyleAppearance();
            m_KeyFocusLook = new StyleAppearance();
            m_IdleOnLook = new StyleAppearance();
            m_HoverOnLook = new StyleAppearance();
            m_PressedOnLook = new StyleAppearance();
            m_KeyFocusOnLook = new StyleAppearance();
            m_SliceBorder = new EdgeOffsets();
            m_InnerPadding = new EdgeOffsets();
            m_OuterMargin = new EdgeOffsets();
            m_DrawOverflow = new EdgeOffsets();
        }

        private void SetOwners()
        {
            for (int i = 0; i < 8; i++)
                LookAt(i).owner = this;
            for (int i = 0; i < 4; i++)
                OffsetAt(i).owner = this;
        }

        private StyleAppearance LookAt(int i)
        {
            switch (i)
            {
            case 0: return m_IdleLook;
            case 1: return m_HoverLook;
            case 2: return m_PressedLook;
            case 3: return m_KeyFocusLook;
            case 4: return m_IdleOnLook;
            case 5: return m_HoverOnLook;
            case 6: return m_PressedOnLook;
            default: return m_KeyFocusOnLook;
            }
        }

        private EdgeOffsets OffsetAt(int i)
        {
            switch (i)
            {
            case 0: return m_SliceBorder;
            case 1: return m_InnerPadding;
            case 2: return m_OuterMargin;
            default: return m_DrawOverflow;
            }
        }

        // Copies every field to the native record. The script host calls it after reading a style
        // from a file.
        internal void ApplyToNative()
        {
            Internal_ApplyToCache(this);
        }

        public string styleName { get { return m_StyleName; } set { m_StyleName = value; } }

        public StyleAppearance idleLook { get { return m_IdleLook; } set { m_IdleLook.CopyFrom(value); } }
        public StyleAppearance hoverLook { get { return m_HoverLook; } set { m_HoverLook.CopyFrom(value); } }
        public StyleAppearance pressedLook { get { return m_PressedLook; } set { m_PressedLook.CopyFrom(value); } }
        public StyleAppearance keyFocusLook { get { return m_KeyFocusLook; } set { m_KeyFocusLook.CopyFrom(value); } }
        public StyleAppearance idleOnLook { get { return m_IdleOnLook; } set { m_IdleOnLook.CopyFrom(value); } }
        public StyleAppearance hoverOnLook { get { return m_HoverOnLook; } set { m_HoverOnLook.CopyFrom(value); } }
        public StyleAppearance pressedOnLook { get { return m_PressedOnLook; } set { m_PressedOnLook.CopyFrom(value); } }
        public StyleAppearance keyFocusOnLook { get { return m_KeyFocusOnLook; } set { m_KeyFocusOnLook.CopyFrom(value); } }

        public EdgeOffsets sliceBorder { get { return m_SliceBorder; } set { m_SliceBorder.CopyFrom(value); } }
        public EdgeOffsets innerPadding { get { return m_InnerPadding; } set { m_InnerPadding.CopyFrom(value); } }
        public EdgeOffsets outerMargin { get { return m_OuterMargin; } set { m_OuterMargin.CopyFrom(value); } }
        public EdgeOffsets drawOverflow { get { return m_DrawOverflow; } set { m_DrawOverflow.CopyFrom(value); } }

        public Font textFont { get { return m_TextFont; } set { m_TextFont = value; ApplyToNative(); } }
        public int imagePlacement { get { return m_ImagePlacement; } set { m_ImagePlacement = value; ApplyToNative(); } }
        public int contentAnchor { get { return m_ContentAnchor; } set { m_ContentAnchor = value; ApplyToNative(); } }
        public bool wrapWords { get { return m_WrapWords; } set { m_WrapWords = value; ApplyToNative(); } }
        public int clipMode { get { return m_ClipMode; } set { m_ClipMode = value; ApplyToNative(); } }
        public Vector2 contentShift { get { return m_ContentShift; } set { m_ContentShift = value; ApplyToNative(); } }
        public Vector2 clipShift { get { return m_ClipShift; } set { m_ClipShift = value; ApplyToNative(); } }
        // The same field under its second name.
        public Vector2 clipOffset { get { return m_ClipShift; } set { m_ClipShift = value; ApplyToNative(); } }
        public float forcedWidth { get { return m_ForcedWidth; } set { m_ForcedWidth = value; ApplyToNative(); } }
        public float forcedHeight { get { return m_ForcedHeight; } set { m_ForcedHeight = value; ApplyToNative(); } }
        public int textSize { get { return m_TextSize; } set { m_TextSize = value; ApplyToNative(); } }
        public int textStyle { get { return m_TextStyle; } set { m_TextStyle = value; ApplyToNative(); } }
        public bool expandWidth { get { return m_ExpandWidth; } set { m_ExpandWidth = value; ApplyToNative(); } }
        public bool expandHeight { get { return m_ExpandHeight; } set { m_ExpandHeight = value; ApplyToNative(); } }

        public static GUIStyle emptyStyle { get { return s_EmptyStyle; } }
        public static bool showKeyboardFocus { get { return s_ShowKeyboardFocus; } set { s_ShowKeyboardFocus = value; } }

        // ---- Measuring

        public float lineSpacing { get { return Mathf.Round(Internal_GetLineHeight(m_Ptr)); } }

        public Vector2 CalcSize(ControlContent content)
        {
            Vector2 size;
            Internal_CalcSize(m_Ptr, content.text, content.image, out size);
            return size;
        }

        public float CalcHeight(ControlContent content, float width)
        {
            return Internal_CalcHeight(m_Ptr, content.text, content.image, width);
        }

        public void CalcMinMaxWidth(ControlContent content, out float minWidth, out float maxWidth)
        {
            Internal_CalcMinMaxWidth(m_Ptr, content.text, content.image, out minWidth, out maxWidth);
        }

        public Vector2 PaddedSize(Vector2 size)
        {
            float w = m_ForcedWidth != 0f ? m_ForcedWidth : Mathf.Ceil(size.x + m_InnerPadding.left + m_InnerPadding.right);
            float h = m_ForcedHeight != 0f ? m_ForcedHeight : Mathf.Ceil(size.y + m_InnerPadding.top + m_InnerPadding.bottom);
            return new Vector2(w, h);
        }

        public bool heightDependsOnWidth { get { return m_ForcedHeight == 0f && m_WrapWords && m_ImagePlacement != 2; } }

        public Vector2 GetCursorPixelPosition(Rect position, ControlContent content, int cursorStringIndex)
        {
            ApplyToNative();
            Vector2 point;
            INTERNAL_CALL_Internal_GetCursorPixelPosition(m_Ptr, ref position, content.text, content.image, cursorStringIndex, out point);
            return point;
        }

        public int GetCursorStringIndex(Rect position, ControlContent content, Vector2 cursorPixelPosition)
        {
            ApplyToNative();
            return INTERNAL_CALL_Internal_GetCursorStringIndex(m_Ptr, ref position, content.text, content.image, ref cursorPixelPosition);
        }

        public override string ToString() { return string.Format("GUIStyle '{0}'", m_StyleName); }

        // A style of the current skin by name.
        public static implicit operator GUIStyle(string name)
        {
            if (GUISkin.currentSkin == null)
            {
                Debug.LogError("Unable to use a named GUIStyle without a current skin. Most likely you need to move your GUIStyle initialization code to OnGUI");
                return GUISkin.errorStyle;
            }
            return GUISkin.currentSkin.StyleNamed(name);
        }

        // ---- Drawing

        public void Draw(Rect position, bool isHover, bool isActive, bool on, bool hasKeyboardFocus)
        {
            DrawRaw(position, null, null, isHover, isActive, on, hasKeyboardFocus);
        }

        public void Draw(Rect position, string text, bool isHover, bool isActive, bool on, bool hasKeyboardFocus)
        {
            DrawRaw(position, text, null, isHover, isActive, on, hasKeyboardFocus);
        }

        public void Draw(Rect position, Texture image, bool isHover, bool isActive, bool on, bool hasKeyboardFocus)
        {
            DrawRaw(position, null, image, isHover, isActive, on, hasKeyboardFocus);
        }

        public void Draw(Rect position, ControlContent content, bool isHover, bool isActive, bool on, bool hasKeyboardFocus)
        {
            DrawRaw(position, content.text, content.image, isHover, isActive, on, hasKeyboardFocus);
        }

        public void Draw(Rect position, ControlContent content, int controlID) { Draw(position, content, controlID, false); }

        public void Draw(Rect position, ControlContent content, int controlID, bool on)
        {
            Event current = Event.activeEvent;
            bool inside = position.Contains(current.pointerPosition);
            bool over = inside && GUIClip.enabled;
            int capture = GUIUtility.captureControl;
            bool hover = over && (capture == controlID || capture == 0);
            if (over)
                GUIUtility.mouseUsed = true;
            bool active = capture == controlID && GUI.guiEnabled && inside;
            bool focus = GUIUtility.focusedControl == controlID && GUI.guiEnabled && s_ShowKeyboardFocus;
            DrawRaw(position, content.text, content.image, hover, active, on, focus);
        }

        // Told of every style draw of a repaint with text or an image: the style, the rectangle in
        // screen pixels (origin top left, the clip's offset and the GUI matrix applied) and the text.
        // Checks of what a screen shows read the immediate GUI through it; null draws as before.
        public static Action<GUIStyle, Rect, string> drawnObserver;

        private void DrawRaw(Rect position, string text, Texture image, bool hover, bool active, bool on, bool focus)
        {
            if (drawsNothing)
                return;
            if (drawnObserver != null && (!string.IsNullOrEmpty(text) || image != null) && Event.activeEvent.effectiveType == 7)
                drawnObserver(this, ToScreen(position), text);
            Internal_DrawArguments arguments = new Internal_DrawArguments();
            arguments.text = text;
            arguments.image = image;
            arguments.style = m_Ptr;
            arguments.x = position.x;
            arguments.y = position.y;
            arguments.width = position.width;
            arguments.height = position.height;
            Internal_Draw(ref arguments, hover, active, on, focus);
        }

        static Rect ToScreen(Rect position)
        {
            Rect unclipped = GUIClip.UnclipRect(position);
            Matrix4x4 matrix = GUI.guiMatrix;
            Vector3 a = matrix.MultiplyPoint(new Vector3(unclipped.xMin, unclipped.yMin, 0f));
            Vector3 b = matrix.MultiplyPoint(new Vector3(unclipped.xMax, unclipped.yMax, 0f));
            return Rect.MinMaxRect(Math.Min(a.x, b.x), Math.Min(a.y, b.y), Math.Max(a.x, b.x), Math.Max(a.y, b.y));
        }

        // The caret colour of the current blink phase: the skin's caret colour in the first half of
        // the period (always when the period is 0), transparent in the second.
        private static Color CursorColor(GUISettings settings)
        {
            float period = settings.cursorFlashSpeed;
            if (period == 0f)
                return settings.caretColor;
            float t = ((Time.realtimeSinceStartup - Internal_GetCursorFlashOffset()) % period) / period;
            return t < 0.5f ? settings.caretColor : new Color(0f, 0f, 0f, 0f);
        }

        public void DrawCursor(Rect position, ControlContent content, int controlID, int characterIndex)
        {
            if (Event.activeEvent.effectiveType != 7 || drawsNothing)
                return;
            ApplyToNative();
            Color color = CursorColor(GUI.activeSkin.skinSettings);
            INTERNAL_CALL_Internal_DrawCursor(m_Ptr, ref position, content.text, content.image, characterIndex, ref color);
        }

        public void DrawWithTextSelection(Rect position, ControlContent content, int controlID, int firstSelectedCharacter, int lastSelectedCharacter)
        {
            DrawWithTextSelection(position, content, controlID, firstSelectedCharacter, lastSelectedCharacter, false);
        }

        public void DrawWithTextSelection(Rect position, ControlContent content, int controlID, int firstSelectedCharacter, int lastSelectedCharacter, bool drawAsComposition)
        {
            if (drawsNothing)
                return;
            GUISettings settings = GUI.activeSkin.skinSettings;
            Internal_DrawWithTextSelectionArguments arguments = new Internal_DrawWithTextSelectionArguments();
            arguments.style = m_Ptr;
            arguments.text = content.text;
            arguments.image = content.image;
            arguments.x = position.x;
            arguments.y = position.y;
            arguments.width = position.width;
            arguments.height = position.height;
            arguments.firstIndex = firstSelectedCharacter;
            arguments.lastIndex = lastSelectedCharacter;
            arguments.cursorColor = CursorColor(settings);
            arguments.selectionColor = settings.selectionTint;
            bool hover = position.Contains(Event.activeEvent.pointerPosition);
            bool active = controlID == GUIUtility.captureControl;
            bool focus = controlID == GUIUtility.focusedControl && s_ShowKeyboardFocus;
            Internal_DrawWithTextSelection(ref arguments, hover, active, false, focus, drawAsComposition);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void SetDefaultFont(Font font);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Init(GUIStyle style);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Cleanup(GUIStyle style);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_ApplyToCache(GUIStyle style);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_Draw(ref Internal_DrawArguments arguments, bool isHover, bool isActive, bool on, bool hasKeyboardFocus);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_DrawWithTextSelection(ref Internal_DrawWithTextSelectionArguments arguments, bool isHover, bool isActive, bool on, bool hasKeyboardFocus, bool drawAsComposition);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_Internal_DrawCursor(IntPtr style, ref Rect position, string text, Texture image, int index, ref Color cursorColor);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_CalcSize(IntPtr style, string text, Texture image, out Vector2 size);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern float Internal_CalcHeight(IntPtr style, string text, Texture image, float width);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_CalcMinMaxWidth(IntPtr style, string text, Texture image, out float minWidth, out float maxWidth);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern float Internal_GetLineHeight(IntPtr style);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_Internal_GetCursorPixelPosition(IntPtr style, ref Rect position, string text, Texture image, int index, out Vector2 point);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern int INTERNAL_CALL_Internal_GetCursorStringIndex(IntPtr style, ref Rect position, string text, Texture image, ref Vector2 point);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern float Internal_GetCursorFlashOffset();
    }
}
