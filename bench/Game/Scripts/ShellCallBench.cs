using System.Collections.Generic;

// A class shell's member on the per-frame path: its once-per-run report (a locked lookup of the
// member's name) against the plain dictionary lookup it makes.
[GameBenchmark(1000000)]
public static class ShellCallBench
{
    public static double Measured(int iterations)
    {
        int sum = 0;
        for (int i = 0; i < iterations; i++)
            sum += ContractShellAttribute.NotBuilt<int>("ShellCallBench.Measured") + 1;
        return sum;
    }

    static readonly Dictionary<string, bool> s_Seen = new Dictionary<string, bool> { { "ShellCallBench.Reference", true } };

    public static double Reference(int iterations)
    {
        int sum = 0;
        for (int i = 0; i < iterations; i++)
            sum += s_Seen.ContainsKey("ShellCallBench.Reference") ? 1 : 0;
        return sum;
    }
}
