// Instantiate copies the field values of the scripts in the hierarchy and points references among
// the copied objects at the copies.
using TalmarEngine;
using Object = TalmarEngine.Object;

namespace TalmarTests
{
    public class SceneApiInstantiateFieldTests
    {
        [Test]
        public void InstantiateCopiesScriptFieldsAndRemapsReferences()
        {
            GameObject root = new GameObject("Prefab");
            GameObject child = new GameObject("Part");
            child.transform.parent = root.transform;
            GameObject outside = new GameObject("Outside");
            SceneProbe probe = root.AddComponent<SceneProbe>();
            probe.value = 42;
            probe.target = child.transform;
            SceneProbe pointingOut = child.AddComponent<SceneProbe>();
            pointingOut.target = outside.transform;

            GameObject clone = (GameObject)Object.Instantiate(root);
            SceneProbe cloned = clone.GetComponent<SceneProbe>();
            Assert.AreEqual(42, cloned.value, "field values are copied");
            Assert.IsTrue(cloned.target != null && cloned.target != child.transform, "the reference is remapped");
            Assert.IsTrue(cloned.target.parent == clone.transform, "to the clone's own child");
            Assert.IsTrue(cloned.target.GetComponent<SceneProbe>().target == outside.transform, "references outside stay");
            Assert.AreEqual(42, probe.value, "the source is unchanged");
            Assert.IsTrue(probe.target == child.transform);
        }
    }
}
