// Transform and hierarchy operations as scripts see them.
using System.Collections;
using TalmarEngine;
using Object = TalmarEngine.Object;

namespace TalmarTests
{
    public class SceneApiTransformTests
    {
        static Transform NewTransform(string name, Transform parent)
        {
            Transform t = new GameObject(name).transform;
            if (parent != null)
                t.parent = parent;
            return t;
        }

        [Test]
        public void ParentingKeepsTheWorldPoseAndRefusesCycles()
        {
            Transform a = NewTransform("A", null);
            a.position = new Vector3(1, 2, 3);
            a.rotation = Quaternion.Euler(0, 90, 0);
            Transform b = NewTransform("B", null);
            b.position = new Vector3(1, 2, 5);
            b.parent = a;
            SceneAssert.Near(new Vector3(1, 2, 5), b.position, "world position kept");
            SceneAssert.Near(new Vector3(-2, 0, 0), b.localPosition, "local position in the parent's space");
            Assert.IsTrue(b.parent == a && a.root == a && b.root == a, "links");
            Assert.IsTrue(b.IsChildOf(a) && b.IsChildOf(b) && !a.IsChildOf(b), "IsChildOf");

            Transform c = NewTransform("C", b);
            a.parent = c;
            Assert.IsTrue(a.parent == null, "parenting into the own subtree is ignored");
            Assert.IsTrue(c.parent == b && b.parent == a, "the hierarchy is unchanged");
            a.parent = a;
            Assert.IsTrue(a.parent == null, "nor onto itself");
            Assert.Throws<System.NullReferenceException>(() => b.IsChildOf(null));
        }

        // A transform under a turned, scaled parent, and its twin moved through the properties the way
        // Translate and Rotate are defined on them.
        static Transform[] PosedTwins()
        {
            Transform[] twins = new Transform[2];
            for (int i = 0; i < 2; i++)
            {
                Transform parent = NewTransform("Parent", null);
                parent.position = new Vector3(3, -1, 2);
                parent.rotation = Quaternion.Euler(10, 35, -20);
                parent.localScale = new Vector3(2, 0.5f, 1.5f);
                twins[i] = NewTransform("Child", parent);
                twins[i].localPosition = new Vector3(1, 2, -3);
                twins[i].localRotation = Quaternion.Euler(-30, 15, 60);
            }
            return twins;
        }

        static void AssertSamePose(Transform expected, Transform actual, string what)
        {
            Vector3 p = expected.localPosition, q = actual.localPosition;
            Quaternion r = expected.localRotation, s = actual.localRotation;
            Assert.IsTrue(p.x == q.x && p.y == q.y && p.z == q.z, what + ": position " + p + " / " + q);
            Assert.IsTrue(r.x == s.x && r.y == s.y && r.z == s.z && r.w == s.w, what + ": rotation " + r + " / " + s);
        }

        // Every overload of Translate and Rotate gives exactly the floats that its definition through the
        // position and rotation properties gives, in world space, in the transform's own space and for a
        // space value that is neither; a destroyed transform raises NullReferenceException.
        [Test]
        public void TranslateAndRotateGiveTheirPropertyDefinitionBitForBit()
        {
            Vector3 move = new Vector3(0.25f, -1.5f, 3.75f);
            Vector3 angles = new Vector3(12.5f, -40, 95);
            Vector3 axis = new Vector3(0.3f, 1, -0.2f);
            foreach (Space space in new Space[] { Space.World, Space.Self, (Space)7 })
            {
                string what = "space " + (int)space;
                Transform[] t = PosedTwins();
                t[0].Translate(move, space);
                if (space == Space.World)
                    t[1].position += move;
                else
                    t[1].position += t[1].TransformDirection(move);
                AssertSamePose(t[1], t[0], "Translate, " + what);

                t = PosedTwins();
                t[0].Rotate(angles.x, angles.y, angles.z, space);
                Quaternion eulerRot = Quaternion.Euler(angles.x, angles.y, angles.z);
                if (space == Space.Self)
                    t[1].localRotation = t[1].localRotation * eulerRot;
                else
                    t[1].rotation = t[1].rotation * (Quaternion.Inverse(t[1].rotation) * eulerRot * t[1].rotation);
                AssertSamePose(t[1], t[0], "Rotate by angles, " + what);

                t = PosedTwins();
                t[0].Rotate(axis, 33, space);
                if (space == Space.Self)
                    t[1].RotateAround(t[1].TransformDirection(axis), 33 * 0.0174532924f);
                else
                    t[1].RotateAround(axis, 33 * 0.0174532924f);
                AssertSamePose(t[1], t[0], "Rotate about an axis, " + what);
            }
            Transform[] d = PosedTwins();
            d[0].Translate(1, 2, 3);
            d[1].Translate(new Vector3(1, 2, 3), Space.Self);
            d[0].Rotate(4, 5, 6);
            d[1].Rotate(new Vector3(4, 5, 6), Space.Self);
            d[0].Rotate(Vector3.up, 7);
            d[1].Rotate(Vector3.up, 7, Space.Self);
            AssertSamePose(d[1], d[0], "the overloads without a space move in the own space");

            Transform gone = NewTransform("Gone", null);
            Object.DestroyImmediate(gone.gameObject);
            Assert.Throws<System.NullReferenceException>(() => gone.Translate(1, 0, 0));
            Assert.Throws<System.NullReferenceException>(() => gone.Rotate(0, 1, 0, Space.World));
            Assert.Throws<System.NullReferenceException>(() => gone.Rotate(Vector3.up, 1));
        }

