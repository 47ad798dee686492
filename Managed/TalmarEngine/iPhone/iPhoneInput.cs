// The older phone input API: touches, acceleration, orientation and the last location.
using System.Runtime.CompilerServices;

namespace TalmarEngine
{
    public sealed class iPhoneInput
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern iPhoneTouch GetTouch(int index);

        public static extern int touchCount { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        // This frame's active touches in slot order: a new array of copies on every read, empty
        // without touches.
        public static iPhoneTouch[] touchList
        {
            get
            {
                int count = touchCount;
                iPhoneTouch[] result = new iPhoneTouch[count];
                for (int i = 0; i < count; i++)
                    result[i] = GetTouch(i);
                return result;
            }
        }

        public static iPhoneTouch[] touches
        {
            get { return touchList; }
        }

        public static extern bool multiTouchEnabled
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern iPhoneAccelerationEvent GetAccelerationEvent(int index);

        public static extern int accelerationEventCount { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        // The samples queued since the previous frame: a new array of copies on every read.
        public static iPhoneAccelerationEvent[] accelerationEventList
        {
            get
            {
                int count = accelerationEventCount;
                iPhoneAccelerationEvent[] result = new iPhoneAccelerationEvent[count];
                for (int i = 0; i < count; i++)
                    result[i] = GetAccelerationEvent(i);
                return result;
            }
        }

        public static iPhoneAccelerationEvent[] accelerationEvents
        {
            get { return accelerationEventList; }
        }

        public static extern Vector3 acceleration { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public static extern int orientation { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public static extern LocationInfo lastLocation { [MethodImpl(MethodImplOptions.InternalCall)] get; }
    }
}
