// The script whose three-argument RPC the script RPC benchmark packs, dispatches and invokes.
using TalmarEngine;

namespace Bench
{
    public class RpcBenchTarget : MonoBehaviour
    {
        public int calls;
        public float sum;

        [RPC]
        public void Move(int step, float speed, Vector3 to)
        {
            calls++;
            sum += step + speed + to.x;
        }
    }
}
