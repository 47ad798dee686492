// A bundle of the controls' styles: one font, twenty built-in styles under fixed names, extra styles
// found by name and the text-editing settings. One skin is current at a time; it gives the controls
// their default styles and answers style lookups by name.
using System;
using System.Collections;

namespace TalmarEngine
{
    [Serializable]
    public sealed class GUISkin : ScriptableObject
    {
        [SerializeField] private Font m_Font;
        [SerializeField] private GUIStyle m_Box;
        [SerializeField] private GUIStyle m_Button;
        [SerializeField] private GUIStyle m_Toggle;
        [SerializeField] private GUIStyle m_Label;
        [SerializeField] private GUIStyle m_TextField;
        [SerializeField] private GUIStyle m_TextArea;
        [SerializeField] private GUIStyle m_Window;
        [SerializeField] private GUIStyle m_HorizontalSlider;
        [SerializeField] private GUIStyle m_HorizontalSliderThumb;
        [SerializeField] private GUIStyle m_VerticalSlider;
        [SerializeField] private GUIStyle m_VerticalSliderThumb;
        [SerializeField] private GUIStyle m_HorizontalScrollbar;
        [SerializeField] private GUIStyle m_HorizontalScrollbarThumb;
        [SerializeField] private GUIStyle m_HorizontalScrollbarLeftButton;
        [SerializeField] private GUIStyle m_HorizontalScrollbarRightButton;
        [SerializeField] private GUIStyle m_VerticalScrollbar;
        [SerializeField] private GUIStyle m_VerticalScrollbarThumb;
        [SerializeField] private GUIStyle m_VerticalScrollbarUpButton;
        [SerializeField] private GUIStyle m_VerticalScrollbarDownButton;
        [SerializeField] private GUIStyle m_ScrollView;
        [SerializeField] private GUIStyle[] m_ExtraStyles;
        [SerializeField] private GUISettings m_Settings = new GUISettings();
        [NonSerialized] private Hashtable m_Styles;

        // The fixed names of the built-in styles, and the suffixes controls append to a style's name
        // to find its parts (docs/gui-names.md lists them for skin authors).
        internal const string kBoxName = "box";
        internal const string kButtonName = "button";
        internal const string kToggleName = "toggle";
        internal const string kLabelName = "label";
        internal const string kTextFieldName = "textfield";
        internal const string kTextAreaName = "textarea";
        internal const string kWindowName = "window";
        internal const string kFirstCellSuffix = "left";
        internal const string kMiddleCellSuffix = "mid";
        internal const string kLastCellSuffix = "right";
        internal const string kThumbSuffix = "thumb";
        internal const string kLeftButtonSuffix = "leftbutton";
        internal const string kRightButtonSuffix = "rightbutton";
        internal const string kUpButtonSuffix = "upbutton";
        internal const string kDownButtonSuffix = "downbutton";

        private static GUIStyle s_ErrorStyle;
        private static GUISkin s_CurrentSkin;
        private static GUISkin s_BlankSkin;

        static GUISkin()
        {
            s_ErrorStyle = new GUIStyle();
        }

        public GUISkin()
        {
            m_ExtraStyles = new GUIStyle[1];
        }

        public static GUIStyle errorStyle { get { return s_ErrorStyle; } }

        // The stand-in for a built-in skin that cannot be loaded: all its styles draw nothing. Made
        // on first need, hidden and never saved, made again if something destroyed it.
        internal static GUISkin blankSkin
        {
            get
            {
                if (s_BlankSkin == null)
                {
                    s_BlankSkin = CreateInstance<GUISkin>();
                    if (s_BlankSkin == null)
                        return null;
                    s_BlankSkin.hideFlags = HideFlags.HideAndDontSave;
                    s_BlankSkin.BuildStyleTable();
                    foreach (GUIStyle style in s_BlankSkin.m_Styles.Values)
                        style.drawsNothing = true;
                }
                return s_BlankSkin;
            }
        }
        internal static GUISkin currentSkin { get { return s_CurrentSkin; } }

        public Font skinFont
        {
            get { return m_Font; }
            set
            {
                m_Font = value;
                if (ReferenceEquals(s_CurrentSkin, this))
                    GUIStyle.SetDefaultFont(m_Font);
                RebuildStyleTable();
            }
        }

