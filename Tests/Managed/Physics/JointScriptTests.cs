// The joint script interface on the real kit: records copied whole (the limits' hidden hardness and
// the motor's free spin included), the connected body and the world, readings of an inactive hinge,
// the character joint's target rotation, the typed hinge shortcut, and a joint that broke: its
// script hears "OnJointBreak" once and the joint's wrapper is dead afterwards.
using System;
using System.Reflection;
using TalmarEngine;
using Object = TalmarEngine.Object;

namespace TalmarTests
{
    // Counts the breaks its game object hears and keeps the last force.
    public class BreakRecorder : MonoBehaviour
    {
        public int breaks;
        public float force;

        void OnJointBreak(float breakForce)
        {
            ++breaks;
            force = breakForce;
        }
    }

    public class JointScriptTests
    {
        static GameObject Body(string name, Vector3 position)
        {
            GameObject go = new GameObject(name);
            go.transform.position = position;
            go.AddComponent<Rigidbody>();
            go.AddComponent<BoxCollider>();
            return go;
        }

        static float Hardness(JointLimits limits, string field)
        {
            FieldInfo info = typeof(JointLimits).GetField(field, BindingFlags.NonPublic | BindingFlags.Instance);
            return (float)info.GetValue(limits);
        }

        [Test]
        public void ALimitsReadChangeAndWriteKeepsTheHiddenHardness()
        {
            PhysicsNative.StartPhysics();
            GameObject go = Body("Door", Vector3.zero);
            HingeJoint hinge = go.AddComponent<HingeJoint>();
            object boxed = hinge.limits;
            typeof(JointLimits).GetField("m_MinHardness", BindingFlags.NonPublic | BindingFlags.Instance).SetValue(boxed, 0.5f);
            typeof(JointLimits).GetField("m_MaxHardness", BindingFlags.NonPublic | BindingFlags.Instance).SetValue(boxed, 0.25f);
            hinge.limits = (JointLimits)boxed;

            JointLimits limits = hinge.limits;
            limits.min = -20;
            hinge.limits = limits;
            JointLimits after = hinge.limits;
            Assert.AreEqual(-20.0f, after.min);
            Assert.AreEqual(0.0f, after.max);
            Assert.AreEqual(0.5f, Hardness(after, "m_MinHardness"));
            Assert.AreEqual(0.25f, Hardness(after, "m_MaxHardness"));

            JointMotor motor = hinge.motor;
            motor.freeSpin = true;
            motor.targetVelocity = 90;
            hinge.motor = motor;
            Assert.IsTrue(hinge.motor.freeSpin);
            Assert.AreEqual(90.0f, hinge.motor.targetVelocity);
            Assert.IsTrue(go.hingeJoint == hinge, "the typed shortcut of the game object");
            Assert.IsTrue(go.transform.hingeJoint == hinge, "and of its components");
            Object.DestroyImmediate(go);
        }

        [Test]
        public void AConnectedBodyOfNullBindsTheJointToTheWorld()
        {
            PhysicsNative.StartPhysics();
            GameObject a = Body("A", Vector3.zero);
            GameObject b = Body("B", new Vector3(0, 2, 0));
            SpringJoint spring = a.AddComponent<SpringJoint>();
            Assert.AreEqual(2.0f, spring.spring);
            Assert.AreEqual(0.5f, spring.maxDistance);
            spring.connectedBody = b.GetComponent<Rigidbody>();
            Assert.IsTrue(spring.connectedBody == b.GetComponent<Rigidbody>());
            spring.connectedBody = null;
            Assert.IsNull(spring.connectedBody);
            Assert.IsTrue(float.IsPositiveInfinity(spring.breakForce));
            spring.anchor = new Vector3(0, 1, 0);
            Assert.IsTrue(spring.anchor == new Vector3(0, 1, 0));
            Object.DestroyImmediate(a);
            Object.DestroyImmediate(b);
        }

        [Test]
        public void AnInactiveHingeReadsNoAngleAndACharacterJointKeepsItsTarget()
        {
            PhysicsNative.StartPhysics();
            GameObject go = Body("Arm", Vector3.zero);
            HingeJoint hinge = go.AddComponent<HingeJoint>();
            CharacterJoint character = go.AddComponent<CharacterJoint>();
            Assert.AreEqual(-20.0f, character.lowTwistLimit.limit);
            Quaternion target = character.targetRotation;
            go.active = false;
            Assert.AreEqual(0.0f, hinge.angle);
            Assert.AreEqual(0.0f, hinge.velocity);
            character.targetRotation = new Quaternion(0, 0.7071068f, 0, 0.7071068f);
            Assert.IsTrue(character.targetRotation == target, "not taken without a kit joint");
            ConfigurableJoint configurable = go.AddComponent<ConfigurableJoint>();
            Assert.AreEqual(2, configurable.angularXMotion);
            Assert.AreEqual(5.0f, configurable.projectionAngle);
            Object.DestroyImmediate(go);
        }

        [Test]
        public void ABrokenJointTellsItsScriptOnceAndItsWrapperDies()
        {
            PhysicsNative.StartPhysics();
            GameObject go = Body("Weight", new Vector3(0, 3, 0));
            go.GetComponent<Rigidbody>().mass = 100;
            BreakRecorder recorder = go.AddComponent<BreakRecorder>();
            FixedJoint weld = go.AddComponent<FixedJoint>();
            weld.breakForce = 50;
            for (int i = 0; i < 5; ++i)
                PhysicsNative.FixedStep();
            Assert.AreEqual(1, recorder.breaks);
            Assert.IsTrue(recorder.force > 50, "force " + recorder.force);
            Assert.IsTrue(weld == null, "the joint is destroyed after the message");
            Assert.Throws<NullReferenceException>(() => { float f = weld.breakForce; });
            Assert.Throws<NullReferenceException>(() => { weld.connectedBody = null; });
            Object.DestroyImmediate(go);
        }
    }
}
