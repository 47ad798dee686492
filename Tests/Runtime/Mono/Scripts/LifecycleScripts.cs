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
