// The particle, line and trail script API: the clamps of the emitter's settings, bursts up to the
// particle limit, the particle arrays both ways, the animator's colour keys and autodestruct switch,
// the particle renderer's UV animation and render mode, the line's points and colours, and what a
// missing object raises.
using System;
using TalmarEngine;
using Object = TalmarEngine.Object;

namespace TalmarTests
{
    public class ParticleApiTests
    {
        const int kMaxParticles = 16250;

        static GameObject NewSystem(string name)
        {
            GraphicsNative.SetUp();
            GameObject go = new GameObject(name);
            go.AddComponent("EllipsoidParticleEmitter");
            go.AddComponent("ParticleAnimator");
            go.AddComponent("ParticleRenderer");
            return go;
        }

        static Particle[] LiveParticles(int count)
        {
            Particle[] particles = new Particle[count];
            for (int i = 0; i < count; i++)
            {
                particles[i].energy = 5.0f;
                particles[i].startEnergy = 5.0f;
                particles[i].size = 1.0f;
            }
            return particles;
        }

        [Test]
        public void EmitterSettingsClampNegativeRatesAndKeepTheRest()
        {
            ParticleEmitter emitter = NewSystem("Settings").particleEmitter;
            Assert.IsTrue(emitter != null, "the shortcut finds the emitter as its own class");
            var cases = new[] {
                new { name = "minSize", set = (Action<float>)(v => emitter.minSize = v), get = (Func<float>)(() => emitter.minSize), clamps = true },
                new { name = "maxSize", set = (Action<float>)(v => emitter.maxSize = v), get = (Func<float>)(() => emitter.maxSize), clamps = true },
                new { name = "minEnergy", set = (Action<float>)(v => emitter.minEnergy = v), get = (Func<float>)(() => emitter.minEnergy), clamps = true },
                new { name = "maxEnergy", set = (Action<float>)(v => emitter.maxEnergy = v), get = (Func<float>)(() => emitter.maxEnergy), clamps = true },
                new { name = "minEmission", set = (Action<float>)(v => emitter.minEmission = v), get = (Func<float>)(() => emitter.minEmission), clamps = true },
                new { name = "maxEmission", set = (Action<float>)(v => emitter.maxEmission = v), get = (Func<float>)(() => emitter.maxEmission), clamps = true },
                new { name = "rndAngularVelocity", set = (Action<float>)(v => emitter.rndAngularVelocity = v), get = (Func<float>)(() => emitter.rndAngularVelocity), clamps = true },
                new { name = "angularVelocity", set = (Action<float>)(v => emitter.angularVelocity = v), get = (Func<float>)(() => emitter.angularVelocity), clamps = false },
                new { name = "emitterVelocityScale", set = (Action<float>)(v => emitter.emitterVelocityScale = v), get = (Func<float>)(() => emitter.emitterVelocityScale), clamps = false },
            };
            foreach (var c in cases)
            {
                c.set(90.0f);
                Assert.AreEqual(90.0f, c.get(), c.name + " 90");
                c.set(-5.0f);
                Assert.AreEqual(c.clamps ? 0.0f : -5.0f, c.get(), c.name + " -5");
            }

            emitter.rndVelocity = new Vector3(1, 2, 3);
            Assert.IsTrue(emitter.rndVelocity == new Vector3(1, 2, 3), "vector settings cross by pointer");
            Assert.IsTrue(emitter.worldVelocity == Vector3.zero && emitter.localVelocity == Vector3.zero, "only that one");
            // Bools cross as the runtime's one-byte type: false after true reads false.
            foreach (bool value in new[] { true, false })
            {
                emitter.emit = value;
                emitter.useWorldSpace = value;
                emitter.rndRotation = value;
                emitter.enabled = value;
                Assert.IsTrue(emitter.emit == value && emitter.useWorldSpace == value && emitter.rndRotation == value
                              && emitter.enabled == value, "bools " + value);
            }
        }

        [Test]
        public void BurstsStopAtTheParticleLimitAndNegativeCountsEmitNothing()
        {
            ParticleEmitter emitter = NewSystem("Bursts").particleEmitter;
            emitter.emit = false;
            emitter.particles = LiveParticles(kMaxParticles - 5);
            Assert.AreEqual(kMaxParticles - 5, emitter.particleCount);
            emitter.Emit(10);
            Assert.AreEqual(kMaxParticles, emitter.particleCount, "only 5 fit");
            emitter.Emit(10);
            Assert.AreEqual(kMaxParticles, emitter.particleCount, "a full system takes no more");

            emitter.ClearParticles();
            Assert.AreEqual(0, emitter.particleCount);
            emitter.Emit(-3);
            emitter.Emit(int.MinValue);
            Assert.AreEqual(0, emitter.particleCount, "negative counts emit nothing");

            emitter.minEmission = 2.0f;
            emitter.maxEmission = 3.0f;
            emitter.Emit();
            Assert.AreEqual(2, emitter.particleCount, "the range's value truncated toward zero");
        }

