// The scripts of the script RPC fuzz target: RPCs of every argument kind, a coroutine, one that
// throws, and a state body.
using System.Collections;
using TalmarEngine;

namespace FuzzScripts
{
    public class FuzzRpcTarget : MonoBehaviour
    {
        public int calls;

        [RPC]
        void AllKinds(bool b, int i, float f, string s, NetworkPlayer p, NetworkViewID v, Vector3 x, Quaternion q, byte[] bytes,
                      NetworkMessageInfo info)
        {
            calls++;
        }

        [RPC]
        void Text(string s, NetworkMessageInfo info) { calls++; }

        [RPC]
        void Bytes(byte[] bytes) { calls += bytes.Length > 0 ? 1 : 2; }

        [RPC]
        IEnumerator Later(int frames)
        {
            calls++;
            yield return null;
        }

        [RPC]
        void Throws(int value) { throw new System.InvalidOperationException("refused " + value); }

        void NotAnRPC(int value) { calls += value; }

        void OnSerializeNetworkView(BitStream stream, NetworkMessageInfo info) { calls++; }
    }

    // A second script declaring one of the RPCs again.
    public class FuzzRpcSecond : MonoBehaviour
    {
        [RPC]
        void Text(string s) { }
    }
}
