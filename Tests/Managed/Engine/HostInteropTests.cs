// What scripts see of the host: wrapper identity, raised exceptions, string conversion.
using System;
using System.Text;
using TalmarEngine;

namespace TalmarTests
{
    public class HostInteropTests
    {
        [Test]
        public void DestroyedWrapperEqualsNullAndTestsFalse()
        {
            MonoBehaviour a = new MonoBehaviour();
            MonoBehaviour sameObject = new MonoBehaviour();
            MonoBehaviour other = new MonoBehaviour();
            Native.BindWrapper(a, 10);
            Native.BindWrapper(sameObject, 10);
            Native.BindWrapper(other, 12);
            Assert.IsTrue(a, "live wrapper tests true");
            Assert.IsFalse(a == null, "live wrapper is not null");
            Assert.IsTrue(a == sameObject, "same instance ID");
            Assert.IsTrue(a != other, "different instance IDs");

            Native.KillWrapper(a);
            Assert.IsFalse(a, "destroyed wrapper tests false");
            Assert.IsTrue(a == null, "destroyed wrapper equals null");
            Assert.IsTrue(a.Equals(null), "Equals(null)");
            Assert.IsFalse(a == sameObject, "dead and live are unequal");
            MonoBehaviour neverBound = new MonoBehaviour();
            Assert.IsTrue(a == neverBound, "two dead sides are equal");
        }

        [Test]
        public void RaisedExceptionsReachScriptsAfterNativeCleanUp()
        {
            int before = Native.DestructorsRun();
            NullReferenceException n = Assert.Throws<NullReferenceException>(() => Native.RaiseNullReference());
            Assert.AreEqual("", n.Message, "no runtime default message");
            TalmarException t = Assert.Throws<TalmarException>(() => Native.RaiseTalmarException("The component is not attached to any game object!"));
            Assert.AreEqual("The component is not attached to any game object!", t.Message);
            Assert.AreEqual(before + 2, Native.DestructorsRun(), "native frames unwound normally");
        }

        [Test]
        public void FormattedMessagesAreCutToTheBuffer()
        {
            IndexOutOfRangeException e = Assert.Throws<IndexOutOfRangeException>(() => Native.RaiseIndexOutOfRange(6000));
            Assert.AreEqual(5119, e.Message.Length);
            Assert.AreEqual(new string('x', 5119), e.Message);
        }

        [Test]
        public void StringConversionGivesTheSameBytesOnBothPaths()
        {
            string[] texts =
            {
                "", new string('a', 256), new string('a', 257), "caf\u00e9", "\u4e16\u754c", "tab\tand\nnewline", "\U0001F600",
            };
            foreach (string s in texts)
            {
                Assert.AreEqual(s, Native.RoundTripString(s), "round trip of " + s.Length + " units");
                Assert.AreEqual(Convert.ToBase64String(Encoding.UTF8.GetBytes(s)), Convert.ToBase64String(Native.ToUtf8(s)), "bytes of " + s.Length + " units");
            }
        }

        [Test]
        public void UnpairedSurrogateBecomesEmptyText()
        {
            Assert.AreEqual("", Native.RoundTripString("bad \ud800 text"));
        }

        // Internal calls make no switch into the collector's safe state: a collection must be able
        // to stop a thread that sits in one, as signal-based suspension does. Here the collection
        // starts on another thread while this one waits in native code for it to end; were the
        // collection to wait for this thread instead, the wait would run out first.
        [Test]
        public void ACollectionEndsWhileAnotherThreadWaitsInAnInternalCall()
        {
            bool collected = false;
            var collector = new System.Threading.Thread(() =>
            {
                var started = DateTime.UtcNow;
                while (!Native.IsWaitingInNativeCode() && (DateTime.UtcNow - started).TotalSeconds < 20)
                    System.Threading.Thread.Sleep(1);
                for (int i = 0; i < 1000; ++i)
                    new byte[1024].GetHashCode();
                GC.Collect();
                collected = true;
                Native.EndWaitInNativeCode();
            });
            collector.Start();
            bool ended = Native.WaitInNativeCode(20000);
            collector.Join();
            Assert.IsTrue(collected, "the collection ran");
            Assert.IsTrue(ended, "the collection ended while this thread waited in native code");
        }
    }
}