        public GUIStyle boxStyle { get { return m_Box; } set { m_Box = value; RebuildStyleTable(); } }
        public GUIStyle buttonStyle { get { return m_Button; } set { m_Button = value; RebuildStyleTable(); } }
        public GUIStyle toggleStyle { get { return m_Toggle; } set { m_Toggle = value; RebuildStyleTable(); } }
        public GUIStyle labelStyle { get { return m_Label; } set { m_Label = value; RebuildStyleTable(); } }
        public GUIStyle textFieldStyle { get { return m_TextField; } set { m_TextField = value; RebuildStyleTable(); } }
        public GUIStyle textAreaStyle { get { return m_TextArea; } set { m_TextArea = value; RebuildStyleTable(); } }
        public GUIStyle windowStyle { get { return m_Window; } set { m_Window = value; RebuildStyleTable(); } }
        public GUIStyle horizontalSliderStyle { get { return m_HorizontalSlider; } set { m_HorizontalSlider = value; RebuildStyleTable(); } }
        public GUIStyle horizontalSliderThumbStyle { get { return m_HorizontalSliderThumb; } set { m_HorizontalSliderThumb = value; RebuildStyleTable(); } }
        public GUIStyle verticalSliderStyle { get { return m_VerticalSlider; } set { m_VerticalSlider = value; RebuildStyleTable(); } }
        public GUIStyle verticalSliderThumbStyle { get { return m_VerticalSliderThumb; } set { m_VerticalSliderThumb = value; RebuildStyleTable(); } }
        public GUIStyle horizontalScrollbarStyle { get { return m_HorizontalScrollbar; } set { m_HorizontalScrollbar = value; RebuildStyleTable(); } }
        public GUIStyle horizontalScrollbarThumbStyle { get { return m_HorizontalScrollbarThumb; } set { m_HorizontalScrollbarThumb = value; RebuildStyleTable(); } }
        public GUIStyle horizontalScrollbarLeftButtonStyle { get { return m_HorizontalScrollbarLeftButton; } set { m_HorizontalScrollbarLeftButton = value; RebuildStyleTable(); } }
        public GUIStyle horizontalScrollbarRightButtonStyle { get { return m_HorizontalScrollbarRightButton; } set { m_HorizontalScrollbarRightButton = value; RebuildStyleTable(); } }
        public GUIStyle verticalScrollbarStyle { get { return m_VerticalScrollbar; } set { m_VerticalScrollbar = value; RebuildStyleTable(); } }
        public GUIStyle verticalScrollbarThumbStyle { get { return m_VerticalScrollbarThumb; } set { m_VerticalScrollbarThumb = value; RebuildStyleTable(); } }
        public GUIStyle verticalScrollbarUpButtonStyle { get { return m_VerticalScrollbarUpButton; } set { m_VerticalScrollbarUpButton = value; RebuildStyleTable(); } }
        public GUIStyle verticalScrollbarDownButtonStyle { get { return m_VerticalScrollbarDownButton; } set { m_VerticalScrollbarDownButton = value; RebuildStyleTable(); } }
        public GUIStyle scrollViewStyle { get { return m_ScrollView; } set { m_ScrollView = value; RebuildStyleTable(); } }

        public GUIStyle[] extraStyles { get { return m_ExtraStyles; } set { m_ExtraStyles = value; RebuildStyleTable(); } }

        public GUISettings skinSettings { get { return m_Settings; } }

        public GUIStyle StyleNamed(string name)
        {
            GUIStyle style = TryStyleNamed(name);
            if (style != null)
                return style;
            Event current = Event.activeEvent;
            string type = current != null ? ((EventType)current.effectiveType).ToString() : "none";
            // A destroyed skin has no name left to show.
            string skinName = this != null ? this.name : "null";
            Debug.LogWarning("Unable to find style '" + name + "' in skin '" + skinName + "' " + type);
            return s_ErrorStyle;
        }

        public GUIStyle TryStyleNamed(string name)
        {
            if (this == null)
            {
                Debug.LogError("GUISkin is NULL");
                return null;
            }
            if (m_Styles == null)
                BuildStyleTable();
            return (GUIStyle)m_Styles[name];
        }

