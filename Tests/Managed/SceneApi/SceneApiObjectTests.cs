// Identity, equality, names, searches, tags, components and destruction as scripts see them.
using System;
using System.Reflection;
using TalmarEngine;
using Object = TalmarEngine.Object;

namespace TalmarTests
{
    public class SceneApiObjectTests
    {
        static readonly FieldInfo InstanceIDField = typeof(Object).GetField("m_InstanceID", BindingFlags.NonPublic | BindingFlags.Instance);
        static readonly FieldInfo CachedPtrField = typeof(Object).GetField("m_CachedPtr", BindingFlags.NonPublic | BindingFlags.Instance);

        // An unbound wrapper object of class T that only carries the instance ID (no native pointer).
        static T WrapperWithID<T>(int instanceID) where T : Object, new()
        {
            T w = new T();
            InstanceIDField.SetValue(w, instanceID);
            return w;
        }

        [Test]
        public void EqualityFollowsTheNativeObject()
        {
            GameObject go = new GameObject("Subject");
            Transform t = go.transform;
            Transform second = WrapperWithID<Transform>(t.GetInstanceID());
            Assert.IsFalse(ReferenceEquals(t, second), "two wrapper objects");
            Assert.IsTrue(t == second, "two wrappers of one object are equal");
            Assert.IsFalse(t != second, "and not unequal");
            Assert.IsTrue(t.Equals(second), "Equals agrees");
            Assert.AreEqual(t.GetHashCode(), second.GetHashCode(), "hash codes");
            Assert.IsFalse(t.Equals("Subject"), "a live wrapper never equals a string");
            Assert.IsFalse(t == null, "a live wrapper is not null");
            Assert.IsFalse(new GameObject("Other") == go, "two live objects differ");

            Object.DestroyImmediate(go);
            Assert.IsFalse(go, "destroyed: tests false");
            Assert.IsTrue(go == null, "destroyed: equals null");
            Assert.IsTrue(t == null, "its transform went with it");
            Assert.IsTrue(t == second, "two dead wrappers are equal");
            Assert.IsTrue(go.Equals("Subject"), "a dead wrapper equals any non-engine object");
            Assert.IsFalse(ReferenceEquals(go, null), "the reference itself is still there");
            Assert.AreEqual("null", go.ToString());
        }

        // Every pair of sides a script may compare: null, live objects through bound wrappers and through
        // wrappers that carry only the ID, and destroyed ones. Two sides are equal when both are gone
        // or both are the same live object; a side tests true when it is live.
        [Test]
        public void TruthAndEqualityAgreeOnEveryPairOfSides()
        {
            GameObject a = new GameObject("A");
            GameObject b = new GameObject("B");
            GameObject c = new GameObject("C");
            Transform ta = a.transform;
            Transform tb = b.transform;
            Transform tc = c.transform;
            Transform aByID = WrapperWithID<Transform>(ta.GetInstanceID());
            Transform cByID = WrapperWithID<Transform>(tc.GetInstanceID());
            int idA = ta.GetInstanceID();
            Object.DestroyImmediate(c);
            string[] names = { "null", "a", "a by ID", "b", "destroyed c", "destroyed c by ID" };
            Transform[] sides = { null, ta, aByID, tb, tc, cByID };
            // The live object each side leads to (0 for none).
            int[] live = { 0, idA, idA, tb.GetInstanceID(), 0, 0 };
            for (int i = 0; i < sides.Length; i++)
            {
                Assert.AreEqual(live[i] != 0, (bool)sides[i], names[i] + " tests");
                for (int j = 0; j < sides.Length; j++)
                {
                    bool equal = live[i] == live[j];
                    string pair = names[i] + " against " + names[j];
                    Assert.AreEqual(equal, sides[i] == sides[j], pair + ": ==");
                    Assert.AreEqual(!equal, sides[i] != sides[j], pair + ": !=");
                    if (!ReferenceEquals(sides[i], null))
                        Assert.AreEqual(equal, sides[i].Equals(sides[j]), pair + ": Equals");
                }
            }
            Object.DestroyImmediate(a);
            Assert.IsFalse(aByID, "a wrapper by ID follows its object away");
            Assert.IsTrue(aByID == ta, "and then equals the other dead wrapper");
            Object.DestroyImmediate(b);
        }