        [Test]
        public void ParticleArraysCrossBothWaysInScriptUnits()
        {
            ParticleEmitter emitter = NewSystem("Arrays").particleEmitter;
            emitter.emit = false;
            Particle[] none = emitter.particles;
            Assert.IsTrue(none != null && none.Length == 0, "no particles: an empty array");

            emitter.Emit(new Vector3(1, 2, 3), new Vector3(0, 1, 0), 0.5f, 4.0f, new Color(1, 0, 0, 1), 45.0f, 90.0f);
            emitter.Emit(new Vector3(4, 5, 6), Vector3.zero, 2.0f, 3.0f, new Color(0, 0, 1, 2));
            Particle[] read = emitter.particles;
            Assert.AreEqual(2, read.Length);
            Assert.IsTrue(read[0].position == new Vector3(1, 2, 3) && read[0].velocity == new Vector3(0, 1, 0), "where and how fast");
            Assert.AreEqual(0.5f, read[0].size);
            Assert.AreEqual(4.0f, read[0].energy);
            Assert.AreEqual(4.0f, read[0].startEnergy);
            Assert.IsTrue(Math.Abs(read[0].rotation - 45.0f) < 1e-3f && Math.Abs(read[0].angularVelocity - 90.0f) < 1e-3f,
                          "degrees in, degrees out: " + read[0].rotation + ", " + read[0].angularVelocity);
            Assert.IsTrue(read[0].color == new Color(1, 0, 0, 1), "colour");
            Assert.IsTrue(read[1].rotation == 0.0f && read[1].angularVelocity == 0.0f, "the short form does not turn");
            Assert.IsTrue(read[1].color == new Color(0, 0, 1, 1), "channels above 1 clamp as bytes");

            read[1].size = 7.0f;
            read[1].energy = 0.0f;
            read[0].position = new Vector3(9, 9, 9);
            emitter.particles = read;
            Particle[] back = emitter.particles;
            Assert.AreEqual(1, back.Length, "a particle without energy is dropped");
            Assert.IsTrue(back[0].position == new Vector3(9, 9, 9), "the edited particle stays");

            emitter.particles = new Particle[0];
            Assert.AreEqual(0, emitter.particleCount, "an empty array removes every particle");
            emitter.particles = LiveParticles(3);
            emitter.particles = null;
            Assert.AreEqual(0, emitter.particleCount, "null counts as empty");
        }

        [Test]
        public void ColorKeysNeedExactlyFiveAndTheOldKeysStay()
        {
            ParticleAnimator animator = NewSystem("Keys").GetComponent<ParticleAnimator>();
            Color[] keys = { Color.red, Color.green, Color.blue, Color.white, Color.black };
            animator.colorAnimation = keys;
            Color[] read = animator.colorAnimation;
            Assert.AreEqual(5, read.Length);
            for (int i = 0; i < 5; i++)
                Assert.IsTrue(read[i] == keys[i], "key " + i);

            foreach (int length in new[] { 0, 4, 6 })
            {
                TalmarException e = Assert.Throws<TalmarException>(() => animator.colorAnimation = new Color[length]);
                Assert.AreEqual(" Array needs to contain exactly 5 Colors for colorAnimation.", e.Message, length + " colours");
            }
            NullReferenceException n = Assert.Throws<NullReferenceException>(() => animator.colorAnimation = null);
            Assert.AreEqual("", n.Message, "null raises with an empty message");
            Color[] kept = animator.colorAnimation;
            for (int i = 0; i < 5; i++)
                Assert.IsTrue(kept[i] == keys[i], "kept key " + i);

            animator.force = new Vector3(0, -9, 0);
            animator.sizeGrow = -0.5f;
            animator.doesAnimateColor = false;
            Assert.IsTrue(animator.force == new Vector3(0, -9, 0) && animator.sizeGrow == -0.5f && !animator.doesAnimateColor,
                          "other settings are stored as given");
        }

        [Test]
        public void AutodestructSetTrueArmsTheAnimatorAgainAfterTheEffectWasSeen()
        {
            GameObject go = NewSystem("Autodestruct");
            ParticleAnimator animator = go.GetComponent<ParticleAnimator>();
            ParticleEmitter emitter = go.particleEmitter;
            emitter.emit = false;
            animator.autodestruct = true;
            Assert.AreEqual(1, ParticleNative.AutodestructState(animator), "armed");
            emitter.particles = LiveParticles(4);
            emitter.Simulate(0.01f);
            Assert.AreEqual(2, ParticleNative.AutodestructState(animator), "a step with particles marks it seen");
            Assert.IsTrue(animator.autodestruct, "state 2 reads true");
            animator.autodestruct = true;
            Assert.AreEqual(1, ParticleNative.AutodestructState(animator), "true writes 1");
            animator.autodestruct = false;
            Assert.AreEqual(0, ParticleNative.AutodestructState(animator));
            Assert.IsFalse(animator.autodestruct);

            TrailRenderer trail = (TrailRenderer)new GameObject("Trail").AddComponent("TrailRenderer");
            trail.autodestruct = true;
            trail.time = 2.5f;
            trail.startWidth = 0.75f;
            trail.endWidth = -1.0f;
            Assert.IsTrue(trail.autodestruct && trail.time == 2.5f && trail.startWidth == 0.75f && trail.endWidth == -1.0f,
                          "the trail stores what it is given");
        }

