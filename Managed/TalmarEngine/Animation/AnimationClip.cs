// Managed wrapper of an animation clip: curves set by property name, events, length, sample rate,
// wrap mode and bounds. A clip made with new is an ordinary engine object.
using System;
using System.Runtime.CompilerServices;

namespace TalmarEngine
{
    public sealed class AnimationClip : Object
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern AnimationClip();

        public void EnsureQuaternionContinuity()
        {
            INTERNAL_CALL_EnsureQuaternionContinuity(this);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_EnsureQuaternionContinuity(AnimationClip self);

        public void ClearCurves()
        {
            INTERNAL_CALL_ClearCurves(this);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_ClearCurves(AnimationClip self);

        public Bounds localBounds
        {
            get
            {
                Bounds value = new Bounds();
                INTERNAL_get_localBounds(out value);
                return value;
            }
            set { INTERNAL_set_localBounds(ref value); }
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_get_localBounds(out Bounds value);

        [MethodImpl(MethodImplOptions.InternalCall)]
        private extern void INTERNAL_set_localBounds(ref Bounds value);

        // Seconds from the clip's start to the end of its last key or event.
        public extern float length { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public extern float frameRate { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public extern WrapMode wrapMode
        {
            [MethodImpl(MethodImplOptions.InternalCall)] get;
            [MethodImpl(MethodImplOptions.InternalCall)] set;
        }

        // Sets (or with a null curve removes) the curve of a property of the component of the type
        // on the object at the path below the animated object ("" for the object itself).
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void SetCurve(string relativePath, Type type, string propertyName, AnimationCurve curve);

        // Stores a copy: the event can be changed and added again.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void AddEvent(AnimationEvent evt);
    }
}