        [Test]
        public void WrappersOfAnotherClassResolveToNothing()
        {
            GameObject go = new GameObject("Subject");
            // Instance-ID path: a Transform wrapper carrying the game object's ID.
            Transform byID = WrapperWithID<Transform>(go.GetInstanceID());
            NullReferenceException e = Assert.Throws<NullReferenceException>(() => { Vector3 p = byID.position; });
            Assert.AreEqual("", e.Message, "empty message");
            // Cached-pointer path: a Transform wrapper holding the game object's native pointer.
            Transform byPointer = WrapperWithID<Transform>(go.GetInstanceID());
            CachedPtrField.SetValue(byPointer, CachedPtrField.GetValue(go));
            Assert.Throws<NullReferenceException>(() => byPointer.position = Vector3.one);
            Assert.Throws<NullReferenceException>(() => { int n = byPointer.childCount; });
            Assert.AreEqual("Subject", go.name, "the game object is untouched");
        }

        [Test]
        public void CallsOnDestroyedObjectsRaiseNullReference()
        {
            GameObject go = new GameObject("Gone");
            Transform t = go.transform;
            Object.DestroyImmediate(go);
            Action[] calls =
            {
                () => { string n = go.name; },
                () => go.name = "x",
                () => { bool a = go.active; },
                () => go.GetComponent(typeof(Transform)),
                () => { Vector3 p = t.position; },
                () => t.parent = null,
                () => { GameObject g = t.gameObject; },
                () => Object.Instantiate(go),
            };
            for (int i = 0; i < calls.Length; i++)
            {
                NullReferenceException e = Assert.Throws<NullReferenceException>(calls[i]);
                Assert.AreEqual("", e.Message, "call " + i);
            }
            Assert.Throws<ArgumentException>(() => Object.Instantiate(null));
        }

        [Test]
        public void NamesAndTextsOfObjects()
        {
            GameObject named = new GameObject("Main Camera");
            Assert.AreEqual("Main Camera (TalmarEngine.GameObject)", named.ToString());
            Assert.AreEqual("New Game Object", new GameObject().name, "null name");
            Assert.AreEqual("Main Camera", named.transform.name, "a component shares its game object's name");
            named.name = null;
            Assert.AreEqual("", named.name, "a null name is stored empty");
            SceneProbe probe = named.AddComponent<SceneProbe>();
            Assert.AreEqual(" (SceneProbe)", probe.ToString(), "scripts show their class");
        }

        [Test]
        public void FindByPathOnlyAmongActiveObjects()
        {
            GameObject root = new GameObject("FindRoot");
            GameObject child = new GameObject("FindChild");
            child.transform.parent = root.transform;
            GameObject other = new GameObject("FindChild2");
            Assert.IsTrue(GameObject.Find("/FindRoot") == root, "a root by /name");
            Assert.IsTrue(GameObject.Find("/FindChild") == null, "/name finds only roots");
            Assert.IsTrue(GameObject.Find("FindRoot/FindChild") == child, "a path below a root");
            Assert.IsTrue(GameObject.Find("FindChild2") == other, "a name without slash");
            Assert.IsTrue(GameObject.Find("") == null, "empty path");
            Assert.IsTrue(GameObject.Find("/") == null, "a lone slash");
            other.active = false;
            Assert.IsTrue(GameObject.Find("FindChild2") == null, "inactive objects are not found");
        }

        [Test]
        public void TagsAreCheckedAgainstTheTagTable()
        {
            GameObject go = new GameObject("Tagged");
            Assert.AreEqual("Untagged", go.tag);
            go.tag = "Player";
            Assert.AreEqual("Player", go.transform.tag, "through the component");
            Assert.IsTrue(go.CompareTag("Player"));
            Assert.IsTrue(GameObject.FindWithTag("Player") == go);
            Assert.AreEqual(1, GameObject.FindGameObjectsWithTag("Player").Length);
            Assert.IsTrue(GameObject.FindWithTag("Untagged") == null, "Untagged never finds anything");
            Assert.AreEqual(0, GameObject.FindGameObjectsWithTag("Untagged").Length);
            Action[] misuse =
            {
                () => go.tag = "NoSuchTag",
                () => go.transform.tag = "NoSuchTag",
                () => go.CompareTag("NoSuchTag"),
                () => GameObject.FindWithTag("NoSuchTag"),
                () => GameObject.FindGameObjectsWithTag("NoSuchTag"),
            };
            foreach (Action a in misuse)
                Assert.AreEqual("Tag: NoSuchTag is not defined!", Assert.Throws<TalmarException>(a).Message);
            Assert.AreEqual("Player", go.tag, "the tag is unchanged");
        }

        [Test]
        public void LayersOutsideTheRangeAreRefused()
        {
            GameObject go = new GameObject("Layered");
            go.layer = 8;
            foreach (int bad in new int[] { 32, -1 })
            {
                go.layer = bad;
                Assert.AreEqual(8, go.layer, "layer " + bad + " refused");
            }
        }

