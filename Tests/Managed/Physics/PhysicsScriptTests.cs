// The physics script interface on the real kit: queries with their defaults and direction checks,
// hits with their barycentric, texture and lightmap coordinates, collision ignoring, the settings,
// rigid-body overloads, physic materials made by scripts, and destroyed wrappers.
using System;
using TalmarEngine;
using Object = TalmarEngine.Object;

namespace TalmarTests
{
    public class PhysicsScriptTests
    {
        static GameObject Box(string name, Vector3 position, int layer)
        {
            GameObject go = new GameObject(name);
            go.layer = layer;
            go.transform.position = position;
            go.AddComponent<BoxCollider>();
            return go;
        }

        [Test]
        public void RaysMeasureAlongTheUnitDirectionAndFindNothingWithoutOne()
        {
            PhysicsNative.StartPhysics();
            GameObject box = Box("Ahead", new Vector3(0, 0, 4.5f), 0);
            GameObject around = Box("Around", new Vector3(0, 0, 0), 0);
            around.transform.position = new Vector3(0, 0, -3);
            RaycastHit hit;
            Assert.IsTrue(Physics.Raycast(new Vector3(0, 0, 0), new Vector3(0, 0, 10), out hit, 5), "a box 4 m ahead");
            Assert.IsTrue(Math.Abs(hit.distance - 4.0f) < 0.001f, "distance " + hit.distance);
            Assert.IsTrue(hit.collider == box.GetComponent<BoxCollider>());
            Assert.IsTrue(hit.transform == box.transform);
            Assert.IsTrue(hit.rigidbody == null);

            Assert.IsFalse(Physics.Raycast(new Vector3(0, 0, 0), Vector3.zero, out hit, 100), "a zero direction");
            Assert.IsNull(hit.collider, "the hit is cleared");
            Assert.AreEqual(0, Physics.RaycastAll(new Vector3(0, 0, 0), Vector3.zero).Length);
            Assert.AreEqual(0, Physics.CapsuleCastAll(Vector3.zero, Vector3.up, 0.5f, Vector3.zero).Length);
            Assert.AreEqual(2, Physics.RaycastAll(new Vector3(0, 0, -10), Vector3.forward).Length);
            Assert.IsTrue(Physics.RaycastBetween(new Vector3(0, 0, 0), new Vector3(0, 0, 10)));
            Assert.IsFalse(Physics.RaycastBetween(new Vector3(0, 0, 0), new Vector3(0, 0, 3.9f)));
            Assert.IsTrue(Physics.SphereCast(new Vector3(0, 0, 0), 0.5f, Vector3.forward, out hit));
            Assert.IsTrue(Math.Abs(hit.distance - 3.5f) < 0.05f, "sphere cast distance " + hit.distance);
            Object.DestroyImmediate(box);
            Object.DestroyImmediate(around);
        }

        [Test]
        public void InfiniteRaysReachFarAndCastsThroughManyCollidersKeepTheirLists()
        {
            PhysicsNative.StartPhysics();
            GameObject far = Box("Far", new Vector3(0, 0, 10000), 0);
            for (int i = 0; i < 200; ++i)
                Box("Post", new Vector3(0, 0, -2 - i), 0); // near faces at z = -1.5 - i
            RaycastHit hit;
            Assert.IsTrue(Physics.Raycast(Vector3.zero, Vector3.forward, out hit), "an infinite ray");
            Assert.IsTrue(hit.collider == far.GetComponent<BoxCollider>());
            Assert.IsTrue(Math.Abs(hit.distance - 9999.5f) < 0.01f, "distance " + hit.distance);

            // Each call answers an array of its own: a second call leaves the first's hits alone.
            RaycastHit[] first = Physics.RaycastAll(Vector3.zero, Vector3.back, 10);
            RaycastHit[] second = Physics.RaycastAll(Vector3.zero, Vector3.back, 3);
            Assert.AreEqual(9, first.Length);
            Assert.AreEqual(2, second.Length);

            // An infinite sphere cast through the 200 posts: at most 128 hits, distances along 1e6 m.
            RaycastHit[] swept = Physics.SphereCastAll(Vector3.zero, 0.2f, Vector3.back);
            Assert.AreEqual(128, swept.Length);
            foreach (RaycastHit h in swept)
            {
                // Which 128 of the posts is the kit's choice; each is met 0.2 m before a near face.
                float post = h.distance + 0.2f - 1.5f;
                Assert.IsTrue(Math.Abs(post - (float)Math.Round(post)) < 0.1f, "swept distance " + h.distance);
            }
            Assert.IsTrue(Physics.CapsuleCast(new Vector3(0, -1, 0), new Vector3(0, 1, 0), 0.2f, Vector3.back, out hit));
            Assert.IsTrue(Math.Abs(hit.distance - 1.3f) < 0.1f, "capsule " + hit.distance);
        }

