// Script classes whose method tables the scripting-host tests inspect.
using System.Collections;
using TalmarEngine;

namespace Fixtures
{
    public class Collision { }
    public class NotCollision { }

    public class PlainBehaviour : MonoBehaviour
    {
        void Awake() { }
        void Update() { }
        IEnumerator Start() { yield return null; }
        void Main() { }
        void OnBecameVisible() { }
        void OnCollisionEnter(object any) { }
        void OnLevelWasLoaded(int level) { }
        void OnApplicationPause(bool paused) { }
    }

    public class BadSignatures : MonoBehaviour
    {
        void Update(int frame) { }
        IEnumerator LateUpdate() { yield return null; }
        void OnSerializeNetworkView() { }
        void OnCollisionEnter(NotCollision c) { }
        void OnLevelWasLoaded(float level) { }
        void OnApplicationQuit(int code) { }
        void OnBecameVisible(int a, int b) { }
        void OnControllerColliderHit(int notAnObject) { }
    }

    public class BaseScript : MonoBehaviour
    {
        public string calls = "";
        void FixedUpdate() { calls += "base;"; }
    }

    public class DerivedScript : BaseScript
    {
        void FixedUpdate(int x) { calls += "derived;"; }
    }

    public abstract class AbstractScript : MonoBehaviour { }

    public class NotAScript { void Update() { } }

    public class DataObject : ScriptableObject { void OnEnable() { } }
}
