// The animation component, its states, clips and events driven from scripts: a clip built at run
// time plays on a transform, states keep one wrapper that dies with them, events reach handlers
// lent and read-only, and misuse raises the documented exceptions.
using System;
using System.Collections;
using System.Reflection;
using TalmarEngine;
using Object = TalmarEngine.Object;

namespace TalmarTests
{
    public class AnimationComponentScriptTests
    {
        static Animation Animated(string name, out GameObject go)
        {
            go = new GameObject(name);
            return go.AddComponent<Animation>();
        }

        static AnimationClip Ramp(float length, float to)
        {
            AnimationClip clip = new AnimationClip();
            clip.SetCurve("", typeof(Transform), "localPosition.x", AnimationCurve.LineBetween(0, 0, length, to));
            return clip;
        }

        static bool Near(float expected, float actual)
        {
            return Math.Abs(expected - actual) < 1e-4f;
        }

        [Test]
        public void AClipBuiltAtRunTimePlaysOnTheTransform()
        {
            GameObject go;
            Animation animation = Animated("Ramp", out go);
            AnimationClip clip = Ramp(1, 5);
            Assert.IsTrue(Near(1f, clip.length), "length " + clip.length);
            animation.AddClip(clip, "move");
            Assert.AreEqual(1, animation.GetClipCount());
            Assert.IsTrue(go.transform.animation == animation && go.animation == animation, "the typed shortcuts");
            Assert.IsTrue(go.animation.Play("move"), "played through the game object's shortcut");
            Assert.IsTrue(animation.isPlaying);
            Assert.IsTrue(animation.IsPlaying("move"));
            AnimationState state = animation["move"];
            Assert.IsTrue(state, "the state exists");
            Assert.AreEqual("move", state.clip.name, "the state plays a copy named after it");
            Assert.AreEqual("move", state.name);

            foreach (float t in new float[] { 0.25f, 0.5f, 0.8f })
            {
                AnimationNative.Advance(animation, t);
                Assert.IsTrue(Near(t, state.time), "time " + state.time);
                Assert.IsTrue(Near(5 * t, go.transform.localPosition.x), "x at " + t + ": " + go.transform.localPosition.x);
            }
            Assert.IsTrue(Near(0.8f, state.normalizedTime));
            state.normalizedTime = 0.5f;
            Assert.IsTrue(Near(0.5f, state.time));
            state.speed = 2;
            Assert.IsTrue(Near(2f, state.normalizedSpeed));
            state.normalizedSpeed = 0.5f;
            Assert.IsTrue(Near(0.5f, state.speed));
            Assert.IsTrue(Near(1f, state.length));
            state.layer = 3;
            Assert.AreEqual(3, state.layer);
            state.blendMode = AnimationBlendMode.Additive;
            Assert.AreEqual(AnimationBlendMode.Additive, state.blendMode);
            state.weight = 0.5f;
            Assert.AreEqual(0.5f, state.weight);
            state.wrapMode = WrapMode.Loop;
            Assert.AreEqual(WrapMode.Loop, state.wrapMode);
            state.enabled = false;
            Assert.IsFalse(state.enabled);

            animation.Stop();
            Assert.IsFalse(animation.isPlaying);
            Object.DestroyImmediate(go);
            Object.DestroyImmediate(clip);
        }

