// Scripts for the script API tests: a state body over one character, and one that keeps its stream.
using TalmarEngine;

namespace TalmarTests
{
    public class CharacterState : MonoBehaviour
    {
        public char value;

        void OnSerializeNetworkView(BitStream stream)
        {
            stream.Serialize(ref value);
        }
    }

    public class KeepingState : MonoBehaviour
    {
        public BitStream kept;

        void OnSerializeNetworkView(BitStream stream)
        {
            kept = stream;
        }
    }
}
