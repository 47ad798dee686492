// Scripts that destroy their own game object from inside a message, Awake, OnEnable or OnDisable:
// the engine stops walking what is gone, never calls a destroyed script and logs nothing. (A plain
// build may survive the old faults by luck; the sanitizer build shows them.)
using TalmarEngine;
using Object = TalmarEngine.Object;

namespace TalmarTests
{
    // Destroys its game object with DestroyImmediate from the callback named in `when` (once).
    public class SelfDestroyer : MonoBehaviour
    {
        public static string when = "";
        public static string log = "";

        void Record(string callback)
        {
            log += callback + ";";
            if (when != callback)
                return;
            when = "";
            Object.DestroyImmediate(gameObject);
        }

        void Awake() { Record("Awake"); }
        void OnEnable() { Record("OnEnable"); }
        void OnDisable() { Record("OnDisable"); }
        void OnDestroy() { log += "OnDestroy;"; }
        void Boom() { Record("Boom"); }
        void OnApplicationPause(bool paused) { Record("OnApplicationPause"); }
    }

    // A second script that only tells what reached it.
    public class Bystander : MonoBehaviour
    {
        void OnDisable() { SelfDestroyer.log += name + ".OnDisable;"; }
        void OnDestroy() { SelfDestroyer.log += name + ".OnDestroy;"; }
        void Boom() { SelfDestroyer.log += name + ".Boom;"; }
        void OnApplicationPause(bool paused) { SelfDestroyer.log += name + ".OnApplicationPause;"; }
    }

    public class SceneApiSelfDestroyTests
    {
        private static void Reset()
        {
            SelfDestroyer.when = "";
            SelfDestroyer.log = "";
        }

        [Test]
        public void AReceiverThatDestroysItsGameObjectEndsTheSend()
        {
            // Each form of sending, with the destroying receiver first on its game object and a
            // bystander after it (its own script, and one on another game object still to come).
            string[] forms = { "GameObject.SendMessage", "Component.SendMessage", "SendMessageUpwards", "BroadcastMessage" };
            foreach (string form in forms)
            {
                Reset();
                GameObject parent = new GameObject("Parent", typeof(Bystander));
                GameObject doomed = new GameObject("Doomed", typeof(SelfDestroyer), typeof(Bystander));
                GameObject sibling = new GameObject("Sibling", typeof(Bystander));
                doomed.transform.parent = parent.transform;
                sibling.transform.parent = parent.transform;
                SelfDestroyer destroyer = doomed.GetComponent<SelfDestroyer>();
                SelfDestroyer.log = "";
                SelfDestroyer.when = "Boom";
                Native.StartLogCapture();
                if (form == "GameObject.SendMessage")
                    doomed.SendMessage("Boom");
                else if (form == "Component.SendMessage")
                    destroyer.SendMessage("Boom");
                else if (form == "SendMessageUpwards")
                    destroyer.SendMessageUpwards("Boom");
                else
                    parent.BroadcastMessage("Boom");
                Assert.AreEqual("", Native.TakeLog(), form + ": nothing logged");
                Assert.IsTrue(doomed == null, form + ": the game object is gone");
                string expected = "Boom;OnDisable;Doomed.OnDisable;OnDestroy;Doomed.OnDestroy;";
                if (form == "SendMessageUpwards")
                    expected += "Parent.Boom;";
                if (form == "BroadcastMessage")
                    expected = "Parent.Boom;" + expected + "Sibling.Boom;";
                Assert.AreEqual(expected, SelfDestroyer.log, form);
                Object.DestroyImmediate(parent);
            }
        }

        [Test]
        public void AnEngineMessageStopsAtAReceiverThatDestroysItsGameObject()
        {
            Reset();
            GameObject go = new GameObject("Paused", typeof(SelfDestroyer), typeof(Bystander));
            SelfDestroyer.log = "";
            SelfDestroyer.when = "OnApplicationPause";
            Native.StartLogCapture();
            Native.SendEngineMessage(go.GetComponent<SelfDestroyer>(), "OnApplicationPause", "bool", "true");
            Assert.AreEqual("", Native.TakeLog(), "nothing logged");
            Assert.IsTrue(go == null, "the game object is gone");
            Assert.AreEqual("OnApplicationPause;OnDisable;Paused.OnDisable;OnDestroy;Paused.OnDestroy;", SelfDestroyer.log);
        }

