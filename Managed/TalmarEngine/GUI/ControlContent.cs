// What a control shows: a text, an image and a tooltip. Overloads that take a plain text or image
// write it into one of the shared scratch instances instead of allocating.
using System;

namespace TalmarEngine
{
    [Serializable]
    public class ControlContent
    {
        [SerializeField] private string m_Text = "";
        [SerializeField] private Texture m_Image;
        [SerializeField] private string m_Tooltip = "";

        private static readonly ControlContent s_Empty = new ControlContent("");
        private static readonly ControlContent s_TextScratch = new ControlContent();
        private static readonly ControlContent s_ImageScratch = new ControlContent();
        private static readonly ControlContent s_TextImageScratch = new ControlContent();

        public ControlContent() { }
        public ControlContent(string text) { m_Text = text; }
        public ControlContent(Texture image) { m_Image = image; }
        public ControlContent(string text, Texture image) { m_Text = text; m_Image = image; }
        public ControlContent(string text, string tooltip) { m_Text = text; m_Tooltip = tooltip; }
        public ControlContent(Texture image, string tooltip) { m_Image = image; m_Tooltip = tooltip; }
        public ControlContent(string text, Texture image, string tooltip) { m_Text = text; m_Image = image; m_Tooltip = tooltip; }
        public ControlContent(ControlContent source)
        {
            m_Text = source.m_Text;
            m_Image = source.m_Image;
            m_Tooltip = source.m_Tooltip;
        }

        public string text { get { return m_Text; } set { m_Text = value; } }
        public Texture image { get { return m_Image; } set { m_Image = value; } }
        public string tooltip { get { return m_Tooltip; } set { m_Tooltip = value; } }

        public static ControlContent none { get { return s_Empty; } }

        // The scratch instances: only the named fields are overwritten.
        internal static ControlContent Scratch(string text)
        {
            s_TextScratch.m_Text = text;
            return s_TextScratch;
        }

        internal static ControlContent Scratch(Texture image)
        {
            s_ImageScratch.m_Image = image;
            return s_ImageScratch;
        }

        internal static ControlContent Scratch(string text, Texture image)
        {
            s_TextImageScratch.m_Text = text;
            s_TextImageScratch.m_Image = image;
            return s_TextImageScratch;
        }

        internal static ControlContent[] Scratch(string[] texts)
        {
            ControlContent[] result = new ControlContent[texts.Length];
            for (int i = 0; i < texts.Length; i++)
                result[i] = new ControlContent(texts[i]);
            return result;
        }

        internal static ControlContent[] Scratch(Texture[] images)
        {
            ControlContent[] result = new ControlContent[images.Length];
            for (int i = 0; i < images.Length; i++)
                result[i] = new ControlContent(images[i]);
            return result;
        }

        // The control-ID hint of a content.
        internal int contentHash { get { return string.IsNullOrEmpty(m_Text) ? 0 : m_Text.GetHashCode() * 37; } }
    }
}