        [Test]
        public void ComponentQueriesByTypeNameAndInterface()
        {
            GameObject go = new GameObject("Queried");
            SceneProbe probe = go.AddComponent<SceneProbe>();
            MarkedProbe marked = (MarkedProbe)go.AddComponent(typeof(MarkedProbe));
            Assert.IsTrue(go.GetComponent<Transform>() == go.transform, "generic engine type");
            Assert.IsTrue(go.GetComponent("Transform") == go.transform, "by engine class name");
            Assert.IsTrue(go.GetComponent("SceneProbe") == probe, "by script name");
            Assert.IsTrue(go.GetComponent("NoSuchThing") == null, "unknown name");
            Assert.IsTrue(go.GetComponent(typeof(ISceneMarker)) == marked, "by interface");
            Assert.IsTrue(probe.GetComponent<MarkedProbe>() == marked, "from a component");
            // Asked again and in turns, each script answers for its own class, base and interfaces.
            for (int round = 0; round < 3; round++)
            {
                Assert.IsTrue(go.GetComponent(typeof(ISceneMarker)) == marked, "by interface, round " + round);
                Assert.IsTrue(go.GetComponent<SceneProbe>() == probe, "the first script, round " + round);
                Assert.IsTrue(go.GetComponent<MarkedProbe>() == marked, "the second script, round " + round);
                Assert.IsTrue(go.GetComponent<MonoBehaviour>() == probe, "a base class, round " + round);
                Assert.AreEqual(0, probe.GetComponents<UnmarkedProbe>().Length, "a script it does not carry, round " + round);
            }
            Assert.IsTrue(go.GetComponent(typeof(TextAsset)) == null, "an engine class that is no component");
            Assert.AreEqual(0, go.GetComponents(typeof(string)).Length, "a type outside the engine");
            Component[] all = go.GetComponents(typeof(Component));
            Assert.AreEqual(3, all.Length, "every component in order");
            Assert.IsTrue(all[0] == go.transform && all[1] == probe && all[2] == marked, "component order");
            MonoBehaviour[] behaviours = go.GetComponents<MonoBehaviour>();
            Assert.AreEqual(typeof(MonoBehaviour[]), behaviours.GetType(), "typed array");
            Assert.AreEqual(2, behaviours.Length);
            Assert.IsTrue(probe.gameObject == go && go.gameObject == go, "game object links");
        }

        [Test]
        public void AddComponentRunsAwakeBeforeItReturns()
        {
            GameObject go = new GameObject("Adding", typeof(SceneProbe));
            Assert.AreEqual(1, go.GetComponent<SceneProbe>().awakeCount, "constructor with component types");
            SceneProbe byName = (SceneProbe)go.AddComponent("SceneProbe");
            Assert.IsTrue(byName != null, "by script name");
            Assert.AreEqual(1, byName.awakeCount, "awake by name");
            Assert.IsTrue(go.AddComponent("Transform") == null, "a second Transform is refused");
            Assert.IsTrue(go.AddComponent("NoSuchClass") == null, "an unknown class gives null");
            Assert.AreEqual(1, new GameObject("Plain", new Type[0]).GetComponents(typeof(Component)).Length, "no types: a plain game object");
        }

        [Test]
        public void AddComponentByNameTellsWhyItRefused()
        {
            GameObject go = new GameObject("Refusing");
            string[][] cases =
            {
                new[] { "TextAsset", "Can't add component because 'TextAsset' is not derived from Component." },
                new[] { "TalmarEngine.GameObject", "Can't add component because 'GameObject' is not derived from Component." },
                new[] { "NoSuchClass", "Can't add component because class 'NoSuchClass' doesn't exist!" },
            };
            foreach (string[] c in cases)
            {
                Native.StartLogCapture();
                Assert.IsTrue(go.AddComponent(c[0]) == null, c[0]);
                Assert.AreEqual(c[1] + "\n", Native.TakeLog(), c[0]);
            }
        }

        [Test]
        public void FindObjectsOfTypeSeesActiveSceneObjects()
        {
            Assert.IsTrue(Object.FindObjectOfType(typeof(SceneProbe)) == null, "nothing yet");
            GameObject a = new GameObject("A", typeof(SceneProbe));
            GameObject b = new GameObject("B", typeof(SceneProbe), typeof(MarkedProbe));
            Object[] found = Object.FindObjectsOfType(typeof(SceneProbe));
            Assert.AreEqual(typeof(SceneProbe[]), found.GetType(), "typed array");
            Assert.AreEqual(2, found.Length);
            b.active = false;
            Assert.AreEqual(1, Object.FindObjectsOfType(typeof(SceneProbe)).Length, "inactive objects are left out");
            Assert.IsTrue(Object.FindObjectOfType(typeof(SceneProbe)) == a.GetComponent<SceneProbe>());
            Assert.AreEqual(1, Object.FindObjectsOfTypeIncludingAssets(typeof(MarkedProbe)).Length, "all objects");
        }