        [Test]
        public void RendererTileCountsClampToOneAndRenderModesAreStoredAsGiven()
        {
            ParticleRenderer renderer = NewSystem("UV").GetComponent<ParticleRenderer>();
            Assert.AreEqual(1, renderer.uvAnimationXTile);
            Rect[] frames = { new Rect(0, 0, 0.5f, 0.5f), new Rect(0.5f, 0.5f, 0.5f, 0.5f) };
            renderer.uvTiles = frames;
            renderer.uvAnimationXTile = 0;
            Assert.AreEqual(1, renderer.uvAnimationXTile, "0 stores 1");
            Rect[] kept = renderer.uvTiles;
            Assert.IsTrue(kept.Length == 2 && kept[1] == frames[1], "an unchanged count keeps the frame table");
            renderer.uvAnimationXTile = 2;
            renderer.uvAnimationYTile = -4;
            Assert.AreEqual(2, renderer.uvAnimationXTileAlias, "the second name reads the same value");
            Assert.AreEqual(1, renderer.uvAnimationYTile);
            Assert.AreEqual(2, renderer.uvTiles.Length, "a 2 x 1 grid");
            renderer.uvAnimationCycles = -3.0f;
            Assert.AreEqual(0.0f, renderer.uvAnimationCycles, "negative cycles store 0");

            Assert.Throws<NullReferenceException>(() => renderer.uvTiles = null);
            Assert.AreEqual(2, renderer.uvTiles.Length, "null changes nothing");
            renderer.uvTiles = new Rect[0];
            Assert.AreEqual(0, renderer.uvTiles.Length, "an empty table");

            renderer.particleRenderMode = 7;
            Assert.AreEqual(7, renderer.particleRenderMode, "no range check");
            renderer.maxParticleSizeAlias = 3.0f;
            renderer.lengthScale = -2.0f;
            Assert.IsTrue(renderer.maxParticleSize == 3.0f && renderer.lengthScale == -2.0f, "stored unchanged");

            renderer.widthCurve = new AnimationCurve();
            Assert.IsNull(renderer.widthCurve, "no curves are kept");
            Assert.IsNull(renderer.heightCurve);
            Assert.IsNull(renderer.rotationCurve);
        }

        [Test]
        public void LinePointsColoursAndBadCountsAreHarmless()
        {
            GraphicsNative.SetUp();
            LineRenderer line = (LineRenderer)new GameObject("Line").AddComponent("LineRenderer");
            line.SetVertexCount(3);
            Assert.AreEqual(3, ParticleNative.LineVertexCount(line));
            line.SetVertexCount(-1);
            Assert.AreEqual(0, ParticleNative.LineVertexCount(line), "a negative count leaves no points");
            line.SetVertexCount(2);
            line.SetPosition(1, new Vector3(1, 2, 3));
            Native.StartLogCapture();
            line.SetPosition(2, Vector3.one);
            line.SetPosition(-1, Vector3.one);
            string log = Native.TakeLog();
            Assert.Contains("LineRenderer.SetPosition index out of bounds!", log);
            Assert.AreEqual(2, ParticleNative.LineVertexCount(line), "the points stay");

            line.SetColors(new Color(2, -1, 0.5f, 1), new Color(0, 0.1f, 0, 0));
            Assert.AreEqual(unchecked((int)0xFF8000FF), ParticleNative.LineColor(line, false), "clamped, x 255, + 0.5");
            Assert.AreEqual(0x1A00, ParticleNative.LineColor(line, true), "0.1 x 255 + 0.5 truncates to 26");
            line.useWorldSpace = false;
            Assert.IsFalse(line.useWorldSpace);
            line.SetWidth(0.5f, 0.25f);
        }

        [Test]
        public void ADestroyedComponentRaisesBeforeAnythingChanges()
        {
            GameObject go = NewSystem("Gone");
            ParticleEmitter emitter = go.particleEmitter;
            ParticleAnimator animator = go.GetComponent<ParticleAnimator>();
            ParticleRenderer renderer = go.GetComponent<ParticleRenderer>();
            Object.DestroyImmediate(go);
            Assert.Throws<NullReferenceException>(() => emitter.minSize = 1.0f);
            Assert.Throws<NullReferenceException>(() => { Particle[] p = emitter.particles; });
            Assert.Throws<NullReferenceException>(() => emitter.particles = null);
            Assert.Throws<NullReferenceException>(() => emitter.Emit(3));
            Assert.Throws<NullReferenceException>(() => { Color[] c = animator.colorAnimation; });
            // The array is checked first: a wrong length raises its own exception even without an object.
            Assert.Throws<TalmarException>(() => animator.colorAnimation = new Color[2]);
            Assert.Throws<NullReferenceException>(() => animator.colorAnimation = new Color[5]);
            Assert.Throws<NullReferenceException>(() => renderer.particleRenderMode = 1);
            Assert.IsNull(renderer.widthCurve, "the curve calls look at no object");
        }
    }
}
