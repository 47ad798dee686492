// A screen size with its refresh rate, as the screen reports it.
using System.Runtime.InteropServices;

namespace TalmarEngine
{
    [StructLayout(LayoutKind.Sequential)]
    public struct Resolution
    {
        private int m_Width;
        private int m_Height;
        private int m_RefreshRate;

        public int width
        {
            get { return m_Width; }
            set { m_Width = value; }
        }
        public int height
        {
            get { return m_Height; }
            set { m_Height = value; }
        }
        public int refreshRate
        {
            get { return m_RefreshRate; }
            set { m_RefreshRate = value; }
        }

        // "480 x 320 at 60 Hz": what a log line that names the resolution shows.
        public override string ToString()
        {
            return m_Width + " x " + m_Height + " at " + m_RefreshRate + " Hz";
        }
    }
}