        [Test]
        public void EverySearchFindsObjectsNoScriptHasSeen()
        {
            // Per search: whether it finds a plain scene object and one marked DontSave (4).
            int plain = Native.NewUnseenGameObject("UnseenPlain", 0);
            int hidden = Native.NewUnseenGameObject("UnseenHidden", 4);
            object[][] searches =
            {
                new object[] { "FindObjectsOfType", Object.FindObjectsOfType(typeof(GameObject)), true, false },
                new object[] { "FindSceneObjectsOfType", Object.FindSceneObjectsOfType(typeof(GameObject)), true, false },
                new object[] { "FindObjectsOfTypeIncludingAssets", Object.FindObjectsOfTypeIncludingAssets(typeof(GameObject)), true, false },
                new object[] { "FindObjectsOfTypeAll", Resources.FindObjectsOfTypeAll(typeof(GameObject)), true, true },
            };
            foreach (object[] search in searches)
            {
                bool foundPlain = false, foundHidden = false;
                foreach (Object o in (Object[])search[1])
                {
                    foundPlain |= o.GetInstanceID() == plain && o.name == "UnseenPlain";
                    foundHidden |= o.GetInstanceID() == hidden && o.name == "UnseenHidden";
                }
                Assert.AreEqual(search[2], foundPlain, (string)search[0] + ": plain");
                Assert.AreEqual(search[3], foundHidden, (string)search[0] + ": DontSave");
            }
        }

        [Test]
        public void DestroyWithoutDelayDisablesBehavioursAtOnce()
        {
            GameObject root = new GameObject("Root", typeof(SceneProbe));
            GameObject child = new GameObject("Child", typeof(SceneProbe));
            GameObject grandchild = new GameObject("Grandchild", typeof(SceneProbe));
            child.transform.parent = root.transform;
            grandchild.transform.parent = child.transform;
            Object.Destroy(root);
            Assert.IsFalse(root.GetComponent<SceneProbe>().enabled, "the object's behaviours");
            Assert.IsFalse(child.GetComponent<SceneProbe>().enabled, "its children's");
            Assert.IsTrue(grandchild.GetComponent<SceneProbe>().enabled, "not the grandchildren's");
            Assert.IsTrue(root, "destruction comes later");
            Native.RunFrame();
            Assert.IsFalse(root, "gone after the frame");
            Assert.IsFalse(grandchild, "with its hierarchy");

            GameObject later = new GameObject("Later", typeof(SceneProbe));
            Object.Destroy(later.GetComponent<SceneProbe>(), 5.0f);
            Assert.IsTrue(later.GetComponent<SceneProbe>().enabled, "a delayed destroy keeps the behaviour on");
            SceneProbe now = later.AddComponent<SceneProbe>();
            Object.Destroy(now);
            Assert.IsFalse(now.enabled, "delay 0 on a behaviour disables it at once");
            Native.RunFrame();
            Assert.IsFalse(now, "the behaviour is destroyed");
            Assert.IsTrue(later, "its game object stays");
        }

        [Test]
        public void InstantiateCopiesHierarchiesWithTheirScripts()
        {
            GameObject root = new GameObject("Prefab");
            GameObject child = new GameObject("Part");
            child.transform.parent = root.transform;
            child.transform.localPosition = new Vector3(0, 2, 0);
            SceneProbe probe = root.AddComponent<SceneProbe>();

            int awakesBefore = SceneProbe.totalAwakes;
            Object copy = Object.Instantiate(root, new Vector3(10, 0, 0), Quaternion.identity);
            GameObject clone = (GameObject)copy;
            Assert.AreEqual("Prefab(Clone)", clone.name);
            SceneAssert.Near(new Vector3(10, 0, 0), clone.transform.position, "placed");
            SceneProbe cloned = clone.GetComponent<SceneProbe>();
            Assert.IsTrue(cloned != null && cloned != probe, "a new behaviour");
            Assert.AreEqual(awakesBefore + 1, SceneProbe.totalAwakes, "the copy is awoken once");
            Assert.AreEqual(1, clone.transform.childCount, "the child is copied");
            Transform part = clone.transform.GetChild(0);
            Assert.IsTrue(part != child.transform && part.name == "Part", "a copy of the child");
            SceneAssert.Near(new Vector3(10, 2, 0), part.position, "the child moved with the clone");

            SceneProbe fromComponent = (SceneProbe)Object.Instantiate(probe);
            Assert.AreEqual("Prefab(Clone)", fromComponent.gameObject.name, "a component clones its game object");
            Assert.IsTrue(fromComponent.gameObject != root && fromComponent.gameObject != clone, "a third game object");
        }
    }
}