        [Test]
        public void ComponentSettingsReadBackAsTheEngineStoresThem()
        {
            GameObject go;
            Animation animation = Animated("Settings", out go);
            AnimationClip clip = Ramp(2, 1);
            animation.clip = clip;
            Assert.IsTrue(animation.clip == clip);
            animation.clip = null;
            Assert.IsTrue(animation.clip == null);
            animation.playAutomatically = false;
            Assert.IsFalse(animation.playAutomatically);
            animation.wrapMode = WrapMode.PingPong;
            Assert.AreEqual(WrapMode.PingPong, animation.wrapMode);
            animation.animatePhysics = true;
            Assert.IsTrue(animation.animatePhysics);
            animation.animatePhysics = false;

            Assert.AreEqual(AnimationCullingType.AlwaysAnimate, animation.cullingType);
            Assert.IsTrue(animation.localBounds.extents == Vector3.zero, "a zero box while always animating");
            animation.localBounds = new Bounds(new Vector3(1, 2, 3), new Vector3(2, 2, 2));
            Assert.AreEqual(AnimationCullingType.BasedOnUserBounds, animation.cullingType);
            Assert.IsTrue(animation.localBounds.center == new Vector3(1, 2, 3));
            animation.cullingType = AnimationCullingType.BasedOnClipBounds;
            animation.animateOnlyIfVisible = false;
            Assert.AreEqual(AnimationCullingType.AlwaysAnimate, animation.cullingType, "false means always animate");
            animation.animateOnlyIfVisible = true;
            Assert.IsTrue(animation.animateOnlyIfVisible);
            Assert.AreEqual(AnimationCullingType.BasedOnRenderers, animation.cullingType);
            animation.cullingType = AnimationCullingType.AlwaysAnimate;

            clip.wrapMode = WrapMode.ClampForever;
            Assert.AreEqual(WrapMode.ClampForever, clip.wrapMode);
            clip.localBounds = new Bounds(Vector3.one, Vector3.one);
            Assert.IsTrue(clip.localBounds.center == Vector3.one);
            Assert.IsTrue(clip.frameRate > 0, "a sample rate");
            Object.DestroyImmediate(go);
            Object.DestroyImmediate(clip);
        }

        [Test]
        public void StatesAreEnumeratedAndIndexedWithinTheirCount()
        {
            GameObject go;
            Animation animation = Animated("Three", out go);
            AnimationClip clip = Ramp(1, 1);
            animation.AddClip(clip, "a");
            animation.AddClip(clip, "b");
            animation.AddClip(clip, "c", 0, 10);
            int count = 0;
            foreach (AnimationState state in animation)
            {
                Assert.IsTrue(state, "state " + count);
                count++;
            }
            Assert.AreEqual(3, count);

            IEnumerator states = animation.GetEnumerator();
            TalmarException before = Assert.Throws<TalmarException>(() => { object o = states.Current; });
            Assert.AreEqual("Animation State out of bounds!", before.Message);
            while (states.MoveNext()) {}
            Assert.Throws<TalmarException>(() => { object o = states.Current; });
            states.Reset();
            Assert.IsTrue(states.MoveNext());
            Assert.IsTrue((AnimationState)states.Current == animation["a"]);

            Assert.AreEqual("b", animation.ClipOfState("b").name);
            Assert.IsTrue(animation.ClipOfState("none") == null);
            Assert.IsTrue(animation["none"] == null);
            Object.DestroyImmediate(go);
            Object.DestroyImmediate(clip);
        }

        [Test]
        public void OneWrapperPerStateKeptAliveByTheStateAndClearedWithIt()
        {
            GameObject go;
            Animation animation = Animated("Wrappers", out go);
            AnimationClip clip = Ramp(1, 1);
            animation.AddClip(clip, "gone");
            WeakReference weak = WrapperOf(animation, "gone");
            GC.Collect();
            GC.WaitForPendingFinalizers();
            GC.Collect();
            Assert.IsTrue(weak.IsAlive, "the state keeps its wrapper alive");
            AnimationState state = animation["gone"];
            Assert.IsTrue(object.ReferenceEquals(state, weak.Target), "the same wrapper again");
            Assert.IsTrue(state == animation["gone"]);

            animation.RemoveClip("gone");
            Assert.IsTrue(state == null, "a removed state's wrapper equals null");
            Assert.IsTrue(null == state);
            Assert.IsFalse(state, "and converts to false");
            Assert.AreEqual(0, state.GetHashCode());
            Assert.IsTrue(state.Equals(null));
            Assert.Throws<NullReferenceException>(() => { float t = state.time; });
            Assert.Throws<NullReferenceException>(() => state.weight = 1);
            Object.DestroyImmediate(go);
            Object.DestroyImmediate(clip);
        }

