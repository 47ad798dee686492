// The loop of a per-frame script pass: the engine hands over the Update (FixedUpdate, LateUpdate)
// calls of a pass's members as delegates, and one call from the engine runs a whole run of them.
using System;
using System.Reflection;

namespace TalmarEngine
{
    internal static class BehaviourPass
    {
        static Exception s_Caught;

        // Calls calls[start] to calls[count - 1] in order. Stops at the first empty slot, which the
        // engine calls itself, and answers its index; after a call that threw, answers the one's
        // complement of its index and keeps the exception for TakeCaught. Answers count at the end.
        // The engine empties the slot of a member that leaves during the calls.
        // One protected region around the whole loop, not one per call: inside a region the loop's
        // locals live in memory, and entering one per call cost more than the call itself.
        static int Run(Action[] calls, int start, int count)
        {
            int i = start;
            try
            {
                for (; i < count; i++)
                {
                    Action call = calls[i];
                    if (call == null)
                        return i;
                    call();
                }
            }
            catch (Exception e)
            {
                s_Caught = e;
                return ~i;
            }
            return count;
        }

        static Exception TakeCaught()
        {
            Exception caught = s_Caught;
            s_Caught = null;
            return caught;
        }

        // The call of a parameterless method returning nothing on the target; null for any other.
        static Action CreateCall(object target, MethodInfo method)
        {
            if (method.ReturnType != typeof(void) || method.GetParameters().Length != 0)
                return null;
            return (Action)Delegate.CreateDelegate(typeof(Action), target, method, false);
        }
    }
}