        [Test]
        public void BroadcastStopsBelowAGameObjectThatDestroyedItself()
        {
            Reset();
            GameObject root = new GameObject("Root", typeof(SelfDestroyer));
            GameObject child = new GameObject("Child", typeof(Bystander));
            child.transform.parent = root.transform;
            SelfDestroyer.log = "";
            SelfDestroyer.when = "Boom";
            root.BroadcastMessage("Boom");
            Assert.IsTrue(root == null && child == null, "the hierarchy is gone");
            Assert.AreEqual("Boom;OnDisable;Child.OnDisable;Child.OnDestroy;OnDestroy;", SelfDestroyer.log, "children go first");
        }

        [Test]
        public void AddComponentWhoseAwakeOrOnEnableDestroysTheGameObjectGivesNull()
        {
            foreach (string callback in new[] { "Awake", "OnEnable" })
            {
                Reset();
                GameObject go = new GameObject("Host", typeof(Bystander));
                SelfDestroyer.when = callback;
                Native.StartLogCapture();
                SelfDestroyer added = go.AddComponent<SelfDestroyer>();
                Assert.AreEqual("", Native.TakeLog(), callback + ": nothing logged");
                Assert.IsTrue(added == null, callback + ": no component to hand back");
                Assert.IsTrue(go == null, callback + ": the game object is gone");
                Assert.Contains(callback + ";", SelfDestroyer.log);
                Assert.Contains("Host.OnDestroy;", SelfDestroyer.log);
            }
        }

        [Test]
        public void InstantiateWhoseCloneDestroysItselfGivesNull()
        {
            foreach (string callback in new[] { "Awake", "OnEnable" })
            {
                Reset();
                GameObject original = new GameObject("Original", typeof(SelfDestroyer), typeof(Bystander));
                GameObject child = new GameObject("OriginalChild", typeof(Bystander));
                child.transform.parent = original.transform;
                SelfDestroyer.log = "";
                SelfDestroyer.when = callback;
                Native.StartLogCapture();
                Object clone = Object.Instantiate(original);
                Assert.AreEqual("", Native.TakeLog(), callback + ": nothing logged");
                Assert.IsTrue(clone == null, callback + ": the clone is gone");
                Assert.IsTrue(original != null && child != null, callback + ": the original stays");
                Assert.AreEqual(1, original.transform.childCount, callback + ": the original keeps its child");
                Object.DestroyImmediate(original);
            }
        }

        [Test]
        public void DeactivationWhoseOnDisableDestroysTheGameObjectStopsThere()
        {
            Reset();
            GameObject go = new GameObject("Quitter", typeof(SelfDestroyer), typeof(Bystander));
            SelfDestroyer.log = "";
            SelfDestroyer.when = "OnDisable";
            Native.StartLogCapture();
            go.active = false;
            Assert.AreEqual("", Native.TakeLog(), "nothing logged");
            Assert.IsTrue(go == null, "the game object is gone");
            // The bystander, not yet deactivated when the game object went, still gets its
            // OnDisable before its OnDestroy.
            Assert.AreEqual("OnDisable;OnDestroy;Quitter.OnDisable;Quitter.OnDestroy;", SelfDestroyer.log);
        }

        [Test]
        public void DestroyWhoseOnDisableDestroysTheGameObjectAtOnce()
        {
            Reset();
            GameObject go = new GameObject("Impatient", typeof(SelfDestroyer), typeof(Bystander));
            GameObject child = new GameObject("ImpatientChild", typeof(Bystander));
            child.transform.parent = go.transform;
            SelfDestroyer.log = "";
            SelfDestroyer.when = "OnDisable";
            Native.StartLogCapture();
            Object.Destroy(go);
            Native.RunFrame();
            Assert.AreEqual("", Native.TakeLog(), "nothing logged");
            Assert.IsTrue(go == null && child == null, "the hierarchy is gone");
            Assert.AreEqual(1, CountOf("Impatient.OnDestroy;", SelfDestroyer.log), SelfDestroyer.log);
            Assert.AreEqual(1, CountOf("ImpatientChild.OnDestroy;", SelfDestroyer.log), SelfDestroyer.log);
        }

        private static int CountOf(string part, string text)
        {
            int count = 0;
            for (int at = text.IndexOf(part); at != -1; at = text.IndexOf(part, at + part.Length))
                count++;
            return count;
        }
    }
}
