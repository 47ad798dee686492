using System;

// Marks a benchmark class of bench/Game. The class has two static methods taking the number of
// iterations and answering a value that depends on the work (so that it cannot be skipped):
// `Measured`, the game's code, and `Reference`, a plain loop doing the same work, timed side by side.
[AttributeUsage(AttributeTargets.Class)]
public sealed class GameBenchmarkAttribute : Attribute
{
    public int iterations;

    public GameBenchmarkAttribute(int iterations)
    {
        this.iterations = iterations;
    }
}
