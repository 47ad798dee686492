// Script classes the scene-API tests put on game objects (top-level, so the host can find them).
using TalmarEngine;

namespace TalmarTests
{
    public class SceneProbe : MonoBehaviour
    {
        public int awakeCount;
        public int value = 1;
        public Transform target;
        public static int totalAwakes;
        void Awake() { awakeCount++; totalAwakes++; }
    }

    public interface ISceneMarker
    {
        int Mark();
    }

    public class MarkedProbe : MonoBehaviour, ISceneMarker
    {
        public int Mark() { return 7; }
    }

    public class UnmarkedProbe : MonoBehaviour
    {
    }

    public static class SceneAssert
    {
        public static void Near(float expected, float actual, string what)
        {
            if (!(System.Math.Abs(expected - actual) <= 1e-4f))
                throw new System.Exception((what ?? "value") + ": expected " + expected + " but was " + actual);
        }

        public static void Near(Vector3 expected, Vector3 actual, string what)
        {
            Near(expected.x, actual.x, what + ".x");
            Near(expected.y, actual.y, what + ".y");
            Near(expected.z, actual.z, what + ".z");
        }

        // The same rotation (q and -q are one rotation).
        public static void SameRotation(Quaternion expected, Quaternion actual, string what)
        {
            float dot = System.Math.Abs(Quaternion.Dot(expected, actual));
            if (!(dot >= 0.9999f))
                throw new System.Exception((what ?? "rotation") + ": expected " + expected + " but was " + actual);
        }
    }
}
