using System;
using System.Collections.Generic;
using TalmarEngine;

// Marks a class that still stands as a shell: its members keep their final signatures, but a
// member that is not built yet logs "<Class>.<member>: not built" once per run and returns the
// default. A class loses the marker when its real body lands; none may remain in the finished game.
[AttributeUsage(AttributeTargets.Class | AttributeTargets.Struct, Inherited = false)]
public sealed class ContractShellAttribute : Attribute
{
    static readonly Dictionary<string, bool> s_Reported = new Dictionary<string, bool>();

    // Called by a shell member: logs its line the first time the member runs in this process.
    public static void NotBuilt(string member)
    {
        lock (s_Reported)
        {
            if (s_Reported.ContainsKey(member))
                return;
            s_Reported.Add(member, true);
        }
        Debug.Log(member + ": not built");
    }

    // Called by a shell member that answers a value: logs as NotBuilt and returns the default.
    public static T NotBuilt<T>(string member)
    {
        NotBuilt(member);
        return default(T);
    }
}
