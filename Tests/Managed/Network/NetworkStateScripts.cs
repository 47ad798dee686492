// Scripts whose OnSerializeNetworkView records what it was handed.
using System;
using System.Reflection;
using TalmarEngine;

namespace TalmarTests
{
    public static class StreamHandle
    {
        public static long Of(BitStream stream)
        {
            FieldInfo field = typeof(BitStream).GetField("m_Ptr", BindingFlags.Instance | BindingFlags.NonPublic);
            return ((IntPtr)field.GetValue(stream)).ToInt64();
        }

        public static object Field(object record, string name)
        {
            return record.GetType().GetField(name, BindingFlags.Instance | BindingFlags.NonPublic).GetValue(record);
        }
    }

    public class StateWithInfo : MonoBehaviour
    {
        public int calls;
        public long handleDuringCall;
        public BitStream kept;
        public NetworkMessageInfo info;

        void OnSerializeNetworkView(BitStream stream, NetworkMessageInfo messageInfo)
        {
            calls++;
            handleDuringCall = StreamHandle.Of(stream);
            kept = stream;
            info = messageInfo;
        }
    }

    public class StateWithoutInfo : MonoBehaviour
    {
        public int calls;
        public long handleDuringCall;

        void OnSerializeNetworkView(BitStream stream)
        {
            calls++;
            handleDuringCall = StreamHandle.Of(stream);
        }
    }

    public class ThrowingState : MonoBehaviour
    {
        public BitStream kept;

        void OnSerializeNetworkView(BitStream stream)
        {
            kept = stream;
            throw new InvalidOperationException("state refused");
        }
    }
}
