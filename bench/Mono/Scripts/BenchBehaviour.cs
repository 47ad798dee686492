// The behaviour whose Update the scripting-host benchmark calls, and the plain C# loop it is
// compared with. Update is never inlined: the engine's update loop and the C# loop each make a real
// call per behaviour, which is what the benchmark measures (inlined, both loops would only add one to
// a field).
using System.Runtime.CompilerServices;
using TalmarEngine;

namespace Bench
{
    public class BenchBehaviour : MonoBehaviour
    {
        public int count;

        [MethodImpl(MethodImplOptions.NoInlining)]
        public void Update() { count++; }

        public static void CallAll(BenchBehaviour[] behaviours)
        {
            for (int i = 0; i < behaviours.Length; i++)
                behaviours[i].Update();
        }
    }

    public class DirectBenchBehaviour : MonoBehaviour
    {
        public int count;

        [MethodImpl(MethodImplOptions.NoInlining)]
        public void Update() { count++; }
    }
}
