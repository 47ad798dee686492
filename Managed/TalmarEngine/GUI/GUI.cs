// The immediate-mode controls at explicit rectangles and the GUI state they share: skin, tints,
// changed and enabled flags, matrix, tooltip texts and depth. Every control is re-declared on every
// event, takes its control ID, reacts to the current event as that ID sees it and draws only in the
// repaint event. Button bars, sliders, scrollbars, panes and windows are further parts of this class.
using System;
using System.Runtime.CompilerServices;

namespace TalmarEngine
{
    public static partial class GUI
    {
        internal static float scrollStep = 10f;
        internal static int heldScrollbarID;
        internal static int keyboardEditID = -1;
        private static GUISkin s_Skin;
        private static bool s_Changed;
        private static Color s_Tint = new Color(1f, 1f, 1f, 1f);
        private static Color s_BackgroundTint = new Color(1f, 1f, 1f, 1f);
        private static Color s_ContentTint = new Color(1f, 1f, 1f, 1f);
        private static bool s_Enabled = true;
        internal static string secondHintText = "";
        internal static string frameHintText = "";
        private static string s_HoverHintText = "";
        private static Rect s_HintRect;
        internal static readonly int panelHint = "GUIPanel".GetHashCode();
        internal static readonly int pushButtonHint = "GUIPushButton".GetHashCode();
        internal static readonly int holdButtonHint = "GUIHoldButton".GetHashCode();
        internal static readonly int checkBoxHint = "GUICheckBox".GetHashCode();
        internal static readonly int buttonGridHint = "GUIButtonGrid".GetHashCode();
        internal static readonly int sliderHint = "GUISlider".GetHashCode();
        internal static readonly int paneHint = "GUIPane".GetHashCode();
        internal static readonly int scrollPaneHint = "GUIScrollPane".GetHashCode();
        internal static int focusedWindowID = -1;
        internal static bool windowOrderDirty;
        private static DateTime s_NextRepeatTime = DateTime.Now;
        internal static int pageSide;

        private const int kMouseDown = 0, kMouseUp = 1, kMouseDrag = 3, kRepaint = 7;

        internal static DateTime nextRepeatTime { get { return s_NextRepeatTime; } set { s_NextRepeatTime = value; } }

        // ---- Properties

        public static GUISkin activeSkin
        {
            get
            {
                GUIUtility.EnsureInsideGUICall();
                return s_Skin;
            }
            set
            {
                GUIUtility.EnsureInsideGUICall();
                if (!value)
                    value = GUIUtility.ResolveDefaultSkin();
                s_Skin = value;
                if (value != null)
                    value.ActivateSkin();
            }
        }

        // The stored skin, read without the frame check by the control overloads.
        internal static GUISkin storedSkin { get { return s_Skin; } }

        public static Color tintColor { get { return s_Tint; } set { s_Tint = value; Internal_UpdateColors(); } }
        public static Color backgroundTint { get { return s_BackgroundTint; } set { s_BackgroundTint = value; Internal_UpdateColors(); } }
        public static Color contentTint { get { return s_ContentTint; } set { s_ContentTint = value; Internal_UpdateColors(); } }
        public static bool valueChanged { get { return s_Changed; } set { s_Changed = value; } }

        public static bool guiEnabled
        {
            get { return s_Enabled; }
            set
            {
                s_Enabled = value;
                Internal_SetEnabled(value);
            }
        }

        public static extern int depth
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public static Matrix4x4 guiMatrix
        {
            get { return GUIClip.GetMatrix(); }
            set
            {
                Event current = Event.activeEvent;
                GUIClip.SetMatrix(current, current.effectiveType, value);
            }
        }

        public static string hintText
        {
            get
            {
                if (!string.IsNullOrEmpty(s_HoverHintText))
                    return s_HoverHintText;
                if (!string.IsNullOrEmpty(secondHintText))
                    return secondHintText;
                return frameHintText;
            }
            set
            {
                s_HoverHintText = value;
                secondHintText = value;
                frameHintText = value;
            }
        }

