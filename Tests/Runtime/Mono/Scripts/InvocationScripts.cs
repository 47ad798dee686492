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
        void ThrowUnreadable() { throw new UnreadableException(); }
        Vector3 GiveVector() { return new Vector3(1, 2, 3); }
        int GiveInt() { return 7; }
        bool GiveBool() { return true; }
        string GiveString() { return "given"; }
    }

    // An exception whose message cannot be read: describing it for the log throws.
    public class UnreadableException : Exception
    {
        public override string Message { get { throw new FormatException("no message"); } }
    }

    // The managed side of a tracked native record: the record's address in its first field.
    public class TrackedProbe
    {
        public IntPtr m_Ptr;
    }

    public static class ArrayShape
    {
        // "<element type>[<commas>] <length>x<length>...", and the sum of the elements.
        public static string Of(Array a)
        {
            string text = a.GetType().Name + " ";
            for (int d = 0; d < a.Rank; d++)
                text += (d > 0 ? "x" : "") + a.GetLength(d);
            double sum = 0;
            foreach (object o in a)
                sum += Convert.ToDouble(o);
            return text + " sum " + sum;
        }
    }

    public class NativeCtor
    {
        public static long last;
        public NativeCtor(IntPtr native) { last = native.ToInt64(); }
    }
}