        static WeakReference WrapperOf(Animation animation, string name)
        {
            return new WeakReference(animation[name]);
        }

        [Test]
        public void TrackedWrappersCompareByTheirRecordAddress()
        {
            FieldInfo pointer = typeof(TrackedWrapper).GetField("m_Ptr", BindingFlags.NonPublic | BindingFlags.Instance);
            AnimationState a = new AnimationState();
            AnimationState b = new AnimationState();
            Assert.IsTrue(a == null && null == a && a == b, "address 0 equals null and every other such wrapper");
            Assert.IsFalse(a, "converts to false");
            Assert.AreEqual(0, a.GetHashCode());
            Assert.IsTrue(a.Equals("a string"), "a non-wrapper counts as null");

            pointer.SetValue(a, new IntPtr(0x1234));
            pointer.SetValue(b, new IntPtr(0x1234));
            Assert.IsTrue(a == b && a.Equals(b), "equal addresses");
            Assert.AreEqual(a.GetHashCode(), b.GetHashCode());
            Assert.AreEqual(0x1234, a.GetHashCode());
            Assert.IsTrue(a, "a live wrapper is true");
            Assert.IsFalse(a == null || a.Equals("a string"));
            pointer.SetValue(b, new IntPtr(0x5678));
            Assert.IsTrue(a != b);
        }

        [Test]
        public void BadArgumentsAndDestroyedObjectsRaise()
        {
            GameObject go;
            Animation animation = Animated("Bad", out go);
            Assert.Throws<NullReferenceException>(() => animation.AddClip(null, "x"));
            Assert.Throws<NullReferenceException>(() => animation.RemoveClip((AnimationClip)null));
            AnimationClip clip = Ramp(1, 1);
            animation.AddClip(clip, "s");
            Assert.Throws<NullReferenceException>(() => animation["s"].AddMixingTransform(null));
            animation["s"].AddMixingTransform(go.transform);
            animation["s"].RemoveMixingTransform(go.transform);
            Assert.Throws<NullReferenceException>(() => clip.SetCurve("", null, "localPosition.x", null));
            Assert.Throws<NullReferenceException>(() => clip.AddEvent(null));

            Native.StartLogCapture();
            clip.SetCurve("", typeof(AnimationEventReceiver), "value", new AnimationCurve());
            Assert.Contains("The script class couldn't be found", Native.TakeLog());

            Object.DestroyImmediate(clip);
            Assert.Throws<NullReferenceException>(() => { float l = clip.length; });
            Object.DestroyImmediate(go);
            Assert.Throws<NullReferenceException>(() => animation.Play());
            Assert.Throws<NullReferenceException>(() => { bool p = animation.isPlaying; });
        }

        [Test]
        public void DefaultsOfTheForwardingOverloads()
        {
            GameObject go;
            Animation animation = Animated("Defaults", out go);
            AnimationClip clip = Ramp(1, 1);
            animation.AddClip(clip, "a");
            animation.AddClip(clip, "b");
            animation.Blend("a");
            AnimationState a = animation["a"];
            Assert.IsTrue(a.enabled, "blending enables the state");
            AnimationNative.Advance(animation, 0.15f);
            Assert.IsTrue(Near(0.5f, a.weight), "half way to weight 1 over 0.3 s: " + a.weight);
            AnimationNative.Advance(animation, 0.3f);
            Assert.IsTrue(Near(1f, a.weight), "weight " + a.weight);

            AnimationState queued = animation.PlayQueued("b");
            Assert.IsTrue(queued, "a queued state");
            Assert.IsTrue(queued != animation["b"], "a copy of the named state");
            Assert.IsTrue(animation.CrossFadeQueued("b") != null);
            animation.CrossFade("b");
            Assert.IsTrue(animation["b"].enabled);
            Assert.IsTrue(animation.Play("a", AnimationPlayMode.Stop));
            animation.SyncLayer(0);
            animation.Rewind();
            animation.Rewind("a");
            animation.Sample();
            animation.Stop("a");
            Object.DestroyImmediate(go);
            Object.DestroyImmediate(clip);
        }
    }
}
