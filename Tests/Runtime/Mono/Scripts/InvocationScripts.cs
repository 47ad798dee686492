// Script classes the invocation tests call from native code.
using System;
using TalmarEngine;

namespace Fixtures
{
    public class Invocation : MonoBehaviour
    {
        public static string log = "";
        void NoArgs() { log += "noargs;"; }
        void TakeInt(int v) { log += "int " + v + ";"; }
        void TakeString(string s) { log += "string " + s + ";"; }
        void TakeObject(object o) { log += "object " + o + ";"; }
        void TakeBehaviour(MonoBehaviour b) { log += "behaviour;"; }
        void Two(int a, int b) { }
        static string Echo(string s) { return "echo " + s; }
        void Throw() { throw new InvalidOperationException("thrown by script"); }
    }

    public class NativeCtor
    {
        public static long last;
        public NativeCtor(IntPtr native) { last = native.ToInt64(); }
    }
}
