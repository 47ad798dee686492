// GameObject.CreatePrimitive: each shape with its built-in mesh, the default material and the
// collider that fits it; a kind that names no shape gives null.
using TalmarEngine;
using Object = TalmarEngine.Object;

namespace TalmarTests
{
    public class PrimitiveTests
    {
        [Test]
        public void EachPrimitiveHasItsMeshTheDefaultMaterialAndItsCollider()
        {
            PhysicsNative.StartPhysics();
            Assert.IsTrue(MeshNative.UseDefaultResources(), "the sample bundle's default resources");
            string[,] expected = {
                {"Sphere", "New-Sphere.fbx", "SphereCollider"},
                {"Capsule", "New-Capsule.fbx", "CapsuleCollider"},
                {"Cylinder", "New-Cylinder.fbx", "CapsuleCollider"},
                {"Cube", "Cube.fbx", "BoxCollider"},
                {"Plane", "New-Plane.fbx", "MeshCollider"},
            };
            for (int kind = 0; kind < 5; ++kind)
            {
                GameObject go = GameObject.CreatePrimitive((PrimitiveType)kind);
                Assert.IsTrue(go != null, expected[kind, 0]);
                Assert.AreEqual(expected[kind, 0], go.name);
                string text = MeshNative.Describe(go);
                Assert.IsTrue(text.StartsWith("mesh " + expected[kind, 1] + " ("), text);
                Assert.IsTrue(text.EndsWith(", renderer mesh " + expected[kind, 1] + ", material Default-Diffuse.mat, collider " +
                                            expected[kind, 2]), text);
                Object.DestroyImmediate(go);
            }
        }

        [Test]
        public void TheCubesColliderFitsItsMeshAndKindSevenGivesNull()
        {
            PhysicsNative.StartPhysics();
            Assert.IsTrue(MeshNative.UseDefaultResources());
            GameObject cube = GameObject.CreatePrimitive(PrimitiveType.Cube);
            Assert.AreEqual("Cube", cube.name);
            BoxCollider box = cube.GetComponent<BoxCollider>();
            Assert.IsTrue(box != null);
            Assert.IsTrue(box.size == new Vector3(1, 1, 1), box.size.ToString());
            Assert.IsTrue(box.center == Vector3.zero, box.center.ToString());
            Assert.IsTrue(GameObject.CreatePrimitive((PrimitiveType)7) == null);
            Object.DestroyImmediate(cube);
        }
    }
}
