// The collider and character-controller script interface on the real kit: the box's extent, the
// collider's own material, its ray without a shape, dead wrappers, the wheel's values and ground hit,
// and the controller's moves with "OnControllerColliderHit" delivered to a script on the character
// (a move made from inside the handler included).
using System;
using TalmarEngine;
using Object = TalmarEngine.Object;

namespace TalmarTests
{
    // Records the controller hits its game object receives; moves again from inside the first one.
    public class HitRecorder : MonoBehaviour
    {
        public int hits;
        public bool push = true;
        public float motionLength;
        public string lastName = "";
        public int innerFlags = -1;

        void OnControllerColliderHit(ControllerColliderHit hit)
        {
            ++hits;
            push = hit.push;
            if (hits == 1)
                motionLength = hit.motionLength;
            lastName = hit.gameObject.name;
            if (innerFlags >= 0)
                return;
            innerFlags = 0; // the inner move's own hits come back here
            innerFlags = (int)hit.controller.Move(new Vector3(0, -0.01f, 0));
        }
    }

    public class ColliderScriptTests
    {
        [Test]
        public void ABoxExtentIsHalfItsSize()
        {
            PhysicsNative.StartPhysics();
            GameObject go = new GameObject("Box");
            BoxCollider box = go.AddComponent<BoxCollider>();
            box.extent = new Vector3(1, 2, 3);
            Assert.IsTrue(box.size == new Vector3(2, 4, 6), box.size.ToString());
            Assert.IsTrue(box.extent == new Vector3(1, 2, 3), box.extent.ToString());
            Object.DestroyImmediate(go);
        }

        [Test]
        public void TheColliderKeepsTheMaterialInstanceItMadeFirst()
        {
            PhysicsNative.StartPhysics();
            GameObject go = new GameObject("Ball");
            SphereCollider sphere = go.AddComponent<SphereCollider>();
            PhysicMaterial first = sphere.material;
            Assert.IsTrue(first != null);
            Assert.AreEqual("Default (Instance)", first.name);
            Assert.IsTrue(sphere.material == first, "the second read answers the same instance");
            Assert.IsTrue(sphere.sharedMaterial == first);
            Object.DestroyImmediate(go);
        }

        [Test]
        public void ARayAgainstAColliderWithoutAShapeFindsNothing()
        {
            PhysicsNative.StartPhysics();
            GameObject go = new GameObject("Off");
            BoxCollider box = go.AddComponent<BoxCollider>();
            RaycastHit hit;
            Assert.IsTrue(box.Raycast(new Ray(new Vector3(0, 5, 0), Vector3.down), out hit, float.PositiveInfinity));
            Assert.IsTrue(hit.collider == box, "the hit names the collider asked");
            box.enabled = false;
            Assert.IsFalse(box.Raycast(new Ray(new Vector3(0, 5, 0), Vector3.down), out hit, float.PositiveInfinity));
            Assert.IsNull(hit.collider);
            Object.DestroyImmediate(go);
        }

        [Test]
        public void MembersOfADestroyedColliderRaiseTheNullReferenceError()
        {
            PhysicsNative.StartPhysics();
            GameObject go = new GameObject("Gone");
            CapsuleCollider capsule = go.AddComponent<CapsuleCollider>();
            CharacterController controller = new GameObject("Walker").AddComponent<CharacterController>();
            Object.DestroyImmediate(capsule);
            Object.DestroyImmediate(controller.gameObject);
            Assert.Throws<NullReferenceException>(() => { float r = capsule.radius; });
            Assert.Throws<NullReferenceException>(() => { Vector3 c = capsule.center; });
            Assert.Throws<NullReferenceException>(() => controller.Move(Vector3.zero));
            Assert.Throws<NullReferenceException>(() => { bool g = controller.isGrounded; });
            Object.DestroyImmediate(go);
        }

        [Test]
        public void TheWheelPassesSteeringThroughAndLeavesAMissedGroundHitAlone()
        {
            PhysicsNative.StartPhysics();
            GameObject car = new GameObject("Car");
            car.transform.position = new Vector3(0, 50, 0);
            car.AddComponent<Rigidbody>();
            WheelCollider wheel = car.AddComponent<WheelCollider>();
            wheel.steerAngle = 30;
            Assert.IsTrue(Math.Abs(wheel.steerAngle - 30) < 1e-4f, "steer " + wheel.steerAngle);
            wheel.mass = 0;
            Assert.AreEqual(0.00001f, wheel.mass);
            JointSpring spring = wheel.suspensionSpring;
            spring.spring = 500;
            wheel.suspensionSpring = spring;
            Assert.AreEqual(500.0f, wheel.suspensionSpring.spring);
            WheelFrictionCurve curve = wheel.forwardFriction;
            Assert.AreEqual(20000.0f, curve.extremumValue);
            Assert.IsFalse(wheel.isGrounded);
            WheelGroundHit hit = new WheelGroundHit();
            hit.force = 7;
            Assert.IsFalse(wheel.GetGroundHit(out hit));
            Assert.AreEqual(0.0f, wheel.rpm);
            Object.DestroyImmediate(car);
        }

        [Test]
        public void HitsReachTheCharactersScriptsAndAMoveInsideTheHandlerWorks()
        {
            PhysicsNative.StartPhysics();
            GameObject floor = new GameObject("Floor");
            floor.transform.position = new Vector3(0, -0.5f, 0);
            floor.AddComponent<BoxCollider>().size = new Vector3(20, 1, 20);
            GameObject walker = new GameObject("Walker");
            walker.transform.position = new Vector3(0, 1.2f, 0);
            CharacterController controller = walker.AddComponent<CharacterController>();
            ControllerCollisionFlags flags = controller.Move(new Vector3(0, -0.5f, 0));
            Assert.AreEqual(ControllerCollisionFlags.Below, flags, "landed");
            Assert.IsTrue(controller.isGrounded);
            Assert.IsTrue(controller.collisionFlags == ControllerCollisionFlags.Below);

            HitRecorder recorder = walker.AddComponent<HitRecorder>();
            controller.Move(new Vector3(0, -0.3f, 0));
            Assert.IsTrue(recorder.hits >= 1, "hits " + recorder.hits);
            Assert.AreEqual("Floor", recorder.lastName);
            Assert.IsFalse(recorder.push);
            Assert.IsTrue(Math.Abs(recorder.motionLength - 0.3f) < 1e-4f, "length " + recorder.motionLength);
            Assert.AreEqual((int)ControllerCollisionFlags.Below, recorder.innerFlags, "the inner move ran");
            Assert.IsTrue(controller.velocity.y <= 0);
            Object.DestroyImmediate(walker);
            Object.DestroyImmediate(floor);
        }
    }
}