        // A skin in use has its style table: the table build names the built-in styles, and the
        // controls find a style's parts (a scrollbar's thumb and arrows, a bar's cells) by that name,
        // so a loaded skin whose table was not built yet would send them after nameless parts.
        public void ActivateSkin()
        {
            s_CurrentSkin = this;
            GUIStyle.SetDefaultFont(m_Font);
            if (m_Styles == null)
                BuildStyleTable();
        }

        internal void RebuildStyleTable()
        {
            m_Styles = null;
            BuildStyleTable();
        }

        public IEnumerator AllStyles()
        {
            if (m_Styles == null)
                BuildStyleTable();
            return m_Styles.Values.GetEnumerator();
        }

        private static GUIStyle OrNew(GUIStyle style) { return style ?? new GUIStyle(); }

        private void Enter(string name, GUIStyle style)
        {
            m_Styles[name] = style;
            style.styleName = name;
        }

        private void BuildStyleTable()
        {
            m_Box = OrNew(m_Box);
            m_Button = OrNew(m_Button);
            m_Toggle = OrNew(m_Toggle);
            m_Label = OrNew(m_Label);
            m_Window = OrNew(m_Window);
            m_TextField = OrNew(m_TextField);
            m_TextArea = OrNew(m_TextArea);
            m_HorizontalSlider = OrNew(m_HorizontalSlider);
            m_HorizontalSliderThumb = OrNew(m_HorizontalSliderThumb);
            m_VerticalSlider = OrNew(m_VerticalSlider);
            m_VerticalSliderThumb = OrNew(m_VerticalSliderThumb);
            m_HorizontalScrollbar = OrNew(m_HorizontalScrollbar);
            m_HorizontalScrollbarThumb = OrNew(m_HorizontalScrollbarThumb);
            m_HorizontalScrollbarLeftButton = OrNew(m_HorizontalScrollbarLeftButton);
            m_HorizontalScrollbarRightButton = OrNew(m_HorizontalScrollbarRightButton);
            m_VerticalScrollbar = OrNew(m_VerticalScrollbar);
            m_VerticalScrollbarThumb = OrNew(m_VerticalScrollbarThumb);
            m_VerticalScrollbarUpButton = OrNew(m_VerticalScrollbarUpButton);
            m_VerticalScrollbarDownButton = OrNew(m_VerticalScrollbarDownButton);
            m_ScrollView = OrNew(m_ScrollView);

            m_Styles = new Hashtable(StringComparer.OrdinalIgnoreCase);
            Enter(kBoxName, m_Box);
            Enter(kButtonName, m_Button);
            Enter(kToggleName, m_Toggle);
            Enter(kLabelName, m_Label);
            Enter(kWindowName, m_Window);
            Enter(kTextFieldName, m_TextField);
            Enter(kTextAreaName, m_TextArea);
            Enter("horizontalslider", m_HorizontalSlider);
            Enter("horizontalslider" + kThumbSuffix, m_HorizontalSliderThumb);
            Enter("verticalslider", m_VerticalSlider);
            Enter("verticalslider" + kThumbSuffix, m_VerticalSliderThumb);
            Enter("horizontalscrollbar", m_HorizontalScrollbar);
            Enter("horizontalscrollbar" + kThumbSuffix, m_HorizontalScrollbarThumb);
            Enter("horizontalscrollbar" + kLeftButtonSuffix, m_HorizontalScrollbarLeftButton);
            Enter("horizontalscrollbar" + kRightButtonSuffix, m_HorizontalScrollbarRightButton);
            Enter("verticalscrollbar", m_VerticalScrollbar);
            Enter("verticalscrollbar" + kThumbSuffix, m_VerticalScrollbarThumb);
            Enter("verticalscrollbar" + kUpButtonSuffix, m_VerticalScrollbarUpButton);
            Enter("verticalscrollbar" + kDownButtonSuffix, m_VerticalScrollbarDownButton);
            Enter("scrollview", m_ScrollView);

            if (m_ExtraStyles != null)
                foreach (GUIStyle style in m_ExtraStyles)
                    if (style != null)
                        m_Styles[style.styleName] = style;

            s_ErrorStyle.expandHeight = true;
            StyleAppearance look = s_ErrorStyle.idleLook;
            look.textColor = new Color(1f, 0f, 0f, 1f);
        }
    }
}