        [Test]
        public void ChildrenByIndexNameAndEnumeration()
        {
            Transform root = NewTransform("Root", null);
            Assert.AreEqual(0, CountChildren(root), "no children: nothing enumerated");
            Transform first = NewTransform("First", root);
            Transform second = NewTransform("Second", root);
            NewTransform("Leaf", second);
            Assert.AreEqual(2, root.childCount);
            Assert.AreEqual(2, root.GetChildCount());
            Assert.IsTrue(root.GetChild(0) == first && root.GetChild(1) == second, "by index");
            foreach (int bad in new int[] { -1, 2 })
                Assert.AreEqual("Transform child out of bounds", Assert.Throws<TalmarException>(() => root.GetChild(bad)).Message, "index " + bad);
            Assert.IsTrue(root.Find("Second/Leaf").parent == second, "a path");
            Assert.IsTrue(second.Find("..") == root, ".. is the parent");
            Assert.IsTrue(root.FindChild("Nobody") == null, "no such child");
            string names = "";
            foreach (Transform child in root)
                names += child.name + ";";
            Assert.AreEqual("First;Second;", names);

            // Destroying children while enumerating ends early without skipping an existing index.
            IEnumerator e = root.GetEnumerator();
            Assert.IsTrue(e.MoveNext());
            Object.DestroyImmediate(((Transform)e.Current).gameObject);
            Assert.IsFalse(e.MoveNext(), "the count is read again");

            root.DetachChildren();
            Assert.AreEqual(0, root.childCount, "detached");
            Assert.IsTrue(second.parent == null, "a root now");
        }

        static int CountChildren(Transform t)
        {
            int n = 0;
            foreach (Transform child in t)
                n++;
            return n;
        }

        [Test]
        public void TranslateAndRotateInEachSpace()
        {
            Transform t = NewTransform("Mover", null);
            t.rotation = Quaternion.Euler(0, 90, 0);
            t.Translate(new Vector3(0, 0, 1));
            SceneAssert.Near(new Vector3(1, 0, 0), t.position, "self space moves along its own axes");
            t.Translate(0, 0, 1, Space.World);
            SceneAssert.Near(new Vector3(1, 0, 1), t.position, "world space");
            t.Translate(new Vector3(0, 0, 1), (Transform)null);
            SceneAssert.Near(new Vector3(1, 0, 2), t.position, "relative to nothing: world axes");

            Transform parent = NewTransform("Tilted", null);
            parent.rotation = Quaternion.Euler(90, 0, 0);
            Transform child = NewTransform("Turned", parent);
            child.localRotation = Quaternion.identity;
            child.Rotate(0, 90, 0, Space.World);
            SceneAssert.SameRotation(Quaternion.Euler(0, 90, 0) * Quaternion.Euler(90, 0, 0), child.rotation, "turned about the world's up");
            Quaternion before = child.localRotation;
            child.Rotate(0, 90, 0);
            SceneAssert.SameRotation(before * Quaternion.Euler(0, 90, 0), child.localRotation, "self space multiplies the local rotation");

            Transform orbit = NewTransform("Orbit", null);
            orbit.position = new Vector3(1, 0, 0);
            orbit.RotateAroundPoint(Vector3.zero, Vector3.up, 90);
            SceneAssert.Near(new Vector3(0, 0, -1), orbit.position, "orbits the point");
            orbit.RotateAroundPoint(orbit.position, Vector3.up, 90);
            SceneAssert.Near(new Vector3(0, 0, -1), orbit.position, "about its own position it only turns");
            SceneAssert.SameRotation(Quaternion.Euler(0, 180, 0), orbit.rotation, "turned twice");

            Quaternion kept = orbit.rotation;
            orbit.RotateAround(Vector3.zero, 1.0f);
            SceneAssert.SameRotation(kept, orbit.rotation, "a zero axis changes nothing");
        }

