// The script state body of the script state benchmark: a position, a rotation and a counter written
// through the stream, each frame a little further on.
using TalmarEngine;

namespace Bench
{
    public class ScriptStateBenchTarget : MonoBehaviour
    {
        public Vector3 position;
        public Quaternion rotation = Quaternion.identity;
        public int counter;

        void OnSerializeNetworkView(BitStream stream, NetworkMessageInfo info)
        {
            if (stream.isWriting)
            {
                position.x += 0.01f;
                counter++;
            }
            stream.Serialize(ref position);
            stream.Serialize(ref rotation);
            stream.Serialize(ref counter);
        }
    }
}
