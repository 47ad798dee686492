// The GUI internal calls, reached through test classes that the host binds to the same native
// functions ("TalmarTests.<Class>Calls"): ID lists and their destroyed-behaviour messages, the GUI
// manager flags, events and their command names, styles copied into their native records, the clip
// stack, the copy buffer, the built-in skin and the gizmo stubs.
using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;
using TalmarEngine;

namespace TalmarTests
{
    public static class GUINative
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern IntPtr NewIDList();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string DescribeStyle(IntPtr style);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string ReadCString(IntPtr text);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void FreeCString(IntPtr text);
    }

    // The managed event's payload: the native input event record, field for field.
    [StructLayout(LayoutKind.Sequential)]
    public class EventMirror
    {
        public int type;
        public Vector2 mousePosition;
        public Vector2 delta;
        public int button;
        public int modifiers;
        public float pressure;
        public int clickCount;
        public ushort character;
        public short keyCode;
        public IntPtr commandName;
    }

    public class LookMirror
    {
        public Texture m_Background;
        public Color m_TextColor = new Color(0, 0, 0, 1);
    }

    public class EdgesMirror
    {
        public int m_Left, m_Right, m_Top, m_Bottom;
    }

    public class StyleMirror
    {
        public IntPtr m_Ptr;
        public LookMirror m_IdleLook = new LookMirror(), m_HoverLook = new LookMirror(), m_PressedLook = new LookMirror(),
            m_KeyFocusLook = new LookMirror(), m_IdleOnLook = new LookMirror(), m_HoverOnLook = new LookMirror(),
            m_PressedOnLook = new LookMirror(), m_KeyFocusOnLook = new LookMirror();
        public EdgesMirror m_SliceBorder = new EdgesMirror(), m_InnerPadding = new EdgesMirror(),
            m_OuterMargin = new EdgesMirror(), m_DrawOverflow = new EdgesMirror();
        public Font m_TextFont;
        public int m_ImagePlacement;
        public int m_ContentAnchor;
        public bool m_WrapWords;
        public int m_ClipMode = 1;
        public Vector2 m_ContentShift, m_ClipShift;
        public float m_ForcedWidth, m_ForcedHeight;
        public int m_TextSize, m_TextStyle;
    }

    public static class GUICalls
    {
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern bool get_usePageScrollbars();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern int get_depth();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void set_depth(int depth);
    }

    public static class GUISettingsCalls
    {
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern float Internal_GetCursorFlashSpeed();
    }

    public static class GUIUtilityCalls
    {
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern bool GetMouseUsed();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void SetMouseUsed(bool used);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern int GetKeyboardDirection();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void SetKeyboardDirection(int direction);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern bool get_textFieldInput();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void set_textFieldInput(bool value);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern string get_systemCopyBuffer();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void set_systemCopyBuffer(string text);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern object Internal_LoadSkin(int index, Type type);
    }

    public static class IDListCalls
    {
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void ResetIdx(IntPtr list);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern int CalculateNextFromHintList(IntPtr list, int hint);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void Internal_SkipToControlID(IntPtr list, int id);
    }

    public static class EventCalls
    {
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void CopyInternal(EventMirror source, EventMirror destination);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern IntPtr ConvertStringToCString(IntPtr previous, string text);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern string ConvertCStringToString(IntPtr text);
    }

    public static class GizmosCalls
    {
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void INTERNAL_set_color(ref Color color);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void INTERNAL_get_color(out Color color);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void INTERNAL_set_matrix(ref Matrix4x4 matrix);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void INTERNAL_get_matrix(out Matrix4x4 matrix);
    }

    public static class GUIStyleCalls
    {
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void Init(StyleMirror style);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void Cleanup(StyleMirror style);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void Internal_ApplyToCache(StyleMirror style);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void Internal_CalcSize(IntPtr style, string text, Texture image, out Vector2 size);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern float Internal_GetLineHeight(IntPtr style);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void Internal_CalcMinMaxWidth(IntPtr style, string text, Texture image, out float min, out float max);
    }

    public static class GUIClipCalls
    {
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void Begin(EventMirror e, int type);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void End(int type);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void INTERNAL_CALL_Push(EventMirror e, int type, ref Rect rect, ref Vector2 scroll, ref Vector2 renderOffset, bool resetOffset);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void Pop(EventMirror e, int type);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void INTERNAL_CALL_Clip_Vector2(ref Vector2 point);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern void INTERNAL_CALL_Unclip_Vector2(ref Vector2 point);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern Rect INTERNAL_CALL_Clip_Rect(ref Rect rect);
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern Rect get_topmostRect();
        [MethodImpl(MethodImplOptions.InternalCall)] public static extern Matrix4x4 GetMatrix();
    }

    public class GUIInternalCallTests
    {
        static string NullReferenceMessage(Action action)
        {
            try
            {
                action();
            }
            catch (NullReferenceException e)
            {
                return e.Message;
            }
            return "no exception";
        }

        [Test]
        public void IDListsHandOutStableIDsAndRaiseOnADestroyedBehavioursList()
        {
            IntPtr list = GUINative.NewIDList();
            int a = IDListCalls.CalculateNextFromHintList(list, 5);
            int b = IDListCalls.CalculateNextFromHintList(list, 5);
            int c = IDListCalls.CalculateNextFromHintList(list, 7);
            Assert.IsTrue(a != b && b != c && a != c && a > 0, "three IDs");
            IDListCalls.ResetIdx(list);
            Assert.AreEqual(a, IDListCalls.CalculateNextFromHintList(list, 5));
            Assert.AreEqual(b, IDListCalls.CalculateNextFromHintList(list, 5));
            Assert.AreEqual(c, IDListCalls.CalculateNextFromHintList(list, 7));
            // Skipping back to the second ID makes it the next answer for its hint.
            IDListCalls.ResetIdx(list);
            IDListCalls.Internal_SkipToControlID(list, b);
            Assert.AreEqual(b, IDListCalls.CalculateNextFromHintList(list, 5));

            Assert.AreEqual("ResetIDx accessing GUI state from destroyed monobehaviour",
                            NullReferenceMessage(() => IDListCalls.ResetIdx(IntPtr.Zero)));
            Assert.AreEqual("CalculateNextFromHintList accessing GUI state from destroyed monobehaviour",
                            NullReferenceMessage(() => IDListCalls.CalculateNextFromHintList(IntPtr.Zero, 5)));
            Assert.AreEqual("SkipToControlID accessing GUI state from destroyed monobehaviour",
                            NullReferenceMessage(() => IDListCalls.Internal_SkipToControlID(IntPtr.Zero, a)));
        }

        [Test]
        public void ManagerFlagsAndConstantsReadBackAsTheyAreKept()
        {
            Assert.AreEqual(2.0f, GUISettingsCalls.Internal_GetCursorFlashSpeed());
            Assert.IsTrue(GUICalls.get_usePageScrollbars(), "page scrollbars");
            GUICalls.set_depth(-3);
            Assert.AreEqual(-3, GUICalls.get_depth());
            GUICalls.set_depth(1);
            GUIUtilityCalls.SetKeyboardDirection(-1);
            Assert.AreEqual(-1, GUIUtilityCalls.GetKeyboardDirection());
            GUIUtilityCalls.SetKeyboardDirection(0);
            // Mouse-used is taken only while the repaint pass runs.
            bool before = GUIUtilityCalls.GetMouseUsed();
            GUIUtilityCalls.SetMouseUsed(!before);
            Assert.AreEqual(before, GUIUtilityCalls.GetMouseUsed());

            GUIUtilityCalls.set_systemCopyBuffer("Grüße \u4e16");
            Assert.AreEqual("Grüße \u4e16", GUIUtilityCalls.get_systemCopyBuffer());
            GUIUtilityCalls.set_systemCopyBuffer(null);
            Assert.AreEqual("", GUIUtilityCalls.get_systemCopyBuffer());
        }

        [Test]
        public void OnlySkinZeroIsLoadedAndAMissingBuiltInSkinAnswersNullWithAnError()
        {
            Assert.IsTrue(MeshNative.UseDefaultResources(), "the sample's built-in resources");
            GUIHostNative.UseBuiltinSkinName(null); // loaded afresh, a miss reported afresh
            Native.StartLogCapture();
            Assert.IsTrue(GUIUtilityCalls.Internal_LoadSkin(1, typeof(object)) == null, "skin 1");
            Assert.AreEqual("", Native.TakeLog());
            Native.StartLogCapture();
            object skin = GUIUtilityCalls.Internal_LoadSkin(0, typeof(object));
            string log = Native.TakeLog();
            if (skin == null)
                Assert.IsTrue(log.Contains("The built-in GUI skin \"GameSkin/GameSkin.guiskin\" could not be loaded"), log);
            else
                Assert.IsTrue(skin == GUIUtilityCalls.Internal_LoadSkin(0, typeof(object)), "the same skin again");
        }

        [Test]
        public void EventsCopyWithTheirOwnCommandNameAndNoNameReadsAsNull()
        {
            EventMirror a = new EventMirror();
            a.type = 4;
            a.mousePosition = new Vector2(3, 4);
            a.delta = new Vector2(-1, 2);
            a.button = 1;
            a.modifiers = 5;
            a.pressure = 0.5f;
            a.clickCount = 2;
            a.character = 'x';
            a.keyCode = 120;
            a.commandName = EventCalls.ConvertStringToCString(IntPtr.Zero, "Copy");
            EventMirror b = new EventMirror();
            b.commandName = EventCalls.ConvertStringToCString(IntPtr.Zero, "old name");
            EventCalls.CopyInternal(a, b);
            Assert.AreEqual(4, b.type);
            Assert.AreEqual(new Vector2(3, 4), b.mousePosition);
            Assert.AreEqual(new Vector2(-1, 2), b.delta);
            Assert.AreEqual(1, b.button);
            Assert.AreEqual(5, b.modifiers);
            Assert.AreEqual(0.5f, b.pressure);
            Assert.AreEqual(2, b.clickCount);
            Assert.AreEqual((ushort)'x', b.character);
            Assert.AreEqual((short)120, b.keyCode);
            Assert.IsTrue(b.commandName != a.commandName && b.commandName != IntPtr.Zero, "its own copy");
            Assert.AreEqual("Copy", EventCalls.ConvertCStringToString(b.commandName));

            // Replacing frees the previous text (the sanitizer build sees a leak or a double free).
            a.commandName = EventCalls.ConvertStringToCString(a.commandName, "Paste \u00e9");
            Assert.AreEqual("Paste \u00e9", GUINative.ReadCString(a.commandName));
            a.commandName = EventCalls.ConvertStringToCString(a.commandName, null);
            Assert.AreEqual("", EventCalls.ConvertCStringToString(a.commandName));
            GUINative.FreeCString(a.commandName);
            GUINative.FreeCString(b.commandName);

            Assert.IsTrue(EventCalls.ConvertCStringToString(IntPtr.Zero) == null, "no command name");
            Assert.IsTrue(NullReferenceMessage(() => EventCalls.CopyInternal(null, b)) != "no exception", "a null event");
        }

        [Test]
        public void GizmosReadBackWhiteAndIdentityWhateverWasSet()
        {
            Color red = new Color(1, 0, 0, 0.5f);
            GizmosCalls.INTERNAL_set_color(ref red);
            Color color;
            GizmosCalls.INTERNAL_get_color(out color);
            Assert.AreEqual(new Color(1, 1, 1, 1), color);
            Matrix4x4 scale = Matrix4x4.identity;
            scale.m00 = 3;
            GizmosCalls.INTERNAL_set_matrix(ref scale);
            Matrix4x4 matrix;
            GizmosCalls.INTERNAL_get_matrix(out matrix);
            Assert.IsTrue(matrix == Matrix4x4.identity, "identity");
        }

        [Test]
        public void AStyleCopiesEveryFieldIntoItsNativeRecordAndMeasuresNullTextAsEmpty()
        {
            Assert.IsTrue(MeshNative.UseDefaultResources(), "the sample's built-in resources");
            Font font = (Font)Resources.GetBuiltinResource(typeof(Font), "Arial.ttf");
            StyleMirror style = new StyleMirror();
            GUIStyleCalls.Init(style);
            Assert.IsTrue(style.m_Ptr != IntPtr.Zero, "a native record");
            IntPtr first = style.m_Ptr;
            GUIStyleCalls.Init(style);
            Assert.IsTrue(style.m_Ptr == first, "Init keeps an existing record");

            style.m_IdleLook.m_TextColor = new Color(0.5f, 0.25f, 1, 1);
            style.m_KeyFocusOnLook.m_TextColor = new Color(0, 1, 0, 0.5f);
            style.m_SliceBorder.m_Left = 1; style.m_SliceBorder.m_Right = 2; style.m_SliceBorder.m_Top = 3; style.m_SliceBorder.m_Bottom = 4;
            style.m_InnerPadding.m_Left = 5; style.m_InnerPadding.m_Right = 6; style.m_InnerPadding.m_Top = 7; style.m_InnerPadding.m_Bottom = 8;
            style.m_OuterMargin.m_Bottom = 9;
            style.m_DrawOverflow.m_Left = -2;
            style.m_TextFont = font;
            style.m_ImagePlacement = 3;
            style.m_ContentAnchor = 4;
            style.m_WrapWords = true;
            style.m_ClipMode = 0;
            style.m_ContentShift = new Vector2(1.5f, -2);
            style.m_ClipShift = new Vector2(3, 4);
            style.m_ForcedWidth = 50;
            style.m_ForcedHeight = 20;
            style.m_TextSize = 12;
            style.m_TextStyle = 2;
            GUIStyleCalls.Internal_ApplyToCache(style);
            string black = "0 (0 0 0 1); ";
            Assert.AreEqual("0 (0.5 0.25 1 1); " + black + black + black + black + black + black + "0 (0 1 0 0.5); " +
                            "border 1 2 3 4; padding 5 6 7 8; margin 0 0 0 9; overflow -2 0 0 0; " +
                            "font " + font.GetInstanceID() + " image 3 alignment 4 wrap 1 clipping 0 content (1.5 -2) " +
                            "clip (3 4) fixed 50x20 size 12 style 2",
                            GUINative.DescribeStyle(style.m_Ptr));

            // No text and no image measure as the padding around one empty line.
            style.m_ForcedWidth = 0;
            style.m_ForcedHeight = 0;
            style.m_ImagePlacement = 0;
            style.m_WrapWords = false;
            GUIStyleCalls.Internal_ApplyToCache(style);
            Vector2 size;
            GUIStyleCalls.Internal_CalcSize(style.m_Ptr, null, null, out size);
            Assert.AreEqual(new Vector2(11, 15 + GUIStyleCalls.Internal_GetLineHeight(style.m_Ptr)), size);
            float min, max;
            GUIStyleCalls.Internal_CalcMinMaxWidth(style.m_Ptr, null, null, out min, out max);
            Assert.AreEqual(11f, min);
            Assert.AreEqual(11f, max);

            GUIStyleCalls.Cleanup(style);
            Assert.IsTrue(style.m_Ptr == IntPtr.Zero, "freed");
            GUIStyleCalls.Cleanup(style);
        }

        [Test]
        public void TheClipStackConvertsPointsIntoAPushedGroup()
        {
            EventMirror e = new EventMirror();
            e.type = 0;
            e.mousePosition = new Vector2(15, 25);
            GUIClipCalls.Begin(e, 0);
            Rect rect = new Rect(10, 20, 100, 50);
            Vector2 zero = Vector2.zero;
            GUIClipCalls.INTERNAL_CALL_Push(e, 0, ref rect, ref zero, ref zero, false);
            Vector2 point = new Vector2(15, 25);
            GUIClipCalls.INTERNAL_CALL_Clip_Vector2(ref point);
            Assert.AreEqual(new Vector2(5, 5), point);
            Assert.AreEqual(new Vector2(5, 5), e.mousePosition);
            GUIClipCalls.INTERNAL_CALL_Unclip_Vector2(ref point);
            Assert.AreEqual(new Vector2(15, 25), point);
            Rect inner = new Rect(15, 25, 10, 10);
            Rect clipped = GUIClipCalls.INTERNAL_CALL_Clip_Rect(ref inner);
            Assert.AreEqual(new Rect(5, 5, 10, 10), clipped);
            Assert.AreEqual(new Rect(15, 25, 10, 10), inner);
            Assert.AreEqual(rect, GUIClipCalls.get_topmostRect());
            Assert.IsTrue(GUIClipCalls.GetMatrix() == Matrix4x4.identity, "identity GUI matrix");
            GUIClipCalls.Pop(e, 0);
            Assert.AreEqual(new Vector2(15, 25), e.mousePosition);
            GUIClipCalls.End(0);
        }
    }
}
