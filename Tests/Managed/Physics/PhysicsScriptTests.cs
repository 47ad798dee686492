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
