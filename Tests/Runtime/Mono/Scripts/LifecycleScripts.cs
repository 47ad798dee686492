// Script behaviours whose lifecycle the scripting-host tests follow through a shared call log.
using System;
using TalmarEngine;

namespace Fixtures
{
    public static class Calls
    {
        public static string log = "";
        public static bool IsNull(TalmarEngine.Object o) { return o == null; }
        public static bool IsTrue(TalmarEngine.Object o) { return o; }
    }

    public class LifecycleProbe : MonoBehaviour
    {
        void Awake() { Calls.log += "Awake;"; }
        void OnEnable() { Calls.log += "OnEnable;"; }
        void Start() { Calls.log += "Start;"; }
        void Update() { Calls.log += "Update;"; }
        void LateUpdate() { Calls.log += "LateUpdate;"; }
        void FixedUpdate() { Calls.log += "FixedUpdate;"; }
        void OnDisable() { Calls.log += "OnDisable;"; }
        void OnDestroy() { Calls.log += "OnDestroy;"; }
    }

    public class AwakeOnly : MonoBehaviour
    {
        void Awake() { Calls.log += "AwakeOnly.Awake;"; }
        void Start() { Calls.log += "AwakeOnly.Start;"; }
    }

    public class MainAndStart : MonoBehaviour
    {
        void Main() { Calls.log += "Main;"; }
        void Start() { Calls.log += "Start;"; }
        void Update() { Calls.log += "Update;"; }
    }

    public class ThrowingUpdate : MonoBehaviour
    {
        void Update()
        {
            Calls.log += "Throw;";
            throw new InvalidOperationException("update failed");
        }
    }

    // Logs its label in each pass; when it is the actor, its next Update throws or asks the test to
    // act (disable or destroy a behaviour) from inside the call.
    public class PassProbe : MonoBehaviour
    {
        public string label;
        public static PassProbe actor;
        public static int action; // 1: the test's action, 2: throw
        [System.Runtime.CompilerServices.MethodImpl(System.Runtime.CompilerServices.MethodImplOptions.InternalCall)]
        static extern void Act();
        void Update()
        {
            Calls.log += label + ";";
            if (!ReferenceEquals(this, actor) || action == 0)
                return;
            int todo = action;
            action = 0;
            if (todo == 2)
                throw new InvalidOperationException(label + " failed");
            Act();
        }
        void LateUpdate() { Calls.log += label + ".late;"; }
    }

    // Probes of other classes for passes that mix classes: a virtual Update and its override.
    public class PassProbeBase : MonoBehaviour
    {
        public string label;
        public static PassProbeBase thrower;
        protected virtual void Update()
        {
            Calls.log += label + ".base;";
            if (ReferenceEquals(this, thrower))
            {
                thrower = null;
                throw new InvalidOperationException(label + " failed");
            }
        }
    }

    public class PassProbeOverride : PassProbeBase
    {
        protected override void Update() { Calls.log += label + ".override;"; }
    }

    public class UpdateWithParameter : MonoBehaviour
    {
        void Update(int frame) { Calls.log += "never;"; }
    }

    public class DataAsset : ScriptableObject
    {
        void Awake() { Calls.log += "Data.Awake;"; }
        void OnEnable() { Calls.log += "Data.OnEnable;"; }
    }
}
