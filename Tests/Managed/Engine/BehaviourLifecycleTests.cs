// The lifecycle of script behaviours as scripts see it, on engine objects the host creates.
using System;
using TalmarEngine;

namespace TalmarTests
{
    // Script classes the host creates must be top-level classes (it finds them by namespace and name).
    public class Recorder : MonoBehaviour
    {
        public string log = "";
        void Awake() { log += "Awake;"; }
        void OnEnable() { log += "OnEnable;"; }
        void Start() { log += "Start;"; }
        void Update() { log += "Update;"; }
        void OnDisable() { log += "OnDisable;"; }
    }

    public class BehaviourLifecycleTests
    {
        [Test]
        public void LifecycleMessagesArriveInOrder()
        {
            Recorder r = Native.AddScriptToNewGameObject<Recorder>();
            Assert.IsTrue(r, "the behaviour exists");
            Assert.AreEqual("Awake;OnEnable;", r.log);
            Native.RunFrame();
            Native.RunFrame();
            Assert.AreEqual("Awake;OnEnable;Start;Update;Update;", r.log);
            Native.SetEnabled(r, false);
            Native.RunFrame();
            Assert.AreEqual("Awake;OnEnable;Start;Update;Update;OnDisable;", r.log);
        }

        [Test]
        public void DestroyedBehaviourEqualsNull()
        {
            Recorder r = Native.AddScriptToNewGameObject<Recorder>();
            Recorder alias = r;
            Native.DestroyImmediate(r);
            Assert.IsTrue(r == null, "destroyed wrapper equals null");
            Assert.IsFalse(alias, "and tests false");
            Assert.IsTrue(r.log.EndsWith("OnDisable;"), r.log);
        }
    }
}
