// SendMessage and its relatives, and Invoke/InvokeRepeating, as scripts use them.
using System;
using System.Collections;
using TalmarEngine;

namespace TalmarTests
{
    public class Receiver : MonoBehaviour
    {
        public string log = "";
        public int invoked = 0;
        void TakeFloat(float f) { log += "float " + f + ";"; }
        void TakeInt(int i) { log += "int " + i + ";"; }
        void TakeDouble(double d) { log += "double " + d + ";"; }
        void TakeString(string s) { log += "string " + s + ";"; }
        void NoArgs() { log += "noargs;"; }
        void Hello() { log += name() + " hello;"; }
        IEnumerator Routine() { log += "routine;"; yield return null; log += "routine resumed;"; }
        void Tick() { invoked++; }
        public string tag2 = "";
        string name() { return tag2; }
    }

    public class ScriptMessageTests
    {
        [Test]
        public void SendMessageBindsAndConvertsArguments()
        {
            object[][] cases = {
                new object[] { "TakeFloat", 3, "float 3;" },
                new object[] { "TakeInt", -2.7f, "int -2;" },
                new object[] { "TakeInt", 9.9, "int 9;" },
                new object[] { "TakeDouble", 4, "double 4;" },
                new object[] { "TakeFloat", 1.5, "float 1.5;" },
                new object[] { "TakeString", "x", "string x;" },
                new object[] { "NoArgs", 17, "noargs;" }, // the argument is ignored
            };
            foreach (object[] c in cases)
            {
                Receiver r = Native.AddScriptToNewGameObject<Receiver>();
                r.SendMessage((string)c[0], c[1]);
                Assert.AreEqual(c[2], r.log, c[0] + " with " + c[1].GetType().Name);
            }
        }

        [Test]
        public void SendMessageWithoutArgumentToAOneParameterMethodLogsTheTwoLineError()
        {
            Receiver r = Native.AddScriptToNewGameObject<Receiver>();
            Native.StartLogCapture();
            r.SendMessage("TakeInt");
            Assert.Contains("Failed to call function TakeInt of class Receiver\nCalling function TakeInt with no parameters but the function requires 1.", Native.TakeLog());
            Assert.AreEqual("", r.log);
        }

        [Test]
        public void SendMessageReachesDisabledBehavioursButNotInactiveObjects()
        {
            Receiver r = Native.AddScriptToNewGameObject<Receiver>();
            Native.SetEnabled(r, false);
            r.SendMessage("NoArgs");
            Assert.AreEqual("noargs;", r.log, "disabled behaviour is called");

            Native.SetGameObjectActive(r, false);
            Native.StartLogCapture();
            r.SendMessage("NoArgs", null, SendMessageOptions.DontRequireReceiver);
            Assert.AreEqual("noargs;", r.log, "inactive game object: nothing called");
            Assert.AreEqual("", Native.TakeLog(), "not required: silent");
            Native.StartLogCapture();
            r.SendMessage("NoArgs");
            r.SendMessage("NoSuchMethod", null, SendMessageOptions.RequireReceiver);
            Native.SetGameObjectActive(r, true);
            r.SendMessage("NoSuchMethod");
            r.SendMessageUpwards("NoSuchMethod", null, SendMessageOptions.RequireReceiver);
            r.BroadcastMessage("NoSuchMethod", 1, SendMessageOptions.RequireReceiver);
            Assert.AreEqual("", Native.TakeLog(), "without a receiver the message is dropped silently, whatever the options");
        }

        [Test]
        public void UpwardsAndBroadcastFollowTheHierarchy()
        {
            Receiver root = Native.AddScriptToNewGameObject<Receiver>();
            Receiver mid = Native.AddScriptToNewGameObject<Receiver>();
            Receiver leaf = Native.AddScriptToNewGameObject<Receiver>();
            Receiver second = Native.AddScriptTo<Receiver>(leaf); // two scripts on one game object
            Native.SetParent(mid, root);
            Native.SetParent(leaf, mid);
            root.tag2 = "root"; mid.tag2 = "mid"; leaf.tag2 = "leaf"; second.tag2 = "leaf2";
            string all = "";
            leaf.SendMessageUpwards("Hello");
            all = leaf.log + second.log + mid.log + root.log;
            Assert.AreEqual("leaf hello;leaf2 hello;mid hello;root hello;", all, "upwards");
            root.log = mid.log = leaf.log = second.log = "";
            mid.BroadcastMessage("Hello");
            Assert.AreEqual("", root.log, "broadcast does not go up");
            Assert.AreEqual("mid hello;leaf hello;leaf2 hello;", mid.log + leaf.log + second.log);
        }

