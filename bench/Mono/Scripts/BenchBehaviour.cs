// The behaviour whose Update the scripting-host benchmark calls, and the plain C# loop it is
// compared with.
using TalmarEngine;

namespace Bench
{
    public class BenchBehaviour : MonoBehaviour
    {
        public int count;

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

        public void Update() { count++; }
    }
}