        [Test]
        public void SpheresMeetingOnlyATurnedBoxsBoundsFindNothing()
        {
            PhysicsNative.StartPhysics();
            // Turned 45 degrees about Z: the bounds reach (0.707, 0.707), the box's corner only (0.707, 0).
            GameObject turned = Box("Turned", new Vector3(20, 0, 0), 0);
            turned.transform.rotation = Quaternion.Euler(0, 0, 45);
            Assert.AreEqual(0, Physics.OverlapSphere(new Vector3(20.65f, 0.65f, 0), 0.1f).Length);
            Assert.IsFalse(Physics.CheckSphere(new Vector3(20.65f, 0.65f, 0), 0.1f));
            Collider[] corner = Physics.OverlapSphere(new Vector3(20.75f, 0, 0), 0.1f);
            Assert.AreEqual(1, corner.Length);
            Assert.IsTrue(corner[0] == turned.GetComponent<BoxCollider>());
            Object.DestroyImmediate(turned);
        }

        [Test]
        public void IgnoredCollidersMustBeActiveAndCollideAgainOnceRecreated()
        {
            PhysicsNative.StartPhysics();
            GameObject floor = Box("Floor", new Vector3(0, -0.5f, 0), 0);
            floor.transform.localScale = new Vector3(20, 1, 20);
            BoxCollider floorCollider = floor.GetComponent<BoxCollider>();
            // The body comes after the crate's collider and takes it over.
            GameObject crate = Box("Crate", new Vector3(0, 1, 0), 0);
            Rigidbody body = crate.AddComponent<Rigidbody>();

            Native.SetGameObjectActive(floorCollider, false);
            Native.StartLogCapture();
            Physics.IgnoreCollision(crate.GetComponent<BoxCollider>(), floorCollider);
            string log = Native.TakeLog();
            Assert.IsTrue(log.Contains("Ignore collision failed. Both colliders need to be activated when calling this IgnoreCollision"), log);

            Native.SetGameObjectActive(floorCollider, true);
            Physics.IgnoreCollision(crate.GetComponent<BoxCollider>(), floorCollider);
            for (int i = 0; i < 50; ++i)
                PhysicsNative.FixedStep();
            Assert.IsTrue(crate.transform.position.y < -1, "falls through the ignored floor: " + crate.transform.position.y);

            // The floor's new shape after a deactivation forgets the pair.
            crate.transform.position = new Vector3(0, 1, 0);
            body.velocity = Vector3.zero;
            Native.SetGameObjectActive(floorCollider, false);
            Native.SetGameObjectActive(floorCollider, true);
            for (int i = 0; i < 50; ++i)
                PhysicsNative.FixedStep();
            Assert.IsTrue(Math.Abs(crate.transform.position.y - 0.5f) < 0.05f, "rests on the floor: " + crate.transform.position.y);
            Object.DestroyImmediate(crate);
            Object.DestroyImmediate(floor);
        }

