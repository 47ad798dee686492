// A keyframed float curve owned by the managed object: made by the constructors, freed by the
// finalizer. Keys read from it are copies; a changed key counts once it is written back.
using System;
using System.Runtime.CompilerServices;
using System.Runtime.InteropServices;

namespace TalmarEngine
{
    [StructLayout(LayoutKind.Sequential)]
    public class AnimationCurve
    {
        internal IntPtr m_Ptr;

        public AnimationCurve(params Keyframe[] keys)
        {
            Init(keys);
        }

        public AnimationCurve()
        {
            Init(null);
        }

        ~AnimationCurve()
        {
            Cleanup();
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Init(Keyframe[] keys);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void Cleanup();

        // A copy of every key; setting copies the keys in and sorts them by time.
        public Keyframe[] allKeys
        {
            get { return GetKeys(); }
            set { SetKeys(value); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void SetKeys(Keyframe[] keys);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern Keyframe[] GetKeys();

        public Keyframe this[int index]
        {
            get { return GetKey_Internal(index); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern Keyframe GetKey_Internal(int index);

        // The key's index, or -1 when a key already has its time.
        public int AddKey(Keyframe key)
        {
            return AddKey_Internal(key);
        }

        private int AddKey_Internal(Keyframe key)
        {
            return INTERNAL_CALL_AddKey_Internal(this, ref key);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern int INTERNAL_CALL_AddKey_Internal(AnimationCurve self, ref Keyframe key);

        // The key's new index, or -1 when it landed on another key's time (it is removed then).
        public int MoveKey(int index, Keyframe key)
        {
            return INTERNAL_CALL_MoveKey(this, index, ref key);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern int INTERNAL_CALL_MoveKey(AnimationCurve self, int index, ref Keyframe key);

        // A straight line from (time1, value1) to (time2, value2), flat outside it.
        public static AnimationCurve LineBetween(float time1, float value1, float time2, float value2)
        {
            float slope = (value2 - value1) / (time2 - time1);
            return new AnimationCurve(new Keyframe(time1, value1, 0, slope), new Keyframe(time2, value2, slope, 0));
        }

        // An ease in and out from (time1, value1) to (time2, value2), with zero slope at both ends.
        public static AnimationCurve SmoothStepBetween(float time1, float value1, float time2, float value2)
        {
            return new AnimationCurve(new Keyframe(time1, value1, 0, 0), new Keyframe(time2, value2, 0, 0));
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern float Evaluate(float time);

        // Adds a key with smoothed slopes: its index, or -1 when a key already has the time.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern int AddKey(float time, float value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void RemoveKey(int index);

        // Weight 1 takes the incoming side only, -1 the outgoing side only, 0 their mean.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void SmoothTangents(int index, float weight);

        public extern int length { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        // Stored as loop, ping-pong or clamp: every other mode reads back as ClampForever.
        public extern WrapMode preWrapMode
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        public extern WrapMode postWrapMode
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }
    }
}
