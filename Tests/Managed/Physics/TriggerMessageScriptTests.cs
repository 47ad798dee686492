// Trigger messages on the real kit as scripts receive them: each object of a trigger pair is told
// the messages its scripts have methods for, a script added to an object while the pair stays is
// told from the next step, and the other object still hears once that script is destroyed.
using TalmarEngine;

namespace TalmarTests
{
    public class TriggerEnterCounter : MonoBehaviour
    {
        public int enters;
        void OnTriggerEnter(Collider other) { enters++; }
    }

    public class TriggerStayCounter : MonoBehaviour
    {
        public int stays;
        void OnTriggerStay(Collider other) { stays++; }
    }

    public class TriggerExitCounter : MonoBehaviour
    {
        public int exits;
        void OnTriggerExit(Collider other) { exits++; }
    }

    public class TriggerMessageScriptTests
    {
        [Test]
        public void EachSideHearsWhatItsScriptsTakeAndAScriptAddedWhileThePairStaysHearsFromTheNextStep()
        {
            PhysicsNative.StartPhysics();
            GameObject zone = new GameObject("Zone");
            zone.AddComponent<BoxCollider>().isTrigger = true;
            TriggerExitCounter zoneExits = Native.AddScriptTo<TriggerExitCounter>(zone.transform);
            GameObject walker = new GameObject("Walker");
            walker.AddComponent<BoxCollider>();
            Rigidbody body = walker.AddComponent<Rigidbody>();
            body.isKinematic = true;
            TriggerEnterCounter walkerEnters = Native.AddScriptTo<TriggerEnterCounter>(walker.transform);

            for (int step = 0; step < 3; step++)
                PhysicsNative.FixedStep();
            Assert.AreEqual(1, walkerEnters.enters, "the walker's script takes the enter");
            Assert.AreEqual(0, zoneExits.exits);

            TriggerStayCounter walkerStays = Native.AddScriptTo<TriggerStayCounter>(walker.transform);
            TriggerStayCounter zoneStays = Native.AddScriptTo<TriggerStayCounter>(zone.transform);
            PhysicsNative.FixedStep();
            PhysicsNative.FixedStep();
            Assert.AreEqual(2, walkerStays.stays, "a stay script added to the walker while it stays");
            Assert.AreEqual(2, zoneStays.stays, "a stay script added to the zone while the walker stays");

            Native.DestroyImmediate(walkerStays);
            PhysicsNative.FixedStep();
            Assert.AreEqual(3, zoneStays.stays, "the zone still hears");
            Assert.IsFalse(walkerStays, "the walker's stay script is gone");

            walker.transform.position = new Vector3(10f, 0f, 0f);
            PhysicsNative.FixedStep();
            PhysicsNative.FixedStep();
            Assert.AreEqual(1, zoneExits.exits, "the zone's exit-only script takes the exit");
            Assert.AreEqual(1, walkerEnters.enters, "no second enter");
            Assert.AreEqual(3, zoneStays.stays, "no stay once the walker left");
        }
    }
}