        [Test]
        public void LayerTwoIsLeftOutByDefaultButNotByTheShortOverlapSphere()
        {
            PhysicsNative.StartPhysics();
            GameObject hidden = Box("Hidden", new Vector3(50, 0, 0), 2);
            Assert.AreEqual(1, Physics.OverlapSphere(new Vector3(50, 0, 0), 1).Length);
            Assert.IsFalse(Physics.CheckSphere(new Vector3(50, 0, 0), 1));
            Assert.IsTrue(Physics.CheckSphere(new Vector3(50, 0, 0), 1, 1 << 2));
            Assert.IsTrue(Physics.OverlapSphere(new Vector3(50, 0, 0), 1)[0] == hidden.GetComponent<BoxCollider>());
            Object.DestroyImmediate(hidden);
        }

        [Test]
        public void BarycentricCoordinatesKeepTheirFirstTwoWeights()
        {
            RaycastHit hit = new RaycastHit();
            hit.barycentricCoordinate = new Vector3(0.2f, 0.3f, 0.5f);
            Vector3 read = hit.barycentricCoordinate;
            Assert.IsTrue(Math.Abs(read.x - 0.5f) < 1e-6f && read.y == 0.2f && read.z == 0.3f, read.ToString());
            Assert.IsTrue(hit.textureCoord == Vector2.zero, "no collider, no texture coordinate");
        }

        [Test]
        public void HitsReadTheirTextureSpaceFromTheColliderAndTheLightmapFromItsRenderer()
        {
            PhysicsNative.StartPhysics();
            // A 32 x 1 x 32 m terrain with its corner at (100, 0, 100), and a box beside it.
            GameObject terrain = new GameObject("Terrain");
            terrain.transform.position = new Vector3(100, 0, 100);
            TerrainCollider field = (TerrainCollider)terrain.AddComponent(typeof(TerrainCollider));
            field.terrainData = new TerrainData();
            GameObject box = Box("Box", new Vector3(200, 0, 100), 0);
            RaycastHit hit;

            Assert.IsTrue(Physics.Raycast(new Vector3(108, 10, 124), Vector3.down, out hit), "the terrain below");
            Assert.IsTrue(hit.collider == field);
            Assert.IsTrue((hit.textureCoord - new Vector2(0.25f, 0.75f)).magnitude < 1e-4f, hit.textureCoord.ToString());
            Assert.IsTrue(hit.textureCoord2 == hit.textureCoord && hit.textureCoord1 == hit.textureCoord);
            Assert.IsTrue(hit.lightmapCoord == hit.textureCoord2, "no renderer: the second set as it is");
            Assert.IsTrue(Physics.Raycast(new Vector3(131.999f, 10, 131.999f), Vector3.down, out hit));
            Assert.IsTrue((hit.textureCoord - new Vector2(1, 1)).magnitude < 1e-4f, "far corner " + hit.textureCoord);

            Renderer renderer = (Renderer)PhysicsNative.AddTestRenderer(terrain);
            Assert.IsTrue(renderer.lightmapTilingOffset == new Vector4(1, 1, 0, 0), "the default tiling");
            renderer.lightmapTilingOffset = new Vector4(0.5f, 0.25f, 0.1f, 0.2f);
            Assert.IsTrue(Physics.Raycast(new Vector3(108, 10, 124), Vector3.down, out hit));
            Vector2 lightmap = hit.lightmapCoord;
            Assert.IsTrue((lightmap - new Vector2(0.25f * 0.5f + 0.1f, 0.75f * 0.25f + 0.2f)).magnitude < 1e-4f,
                          lightmap.ToString());

            // A box has no texture space: (0, 0), then only the offset of its renderer's placement.
            Assert.IsTrue(Physics.Raycast(new Vector3(200, 10, 100), Vector3.down, out hit));
            Assert.IsTrue(hit.collider == box.GetComponent<BoxCollider>());
            Assert.IsTrue(hit.textureCoord == Vector2.zero && hit.lightmapCoord == Vector2.zero);
            ((Renderer)PhysicsNative.AddTestRenderer(box)).lightmapTilingOffset = new Vector4(2, 2, 0.5f, 0.75f);
            Assert.IsTrue(hit.lightmapCoord == new Vector2(0.5f, 0.75f), hit.lightmapCoord.ToString());

            Object.DestroyImmediate(renderer);
            Assert.Throws<NullReferenceException>(() => { Vector4 s = renderer.lightmapTilingOffset; });
            Object.DestroyImmediate(terrain);
            Object.DestroyImmediate(box);
        }

