using TalmarEngine;

namespace Bench
{
    // A layout behaviour whose OnGUI only counts; CallAll calls the same method on every behaviour
    // from C#, the reference the dispatcher is measured against.
    public class GUIBenchBehaviour : MonoBehaviour
    {
        public int calls;

        void OnGUI()
        {
            calls++;
        }

        public static void CallAll(GUIBenchBehaviour[] behaviours)
        {
            for (int i = 0; i < behaviours.Length; i++)
                behaviours[i].OnGUI();
        }
    }
}