        [Test]
        public void LookAtAndDirections()
        {
            Transform t = NewTransform("Looker", null);
            t.position = new Vector3(0, 0, 0);
            t.LookAt(new Vector3(5, 0, 0));
            SceneAssert.Near(new Vector3(1, 0, 0), t.forward, "forward points at the target");
            Quaternion kept = t.rotation;
            t.LookAt(t.position);
            SceneAssert.SameRotation(kept, t.rotation, "looking at its own position changes nothing");
            t.LookAt(new Vector3(0, 3, 0), Vector3.up);
            SceneAssert.Near(new Vector3(0, 1, 0), t.forward, "an up vector along the direction still turns forward onto it");
            t.LookAt((Transform)null);
            SceneAssert.Near(new Vector3(0, 1, 0), t.forward, "a missing target does nothing");

            t.rotation = Quaternion.identity;
            t.localScale = new Vector3(2, 2, 2);
            t.position = new Vector3(1, 0, 0);
            SceneAssert.Near(new Vector3(3, 0, 0), t.TransformPoint(1, 0, 0), "points are scaled and moved");
            SceneAssert.Near(new Vector3(1, 0, 0), t.TransformDirection(1, 0, 0), "directions are not scaled");
            SceneAssert.Near(new Vector3(1, 0, 0), t.InverseTransformPoint(new Vector3(3, 0, 0)), "and back");
            SceneAssert.Near(new Vector3(2, 2, 2), t.lossyScale, "lossy scale");
            SceneAssert.Near(new Vector3(3, 0, 0), t.localToWorldMatrix.MultiplyPoint3x4(new Vector3(1, 0, 0)), "matrix");
            SceneAssert.Near(new Vector3(1, 0, 0), t.worldToLocalMatrix.MultiplyPoint3x4(new Vector3(3, 0, 0)), "inverse matrix");

            t.localRotation = new Quaternion(0, 0, 0, 2);
            SceneAssert.Near(1.0f, t.localRotation.w, "a non-unit rotation is stored normalised");
            t.localEulerAngles = new Vector3(0, 90, 0);
            SceneAssert.Near(new Vector3(0, 90, 0), t.localEulerAngles, "Euler angles in degrees");
        }

        [Test]
        public void HierarchySearchesSkipInactiveObjectsButDescend()
        {
            GameObject root = new GameObject("Root", typeof(SceneProbe));
            GameObject inactiveChild = new GameObject("Off", typeof(SceneProbe));
            GameObject activeGrandchild = new GameObject("OnBelowOff", typeof(SceneProbe));
            inactiveChild.transform.parent = root.transform;
            activeGrandchild.transform.parent = inactiveChild.transform;
            inactiveChild.active = false;
            root.active = false;

            Assert.IsTrue(root.GetComponentInChildren<SceneProbe>() == activeGrandchild.GetComponent<SceneProbe>(),
                          "inactive root and child are skipped; the active grandchild is found");
            Assert.AreEqual(1, root.GetComponentsInChildren<SceneProbe>().Length, "only the active one");
            Assert.AreEqual(3, root.GetComponentsInChildren<SceneProbe>(true).Length, "include inactive");
            Assert.AreEqual(typeof(Component[]), root.GetComponentsInChildren(typeof(SceneProbe)).GetType(), "untyped form");
            Assert.AreEqual(3, root.transform.GetComponentsInChildren(typeof(Transform), true).Length, "from a component");
            Assert.IsTrue(root.GetComponentInChildren(typeof(MarkedProbe)) == null, "nothing matching");
        }

        [Test]
        public void SetActiveRecursivelyChangesLeavesFirst()
        {
            GameObject root = new GameObject("Root");
            GameObject child = new GameObject("Child");
            child.transform.parent = root.transform;
            root.SetActiveRecursively(false);
            Assert.IsFalse(root.active || child.active, "all off");
            root.SetActiveRecursively(true);
            Assert.IsTrue(root.active && child.active, "all on");
            Assert.IsTrue(child.transform.active, "through the component");
        }
    }
}
