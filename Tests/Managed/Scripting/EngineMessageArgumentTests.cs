// The argument of an engine message as the receiving script method sees it: an engine object no
// script had touched, a collision record, and values for a parameter of type object.
using System.Collections;
using TalmarEngine;
using Object = TalmarEngine.Object;

namespace TalmarTests
{
    public class ParticleCatcher : MonoBehaviour
    {
        public GameObject caught;
        public string seen = "";
        void OnParticleCollision(GameObject other) { caught = other; seen += (other == null ? "null" : other.name) + ";"; }
    }

    public class CollisionCatcher : MonoBehaviour
    {
        public string seen = "";
        void OnCollisionEnter(object collision) { seen += (collision == null ? "null" : collision.ToString()) + ";"; }
    }

    public class ValueCatcher : MonoBehaviour
    {
        public string seen = "";
        void OnLevelWasLoaded(object level) { seen += level.GetType().Name + " " + level + ";"; }
        void OnApplicationPause(object paused) { seen += paused.GetType().Name + " " + paused + ";"; }
        void OnJointBreak(object force) { seen += force.GetType().Name + " " + force + ";"; }
    }

    // Throws at its second message, whose argument it has seen first.
    public class ThrowingCatcher : MonoBehaviour
    {
        public string seen = "";
        void OnParticleCollision(GameObject other)
        {
            seen += other.name + ";";
            if (seen.Split(';').Length == 3)
                throw new System.InvalidOperationException("caught " + other.name);
        }
    }

    // A message that is a coroutine: its first step runs in the call, the next one a frame later.
    public class CoroutineCatcher : MonoBehaviour
    {
        public string seen = "";
        IEnumerator OnParticleCollision(GameObject other)
        {
            seen += "start " + other.name + ";";
            yield return null;
            seen += "resumed " + other.name + ";";
        }
    }

    public class EngineMessageArgumentTests
    {
        [Test]
        public void AnEngineObjectNoScriptTouchedArrivesAsItsWrapper()
        {
            ParticleCatcher catcher = Native.AddScriptToNewGameObject<ParticleCatcher>();
            Native.SendEngineMessage(catcher, "OnParticleCollision", "newGameObject", "Spark");
            Assert.AreEqual("Spark;", catcher.seen);
            Assert.IsTrue(catcher.caught != null, "a live wrapper");
            Assert.AreEqual("Spark", catcher.caught.transform.gameObject.name, "bound to the object");
            Object.DestroyImmediate(catcher.caught);
        }

        [Test]
        public void ACollisionRecordIsNeverReadAsAnEngineObject()
        {
            CollisionCatcher catcher = Native.AddScriptToNewGameObject<CollisionCatcher>();
            Native.SendEngineMessage(catcher, "OnCollisionEnter", "collision", "");
            Assert.AreEqual("null;", catcher.seen, "without physics' converter");
            Native.SendEngineMessage(catcher, "OnCollisionEnter", "collision", "convert");
            Assert.AreEqual("null;collision 65;", catcher.seen, "through the converter");
        }

        [Test]
        public void AThrowInAMessageWithAnArgumentIsLoggedAndTheNextMessageArrives()
        {
            ThrowingCatcher catcher = Native.AddScriptToNewGameObject<ThrowingCatcher>();
            Native.SendEngineMessage(catcher, "OnParticleCollision", "newGameObject", "A");
            Native.StartLogCapture();
            Native.SendEngineMessage(catcher, "OnParticleCollision", "newGameObject", "B");
            Assert.Contains("InvalidOperationException: caught B", Native.TakeLog());
            Native.SendEngineMessage(catcher, "OnParticleCollision", "newGameObject", "C");
            Assert.AreEqual("A;B;C;", catcher.seen);
        }

        [Test]
        public void AMessageWithAnArgumentThatIsACoroutineRunsOnInTheNextFrame()
        {
            CoroutineCatcher catcher = Native.AddScriptToNewGameObject<CoroutineCatcher>();
            Native.SendEngineMessage(catcher, "OnParticleCollision", "newGameObject", "Spark");
            Assert.AreEqual("start Spark;", catcher.seen, "the first step in the call");
            Native.RunFrame();
            Assert.AreEqual("start Spark;resumed Spark;", catcher.seen, "the rest a frame later");
        }

        [Test]
        public void AValueForAnObjectParameterArrivesBoxed()
        {
            ValueCatcher catcher = Native.AddScriptToNewGameObject<ValueCatcher>();
            Native.SendEngineMessage(catcher, "OnLevelWasLoaded", "int", "7");
            Native.SendEngineMessage(catcher, "OnApplicationPause", "bool", "true");
            Native.SendEngineMessage(catcher, "OnJointBreak", "float", "2.5");
            Assert.AreEqual("Int32 7;Boolean True;Single 2.5;", catcher.seen);
        }
    }
}
