// The last location fix of the location service: five floats, then the time stamp as a double
// right after them (28 bytes, packed to 4 as the engine's record is).
using System.Runtime.InteropServices;

namespace TalmarEngine
{
    [StructLayout(LayoutKind.Sequential, Pack = 4)]
    public struct LocationInfo
    {
        private float m_Latitude;
        private float m_Longitude;
        private float m_Altitude;
        private float m_HorizontalAccuracy;
        private float m_VerticalAccuracy;
        private double m_Timestamp;

        public float latitude { get { return m_Latitude; } }
        public float longitude { get { return m_Longitude; } }
        public float altitude { get { return m_Altitude; } }
        public float horizontalAccuracy { get { return m_HorizontalAccuracy; } }
        public float verticalAccuracy { get { return m_VerticalAccuracy; } }
        public double timestamp { get { return m_Timestamp; } }
        public float latitudeDegrees { get { return m_Latitude; } }
        public float longitudeDegrees { get { return m_Longitude; } }
        public float altitudeMetres { get { return m_Altitude; } }
        public float horizontalErrorMetres { get { return m_HorizontalAccuracy; } }
        public float verticalErrorMetres { get { return m_VerticalAccuracy; } }
        // Seconds since 1970-01-01 00:00 UTC, at double precision.
        public double fixTime { get { return m_Timestamp; } }
    }
}
