// Debug: log levels become the engine's log modes, null messages, the context's instance ID, and
// the log callback (main-thread and threaded registration, unregistering, no recursion).
using System;
using System.Collections.Generic;
using System.Reflection;
using TalmarEngine;

namespace TalmarTests
{
    public class AppApiDebugTests
    {
        private static string Logged(Action action)
        {
            AppApiNative.StartLogCapture();
            try
            {
                action();
            }
            finally
            {
                // always stop capturing
            }
            return AppApiNative.TakeLog();
        }

        [Test]
        public void LevelsMapToLogModes()
        {
            object[][] cases =
            {
                new object[] { (Action)(() => Debug.Log("plain")), "4400 0 plain\n" },
                new object[] { (Action)(() => Debug.LogWarning("careful")), "4200 0 careful\n" },
                new object[] { (Action)(() => Debug.LogError("broken")), "4100 0 broken\n" },
                new object[] { (Action)(() => Debug.Log(null)), "4400 0 Null\n" },
                new object[] { (Action)(() => Debug.Log(12.5f)), "4400 0 12.5\n" },
            };
            foreach (object[] c in cases)
                Assert.AreEqual((string)c[1], Logged((Action)c[0]), (string)c[1]);
        }

        [Test]
        public void NullWarningsAndErrorsThrowInTheCallerAndLogNothing()
        {
            AppApiNative.StartLogCapture();
            Assert.Throws<NullReferenceException>(() => Debug.LogError(null));
            Assert.Throws<NullReferenceException>(() => Debug.LogWarning(null, null));
            Assert.AreEqual("", AppApiNative.TakeLog(), "nothing logged");
        }

        [Test]
        public void ContextGivesItsInstanceIdEvenWhenDestroyed()
        {
            // A wrapper whose native object is gone: only the ID is left in its header.
            TalmarEngine.Object dead = new TalmarEngine.Object();
            typeof(TalmarEngine.Object).GetField("m_InstanceID", BindingFlags.NonPublic | BindingFlags.Instance).SetValue(dead, -42);
            Assert.AreEqual("4400 -42 hello\n", Logged(() => Debug.Log("hello", dead)));
            Assert.AreEqual("4100 -42 bad\n", Logged(() => Debug.LogError("bad", dead)));
        }

        [Test]
        public void LogCallbackReceivesEntriesUntilUnregistered()
        {
            List<string> seen = new List<string>();
            Application.RegisterLogCallback((text, trace, type) => seen.Add(type + ":" + text));
            try
            {
                Debug.Log("one");
                Debug.LogWarning("two");
                Debug.LogError("three");
                Application.RegisterLogCallback(null);
                Debug.Log("after");
            }
            finally
            {
                Application.RegisterLogCallback(null);
            }
            Assert.AreEqual("Log:one|Warning:two|Error:three", string.Join("|", seen.ToArray()));
        }

        [Test]
        public void OnlyTheThreadedCallbackSeesOtherThreads()
        {
            List<string> seen = new List<string>();
            Application.LogCallback record = (text, trace, type) => { lock (seen) seen.Add(text); };
            try
            {
                Application.RegisterLogCallback(record);
                AppApiNative.LogFromOtherThread("worker 1");
                AppApiNative.LogPlain("main 1");
                Application.RegisterLogCallbackThreaded(record);
                AppApiNative.LogFromOtherThread("worker 2");
            }
            finally
            {
                Application.RegisterLogCallback(null);
            }
            Assert.AreEqual("main 1|worker 2", string.Join("|", seen.ToArray()));
        }

        [Test]
        public void CallbackThatLogsDoesNotRecurse()
        {
            int calls = 0;
            Application.RegisterLogCallback((text, trace, type) => { calls++; Debug.Log("echo " + text); });
            try
            {
                AppApiNative.StartLogCapture();
                Debug.Log("start");
                string log = AppApiNative.TakeLog();
                Assert.Contains("echo start", log);
            }
            finally
            {
                Application.RegisterLogCallback(null);
            }
            Assert.AreEqual(1, calls, "the echo is not handed back to the callback");
        }
    }
}
