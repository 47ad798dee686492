// Calls a script method by reflection when the host cannot bind its argument itself.
using System;
using System.Reflection;

namespace TalmarEngine
{
    internal static class SetupCoroutine
    {
        internal static object InvokeMember(object behaviour, string name, object variable)
        {
            object[] args = variable != null ? new object[] { variable } : null;
            return behaviour.GetType().InvokeMember(name,
                BindingFlags.InvokeMethod | BindingFlags.NonPublic | BindingFlags.Public | BindingFlags.Instance,
                null, behaviour, args, null, null, null);
        }

        internal static object InvokeStatic(Type klass, string name, object variable)
        {
            object[] args = variable != null ? new object[] { variable } : null;
            return klass.InvokeMember(name,
                BindingFlags.InvokeMethod | BindingFlags.NonPublic | BindingFlags.Public | BindingFlags.Static,
                null, null, args, null, null, null);
        }
    }
}