        [Test]
        public void SendMessageToAnEnumeratorMethodStartsACoroutine()
        {
            Receiver r = Native.AddScriptToNewGameObject<Receiver>();
            r.SendMessage("Routine");
            Assert.AreEqual("routine;", r.log);
            Native.RunFrame();
            Assert.AreEqual("routine;routine resumed;", r.log);
        }

        [Test]
        public void InvokeRepeatingRateLimit()
        {
            object[][] cases = {
                new object[] { 0.00001f, false },
                new object[] { -1f, false },
                new object[] { 0.0000101f, true },
                new object[] { 0f, true }, // a single call, like Invoke
            };
            foreach (object[] c in cases)
            {
                Receiver r = Native.AddScriptToNewGameObject<Receiver>();
                float rate = (float)c[0];
                bool accepted = (bool)c[1];
                if (!accepted)
                {
                    TalmarException e = Assert.Throws<TalmarException>(() => r.InvokeRepeating("Tick", 0f, rate));
                    Assert.AreEqual("Invoke repeat rate has to be larger than 0.00001F)", e.Message);
                    Assert.IsFalse(r.IsInvoking(), "nothing scheduled for rate " + rate);
                }
                else
                {
                    Native.SetClock(100.0);
                    r.InvokeRepeating("Tick", 0f, rate);
                    Assert.IsTrue(r.IsInvoking("Tick"), "scheduled for rate " + rate);
                    Native.RunFrame();
                    Native.SetClock(101.0);
                    Native.RunFrame();
                    Native.SetClock(-1.0);
                    if (rate == 0f)
                        Assert.AreEqual(1, r.invoked, "rate 0 runs once");
                    else
                        Assert.IsTrue(r.invoked >= 2, "repeats: " + r.invoked);
                    r.CancelInvoke();
                    Assert.IsFalse(r.IsInvoking(), "cancelled");
                }
            }
        }

        [Test]
        public void InvokeRepeatingRunsAfterTheDelayThenAtTheRate()
        {
            Receiver r = Native.AddScriptToNewGameObject<Receiver>();
            try
            {
                Native.SetClock(0.0);
                r.InvokeRepeating("Tick", 1f, 0.5f);
                double[] clock = { 0.5, 1.0, 1.25, 1.5, 2.0 };
                int[] expected = { 0, 1, 1, 2, 3 };
                for (int i = 0; i < clock.Length; i++)
                {
                    Native.SetClock(clock[i]);
                    Native.RunFrame();
                    Assert.AreEqual(expected[i], r.invoked, "calls by t=" + clock[i]);
                }
            }
            finally
            {
                Native.SetClock(-1.0);
            }
        }

        [Test]
        public void IsInvokingAndCancelByName()
        {
            Receiver r = Native.AddScriptToNewGameObject<Receiver>();
            r.Invoke("Tick", 0f);
            r.Invoke("NoArgs", 0f);
            Assert.IsTrue(r.IsInvoking("Tick"));
            Assert.IsFalse(r.IsInvoking("Missing"));
            r.CancelInvoke("NoArgs");
            Native.RunFrame();
            Assert.AreEqual(1, r.invoked);
            Assert.AreEqual("", r.log, "cancelled call never ran");
            Assert.IsFalse(r.IsInvoking("Tick"), "the single call ran");
            Assert.IsFalse(r.IsInvoking());
        }

        [Test]
        public void InvokeStopsWithTheBehaviour()
        {
            Receiver r = Native.AddScriptToNewGameObject<Receiver>();
            r.InvokeRepeating("Tick", 0f, 0.0001f);
            Native.DestroyImmediate(r);
            Native.RunFrame();
            Assert.AreEqual(0, r.invoked);
        }
    }
}
