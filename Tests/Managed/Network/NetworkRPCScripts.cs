// Scripts whose RPC methods record what arrived, for the remote procedure call tests.
using TalmarEngine;

namespace TalmarTests
{
    public static class Info
    {
        public static double Stamp(NetworkMessageInfo info)
        {
            return (double)StreamHandle.Field(info, "m_TimeStamp");
        }

        public static int Sender(NetworkMessageInfo info)
        {
            return (int)StreamHandle.Field(StreamHandle.Field(info, "m_Sender"), "index");
        }
    }

    public class RpcReceiver : MonoBehaviour
    {
        public int calls;
        public int value;
        public NetworkMessageInfo info;
        public int textCalls;
        public string text;

        [RPC]
        void Tell(int told, NetworkMessageInfo messageInfo)
        {
            calls++;
            value = told;
            info = messageInfo;
        }

        [RPC]
        void Say(string said)
        {
            textCalls++;
            text = said;
        }

        [RPC]
        void TakeDouble(double ignored) { }

        void NotCallable(int ignored) { }
    }

    // A second script on the same game object declaring the same RPC.
    public class RpcSecondReceiver : MonoBehaviour
    {
        public int calls;
        public int value;

        [RPC]
        void Tell(int told, NetworkMessageInfo messageInfo)
        {
            calls++;
            value = told;
        }
    }

    // Declares NotCallable as an RPC, so that the name is a script call every peer takes (where
    // RpcReceiver has the method without the attribute).
    public class RpcNotCallableDeclarer : MonoBehaviour
    {
        [RPC]
        void NotCallable(int ignored) { }
    }

    // Takes arguments the runtime must keep in place while the next ones are made.
    public class RpcLargeReceiver : MonoBehaviour
    {
        public int calls;
        public byte[] first, second;
        public string firstText, secondText;

        [RPC]
        void Take(byte[] a, string s, byte[] b, string t)
        {
            calls++;
            first = a;
            firstText = s;
            second = b;
            secondText = t;
        }
    }

    // The root of a prefab; its children carry further views.
    public class PrefabRoot : MonoBehaviour
    {
    }
}
