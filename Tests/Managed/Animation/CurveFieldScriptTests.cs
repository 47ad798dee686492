// Script fields of type AnimationCurve go through the engine's curve form: a copy of a behaviour
// gets curves of its own with the same keys and modes, and a null field gets a new empty curve.
using TalmarEngine;
using Object = TalmarEngine.Object;

namespace TalmarTests
{
    public class CurveFieldScriptTests
    {
        [Test]
        public void CurveFieldsAreCopiedAndNullFieldsFilled()
        {
            CurveFieldHolder holder = Native.AddScriptToNewGameObject<CurveFieldHolder>();
            holder.ramp = AnimationCurve.LineBetween(0, 0, 2, 4);
            holder.ramp.postWrapMode = WrapMode.PingPong;
            holder.unset = null;
            holder.after = 7;

            GameObject copy = (GameObject)Object.Instantiate(holder.gameObject);
            CurveFieldHolder cloned = copy.GetComponent<CurveFieldHolder>();
            Assert.IsTrue(cloned.ramp != null && !object.ReferenceEquals(cloned.ramp, holder.ramp), "a curve of its own");
            Assert.AreEqual(2, cloned.ramp.length);
            Assert.AreEqual(2f, cloned.ramp.Evaluate(1));
            Assert.AreEqual(WrapMode.PingPong, cloned.ramp.postWrapMode);
            Assert.AreEqual(WrapMode.ClampForever, cloned.ramp.preWrapMode);
            Assert.AreEqual(7f, cloned.after, "the fields after the curves keep their place");
            Assert.IsTrue(cloned.unset != null && cloned.unset.length == 0, "a null field gets an empty curve");
            Assert.IsTrue(holder.unset != null, "on the source too, which the copy's write went through");
            Assert.IsNull(cloned.Hidden(), "a private field takes no part");

            // The copy's curve is separate: changing it leaves the source alone.
            cloned.ramp.AddKey(1, 10);
            Assert.AreEqual(2, holder.ramp.length);
            Object.DestroyImmediate(copy);
            Object.DestroyImmediate(holder.gameObject);
        }
    }
}
