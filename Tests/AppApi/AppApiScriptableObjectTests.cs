// ScriptableObject: creation by script name and by type with the failures' messages, the check of
// instances made with "new", and SetDirty.
using System;
using TalmarEngine;

namespace TalmarTests
{
    public class AppApiNote : ScriptableObject
    {
        public string text = "initial";
        public int awakeCalls;
        public int enableCalls;

        void Awake() { awakeCalls++; }

        void OnEnable() { enableCalls++; }
    }

    public class AppApiOtherNote : ScriptableObject
    {
    }

    public class AppApiNotANote : MonoBehaviour
    {
    }

    public class AppApiScriptableObjectTests
    {
        static bool s_Registered;

        static void RegisterScripts()
        {
            if (s_Registered)
                return;
            s_Registered = true;
            AppApiNative.RegisterScript(typeof(AppApiNote));
            AppApiNative.RegisterScript(typeof(AppApiNotANote));
            AppApiNative.RegisterUncompiledScript("AppApiBrokenNote");
        }

        static void AssertCreated(AppApiNote note, string how)
        {
            Assert.IsTrue(note != null, how);
            Assert.IsTrue(note.GetInstanceID() != 0, how + ": bound to a native object");
            Assert.AreEqual("initial", note.text, how + ": field initialisers ran");
            Assert.AreEqual(1, note.awakeCalls, how + ": awoken once");
            Assert.AreEqual(1, note.enableCalls, how + ": enabled once");
        }

        [Test]
        public void CreatedByScriptNameAndByType()
        {
            RegisterScripts();
            AppApiNative.StartLogCapture();
            AssertCreated(ScriptableObject.CreateInstance("AppApiNote") as AppApiNote, "by name");
            AssertCreated(ScriptableObject.CreateInstance(typeof(AppApiNote)) as AppApiNote, "by type");
            AssertCreated(ScriptableObject.CreateInstance<AppApiNote>(), "by type parameter");
            Assert.AreEqual("", AppApiNative.TakeLog(), "nothing logged");
            AppApiNote a = ScriptableObject.CreateInstance<AppApiNote>();
            AppApiNote b = ScriptableObject.CreateInstance<AppApiNote>();
            Assert.IsTrue(a.GetInstanceID() != b.GetInstanceID(), "each call makes a new object");
            a.SetDirty();
        }

        [Test]
        public void ScriptsThatCannotBeCreatedLogAndGiveNull()
        {
            RegisterScripts();
            string[][] cases = {
                new[] { "NoSuchNote", "Instance of NoSuchNote couldn't be created because there is no script with that name." },
                new[] { "AppApiNotANote", "Instance of AppApiNotANote couldn't be created. The the script class needs to derive from ScriptableObject." },
                new[] { "AppApiBrokenNote", "Instance of AppApiBrokenNote couldn't be created. All script needs to successfully compile first!" },
            };
            foreach (string[] c in cases)
            {
                AppApiNative.StartLogCapture();
                Assert.IsNull(ScriptableObject.CreateInstance(c[0]), c[0]);
                Assert.AreEqual("1 0 " + c[1] + "\n", AppApiNative.TakeLog(), c[0]);
            }
            AppApiNative.StartLogCapture();
            Assert.IsNull(ScriptableObject.CreateInstance((string)null), "null name");
            Assert.Contains("there is no script with that name", AppApiNative.TakeLog());
        }

        [Test]
        public void TypesThatCannotBeCreatedLogAndGiveNull()
        {
            RegisterScripts();
            object[][] cases = {
                new object[] { typeof(AppApiOtherNote), "Instance of AppApiOtherNote couldn't be created because there is no script with that name." },
                new object[] { null, "Instance couldn't be created because type was null." },
                new object[] { typeof(string), "Instance of String couldn't be created because there is no script with that name." },
                new object[] { typeof(AppApiNotANote), "Instance of AppApiNotANote couldn't be created. The the script class needs to derive from ScriptableObject." },
            };
            foreach (object[] c in cases)
            {
                AppApiNative.StartLogCapture();
                Assert.IsNull(ScriptableObject.CreateInstance((Type)c[0]), (string)c[1]);
                Assert.AreEqual("1 0 " + c[1] + "\n", AppApiNative.TakeLog(), (string)c[1]);
            }
        }

        [Test]
        public void NewWarnsAndStillBindsTheInstance()
        {
            RegisterScripts();
            AppApiNative.StartLogCapture();
            AppApiNote note = new AppApiNote();
            Assert.AreEqual("200 0 TalmarTests.AppApiNote must be instantiated using the ScriptableObject.CreateInstance method instead of new AppApiNote.\n",
                            AppApiNative.TakeLog());
            Assert.IsTrue(note.GetInstanceID() != 0, "bound to a native object");
            Assert.IsTrue(note, "alive");
            Assert.AreEqual("initial", note.text);
            note.SetDirty();

            // A class without a loaded script gets one made for it.
            AppApiNative.StartLogCapture();
            AppApiOtherNote other = new AppApiOtherNote();
            Assert.Contains("new AppApiOtherNote.", AppApiNative.TakeLog());
            Assert.IsTrue(other.GetInstanceID() != 0);
        }

        [Test]
        public void SetDirtyOfADestroyedObjectRaises()
        {
            RegisterScripts();
            AppApiNote note = ScriptableObject.CreateInstance<AppApiNote>();
            AppApiNative.DestroyImmediate(note);
            Assert.Throws<NullReferenceException>(() => note.SetDirty());
        }
    }
}
