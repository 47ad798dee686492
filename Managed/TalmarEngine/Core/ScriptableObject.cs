// Base class of script objects that live without a game object. Make them with CreateInstance; an
// instance made with "new" is bound to a native object too, with a warning.
using System;
using System.Runtime.CompilerServices;

namespace TalmarEngine
{
    public class ScriptableObject : Object
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern ScriptableObject();

        public void SetDirty() { INTERNAL_CALL_SetDirty(this); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern void INTERNAL_CALL_SetDirty(ScriptableObject self);

        // An instance of the script class of that name; null, with an error, when none can be made.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern ScriptableObject CreateInstance(string className);

        public static ScriptableObject CreateInstance(Type type) { return CreateInstanceFromType(type); }

        [MethodImpl(MethodImplOptions.InternalCall)]
        private static extern ScriptableObject CreateInstanceFromType(Type type);

        public static T CreateInstance<T>() where T : ScriptableObject
        {
            return (T)CreateInstance(typeof(T));
        }
    }
}