        [Test]
        public void IgnoreCollisionWantsLiveCollidersAndSettingsReadBack()
        {
            PhysicsNative.StartPhysics();
            GameObject box = Box("Box", new Vector3(0, 100, 0), 0);
            BoxCollider collider = box.GetComponent<BoxCollider>();
            Assert.Throws<NullReferenceException>(() => Physics.IgnoreCollision(null, collider));
            Physics.penetrationPenaltyForce = 3;
            Assert.AreEqual(0.0f, Physics.penetrationPenaltyForce);
            Physics.bounceThreshold = 1.5f;
            Assert.AreEqual(1.5f, Physics.minBounceVelocity);
            Physics.gravity = new Vector3(0, -5, 0);
            Assert.IsTrue(Physics.gravity == new Vector3(0, -5, 0));
            Object.DestroyImmediate(box);
        }

        [Test]
        public void RigidbodyOverloadsFillTheirDefaults()
        {
            PhysicsNative.StartPhysics();
            Physics.gravity = Vector3.zero;
            GameObject a = new GameObject("A");
            GameObject b = new GameObject("B");
            a.transform.position = new Vector3(-20, 0, 0);
            b.transform.position = new Vector3(20, 0, 0);
            Rigidbody bodyA = a.AddComponent<Rigidbody>();
            Rigidbody bodyB = b.AddComponent<Rigidbody>();
            bodyA.AddForce(1, 2, 3);
            bodyB.AddForce(new Vector3(1, 2, 3), 0);
            bodyA.AddExplosionForce(10, new Vector3(-21, 0, 0), 5);
            bodyB.AddExplosionForce(10, new Vector3(19, 0, 0), 5, 0.0f, 0);
            PhysicsNative.FixedStep();
            Assert.IsTrue(bodyA.velocity == bodyB.velocity, bodyA.velocity + " " + bodyB.velocity);
            Assert.IsTrue(bodyA.velocity.y > 0, "the force acted");
            bodyA.mass = 4;
            Assert.AreEqual(4.0f, bodyA.mass);
            bodyA.SetMaxAngularVelocity(9);
            Assert.AreEqual(9.0f, bodyA.maxAngularVelocity);

            Object.DestroyImmediate(bodyB);
            Assert.IsTrue(bodyB == null, "the body is gone");
            RaycastHit hit;
            Assert.IsFalse(bodyB.SweepTest(Vector3.zero, out hit), "a zero direction, before the body is looked up");
            Assert.IsNull(hit.collider);
            Assert.Throws<NullReferenceException>(() => { float m = bodyB.mass; });
            Assert.Throws<NullReferenceException>(() => bodyB.SweepTest(Vector3.up, out hit));
            Object.DestroyImmediate(a);
            Object.DestroyImmediate(b);
        }

        [Test]
        public void ScriptsMakeNamedPhysicMaterialsWithTheDefaults()
        {
            PhysicsNative.StartPhysics();
            PhysicMaterial ice = new PhysicMaterial("Ice");
            Assert.AreEqual("Ice", ice.name);
            Assert.AreEqual("", new PhysicMaterial().name);
            PhysicMaterial reference = new PhysicMaterial();
            Assert.AreEqual(reference.dynamicFriction, ice.dynamicFriction);
            Assert.AreEqual(reference.bounceCombine, ice.bounceCombine);
            ice.bounciness = 0.25f;
            Assert.AreEqual(0.25f, ice.bounce);
            ice.frictionDirection2 = new Vector3(0, 0, 2);
            Assert.IsTrue(ice.frictionDirection == new Vector3(0, 0, 2));
        }
    }
}