        public static string hoverHintText { get { return s_HoverHintText; } }
        public static Rect hintRect { get { return s_HintRect; } set { s_HintRect = value; } }

        public static extern Material blendMaterial { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public static extern Material blitMaterial { [MethodImpl(MethodImplOptions.InternalCall)] get; }
        public static extern bool usePageScrollbars { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        // The per-frame reset: white tints, enabled, no tooltips of this pass.
        internal static void ResetState()
        {
            s_Tint = new Color(1f, 1f, 1f, 1f);
            s_BackgroundTint = new Color(1f, 1f, 1f, 1f);
            s_ContentTint = new Color(1f, 1f, 1f, 1f);
            guiEnabled = true;
            secondHintText = "";
            s_HoverHintText = "";
            Internal_UpdateColors();
        }

        private static void Internal_UpdateColors()
        {
            INTERNAL_CALL_Internal_UpdateColors(ref s_Tint, ref s_BackgroundTint, ref s_ContentTint);
        }

        // ---- Named controls

        public static void NameNextControl(string name) { GUIUtility.NameNextControl(name); }
        public static string FocusedControlName() { return GUIUtility.FocusedControlName(); }
        public static void FocusNamedControl(string name) { GUIUtility.FocusNamedControl(name); }

        // "Inside": the left and top edges belong to the rectangle, the right and bottom do not.
        private static bool MouseInside(Rect position) { return position.Contains(Event.activeEvent.pointerPosition); }

        // ---- Caption

        public static void Caption(Rect position, string text) { Caption(position, ControlContent.Scratch(text), s_Skin.labelStyle); }
        public static void Caption(Rect position, Texture image) { Caption(position, ControlContent.Scratch(image), s_Skin.labelStyle); }
        public static void Caption(Rect position, ControlContent content) { Caption(position, content, s_Skin.labelStyle); }
        public static void Caption(Rect position, string text, GUIStyle style) { Caption(position, ControlContent.Scratch(text), style); }
        public static void Caption(Rect position, Texture image, GUIStyle style) { Caption(position, ControlContent.Scratch(image), style); }

        public static void Caption(Rect position, ControlContent content, GUIStyle style)
        {
            GUIUtility.EnsureInsideGUICall();
            if (Event.activeEvent.effectiveType != kRepaint)
                return;
            style.Draw(position, content, false, false, false, false);
            if (MouseInside(position) && !string.IsNullOrEmpty(content.tooltip))
            {
                s_HoverHintText = content.tooltip;
                frameHintText = content.tooltip;
                Vector2 corner = GUIUtility.GUIPointToScreen(new Vector2(position.x, position.y));
                s_HintRect = new Rect(corner.x, corner.y, position.width, position.height);
            }
        }

        // ---- Panel

        public static void Panel(Rect position, string text) { Panel(position, ControlContent.Scratch(text), s_Skin.boxStyle); }
        public static void Panel(Rect position, Texture image) { Panel(position, ControlContent.Scratch(image), s_Skin.boxStyle); }
        public static void Panel(Rect position, ControlContent content) { Panel(position, content, s_Skin.boxStyle); }
        public static void Panel(Rect position, string text, GUIStyle style) { Panel(position, ControlContent.Scratch(text), style); }
        public static void Panel(Rect position, Texture image, GUIStyle style) { Panel(position, ControlContent.Scratch(image), style); }

        public static void Panel(Rect position, ControlContent content, GUIStyle style)
        {
            GUIUtility.EnsureInsideGUICall();
            int id = GUIUtility.AllocateControlID(panelHint, 2);
            if (Event.activeEvent.effectiveType == kRepaint)
                style.Draw(position, content, id);
        }

        // ---- Push button: clicked on the mouse-up inside after a mouse-down inside

        public static bool PushButton(Rect position, string text) { return PushButton(position, ControlContent.Scratch(text), s_Skin.buttonStyle); }
        public static bool PushButton(Rect position, Texture image) { return PushButton(position, ControlContent.Scratch(image), s_Skin.buttonStyle); }
        public static bool PushButton(Rect position, ControlContent content) { return PushButton(position, content, s_Skin.buttonStyle); }
        public static bool PushButton(Rect position, string text, GUIStyle style) { return PushButton(position, ControlContent.Scratch(text), style); }
        public static bool PushButton(Rect position, Texture image, GUIStyle style) { return PushButton(position, ControlContent.Scratch(image), style); }

        public static bool PushButton(Rect position, ControlContent content, GUIStyle style)
        {
            GUIUtility.EnsureInsideGUICall();
            int id = GUIUtility.AllocateControlID(pushButtonHint, 0, position);
            Event current = Event.activeEvent;
            switch (current.TypeSeenBy(id))
            {
            case kMouseDown:
                if (MouseInside(position))
                {
                    GUIUtility.captureControl = id;
                    current.MarkUsed();
                }
                return false;
            case kMouseUp:
                if (GUIUtility.captureControl != id)
                    return false;
                GUIUtility.captureControl = 0;
                current.MarkUsed();
                return MouseInside(position);
            case kMouseDrag:
                if (GUIUtility.captureControl == id)
                    current.MarkUsed();
                return false;
            case kRepaint:
                style.Draw(position, content, id);
                return false;
            }
            return false;
        }

        // ---- Hold button: true in every repaint while pressed with the pointer on it

        public static bool HoldButton(Rect position, string text) { return HoldButton(position, ControlContent.Scratch(text), s_Skin.buttonStyle, 0); }
        public static bool HoldButton(Rect position, Texture image) { return HoldButton(position, ControlContent.Scratch(image), s_Skin.buttonStyle, 0); }
        public static bool HoldButton(Rect position, ControlContent content) { return HoldButton(position, content, s_Skin.buttonStyle, 0); }
        public static bool HoldButton(Rect position, string text, GUIStyle style) { return HoldButton(position, ControlContent.Scratch(text), style, 0); }
        public static bool HoldButton(Rect position, Texture image, GUIStyle style) { return HoldButton(position, ControlContent.Scratch(image), style, 0); }
        public static bool HoldButton(Rect position, ControlContent content, GUIStyle style) { return HoldButton(position, content, style, 0); }

        internal static bool HoldButton(Rect position, ControlContent content, GUIStyle style, int focus)
        {
            GUIUtility.EnsureInsideGUICall();
            int id = GUIUtility.AllocateControlID(holdButtonHint, focus, position);
            Event current = Event.activeEvent;
            switch (current.TypeSeenBy(id))
            {
            case kMouseDown:
                if (MouseInside(position))
                {
                    GUIUtility.captureControl = id;
                    current.MarkUsed();
                }
                return false;
            case kMouseUp:
                if (GUIUtility.captureControl != id)
                    return false;
                GUIUtility.captureControl = 0;
                current.MarkUsed();
                return MouseInside(position);
            case kRepaint:
                style.Draw(position, content, id);
                return GUIUtility.captureControl == id && MouseInside(position);
            }
            return false;
        }

        // ---- Check box: flips on a mouse-up inside after a mouse-down inside

        public static bool CheckBox(Rect position, bool value, string text) { return CheckBox(position, value, ControlContent.Scratch(text), s_Skin.toggleStyle); }
        public static bool CheckBox(Rect position, bool value, Texture image) { return CheckBox(position, value, ControlContent.Scratch(image), s_Skin.toggleStyle); }
        public static bool CheckBox(Rect position, bool value, ControlContent content) { return CheckBox(position, value, content, s_Skin.toggleStyle); }
        public static bool CheckBox(Rect position, bool value, string text, GUIStyle style) { return CheckBox(position, value, ControlContent.Scratch(text), style); }
        public static bool CheckBox(Rect position, bool value, Texture image, GUIStyle style) { return CheckBox(position, value, ControlContent.Scratch(image), style); }

        public static bool CheckBox(Rect position, bool value, ControlContent content, GUIStyle style)
        {
            GUIUtility.EnsureInsideGUICall();
            return CheckBox(position, GUIUtility.AllocateControlID(checkBoxHint, 0, position), value, content, style);
        }

        public static bool CheckBox(Rect position, int id, bool value, ControlContent content, GUIStyle style)
        {
            GUIUtility.EnsureInsideGUICall();
            Event current = Event.activeEvent;
            switch (current.TypeSeenBy(id))
            {
            case kMouseDown:
                if (MouseInside(position))
                {
                    GUIUtility.captureControl = id;
                    current.MarkUsed();
                }
                break;
            case kMouseUp:
                if (GUIUtility.captureControl == id)
                {
                    GUIUtility.captureControl = 0;
                    current.MarkUsed();
                    if (MouseInside(position))
                    {
                        s_Changed = true;
                        return !value;
                    }
                }
                break;
            case kMouseDrag:
                if (GUIUtility.captureControl == id)
                    current.MarkUsed();
                break;
            case kRepaint:
                style.Draw(position, content, id, value);
                break;
            }
            return value;
        }

        // ---- Texture

        public static void PaintTexture(Rect position, Texture image) { PaintTexture(position, image, ImageFit.FillStretch, true, 0f); }
        public static void PaintTexture(Rect position, Texture image, ImageFit fit) { PaintTexture(position, image, fit, true, 0f); }
        public static void PaintTexture(Rect position, Texture image, ImageFit fit, bool alphaBlend) { PaintTexture(position, image, fit, alphaBlend, 0f); }

        public static void PaintTexture(Rect position, Texture image, ImageFit fit, bool alphaBlend, float imageAspect)
        {
            if (Event.activeEvent.effectiveType != kRepaint)
                return;
            if (imageAspect == 0f)
                imageAspect = (float)image.width / (float)image.height;
            Rect screen, source;
            if (!FitTexture(position, fit, imageAspect, out screen, out source))
                return;
            Internal_DrawTextureArguments arguments = new Internal_DrawTextureArguments();
            arguments.screenRect = screen;
            arguments.texture = image;
            arguments.sourceRect = source;
            arguments.color = (Color32)s_Tint;
            arguments.mat = alphaBlend ? blendMaterial : blitMaterial;
            Graphics.DrawTexture(ref arguments);
        }

        // The screen and source rectangles of a fit; false for a fit outside the three modes.
        internal static bool FitTexture(Rect position, ImageFit fit, float imageAspect, out Rect screen, out Rect source)
        {
            float a = imageAspect;
            float d = position.width / position.height;
            float x = position.x, y = position.y, w = position.width, h = position.height;
            screen = position;
            source = new Rect(0f, 0f, 1f, 1f);
            switch (fit)
            {
            case ImageFit.FillStretch:
                return true;
            case ImageFit.FillCrop:
                if (a < d)
                    source = new Rect(0f, (1f - a / d) * 0.5f, 1f, a / d);
                else
                    source = new Rect(0.5f - (d / a) * 0.5f, 0f, d / a, 1f);
                return true;
            case ImageFit.FitInside:
                if (a < d)
                    screen = new Rect(x + w * (1f - a / d) * 0.5f, y, w * a / d, h);
                else
                    screen = new Rect(x, y + h * (1f - d / a) * 0.5f, w, h * d / a);
                return true;
            }
            return false;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void Internal_SetEnabled(bool enabled);
        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_Internal_UpdateColors(ref Color color, ref Color backgroundColor, ref Color contentColor);
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void InitializeGUIClipTexture();
        [MethodImpl(MethodImplOptions.InternalCall)]
        internal static extern void InternalRepaintEditorWindow();
    }
}
