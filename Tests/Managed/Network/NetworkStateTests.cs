// The managed network records against the native ones, and a script's OnSerializeNetworkView as
// the state packer calls it: the stream's handle is the packer during the call and null after it.
using System;
using System.Runtime.InteropServices;
using TalmarEngine;

namespace TalmarTests
{
    public class NetworkStateTests
    {
        private static void CheckLayout(Type type, string record, string[] fields)
        {
            Assert.AreEqual(NetworkNative.SizeOf(record), Marshal.SizeOf(type), record + " size");
            foreach (string field in fields)
                Assert.AreEqual(NetworkNative.OffsetOf(record, field), (int)Marshal.OffsetOf(type, field), record + "." + field);
        }

        [Test]
        public void RecordsHaveTheNativeLayouts()
        {
            CheckLayout(typeof(NetworkPlayer), "NetworkPlayer", new[] { "index" });
            CheckLayout(typeof(NetworkViewID), "NetworkViewID", new[] { "m_LevelPrefix", "m_ID", "m_Type" });
            CheckLayout(typeof(NetworkMessageInfo), "NetworkMessageInfo", new[] { "m_TimeStamp", "m_Sender", "m_ViewID" });
            CheckLayout(typeof(BitStream), "BitStream", new[] { "m_Ptr" });
            Assert.AreEqual(NetworkNative.SizeOf("HostData"), NetworkNative.RuntimeOffsetOf("HostData", ""), "HostData size");
            foreach (string field in new[] { "m_Nat", "m_GameType", "m_GameName", "m_ConnectedPlayers", "m_PlayerLimit", "m_IP",
                                             "m_Port", "m_PasswordProtected", "m_Comment", "m_GUID" })
                Assert.AreEqual(NetworkNative.OffsetOf("HostData", field), NetworkNative.RuntimeOffsetOf("HostData", field), "HostData." + field);
            Assert.AreEqual(24, Marshal.SizeOf(typeof(NetworkMessageInfo)), "info size");
            Assert.AreEqual(IntPtr.Size, Marshal.SizeOf(typeof(BitStream)), "stream handle size");
        }

        [Test]
        public void TheStreamHandleIsThePackerOnlyDuringTheCall()
        {
            StateWithInfo script = Native.AddScriptToNewGameObject<StateWithInfo>();
            long packer = NetworkNative.SerializeState(script);
            Assert.AreEqual(1, script.calls, "calls");
            Assert.IsTrue(packer != 0, "packer address");
            Assert.AreEqual(packer, script.handleDuringCall, "handle during the call");
            Assert.AreEqual(0L, StreamHandle.Of(script.kept), "handle of the kept stream");
            Assert.AreEqual(-1.0, StreamHandle.Field(script.info, "m_TimeStamp"), "time stamp");
            Assert.AreEqual(-1, StreamHandle.Field(StreamHandle.Field(script.info, "m_Sender"), "index"), "sender");
            Assert.AreEqual(5u, StreamHandle.Field(StreamHandle.Field(script.info, "m_ViewID"), "m_ID"), "view ID");
        }

        [Test]
        public void TheOneParameterFormTakesOnlyTheStream()
        {
            StateWithoutInfo script = Native.AddScriptToNewGameObject<StateWithoutInfo>();
            long packer = NetworkNative.SerializeState(script);
            Assert.AreEqual(1, script.calls, "calls");
            Assert.AreEqual(packer, script.handleDuringCall, "handle during the call");
        }

        [Test]
        public void AThrowingScriptIsLoggedAndItsStreamStillCleared()
        {
            ThrowingState script = Native.AddScriptToNewGameObject<ThrowingState>();
            Native.StartLogCapture();
            NetworkNative.SerializeState(script);
            string log = Native.TakeLog();
            Assert.IsTrue(log.Contains("state refused"), "logged: " + log);
            Assert.AreEqual(0L, StreamHandle.Of(script.kept), "handle of the kept stream");
        }

        [Test]
        public void AnInactiveGameObjectsScriptIsNotCalled()
        {
            StateWithInfo script = Native.AddScriptToNewGameObject<StateWithInfo>();
            Native.SetGameObjectActive(script, false);
            NetworkNative.SerializeState(script);
            Assert.AreEqual(0, script.calls, "calls");
        }
    }
}
