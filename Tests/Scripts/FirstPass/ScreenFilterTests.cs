// The first-pass screen filters on the headless device: what each draws (pixels read back), the
// warp on a flipped image, materials made again after a disable, the support checks that switch a
// filter off (and the plain image it still hands on), and the counts and clamps of the larger
// filters' passes.
using System;
using TalmarEngine;
using Object = TalmarEngine.Object;
using F = TalmarTests.ScreenFilterFixture;

namespace TalmarTests
{
    public class ScreenFilterTests
    {
        static readonly Color Red = new Color(1f, 0f, 0f, 1f);
        static readonly Color Blue = new Color(0f, 0f, 1f, 1f);

        static T NewFilter<T>() where T : MonoBehaviour
        {
            F.SetUp();
            return Native.AddScriptToNewGameObject<T>();
        }


        static GlowFilter WithShaders(GlowFilter glow)
        {
            glow.downsampleShader = F.Load("GlowDownsample");
            glow.blurShader = F.Load("GlowBlur");
            glow.compositeShader = F.Load("GlowComposite");
            return glow;
        }

        static AdaptiveContrastFilter WithShaders(AdaptiveContrastFilter contrast)
        {
            contrast.luminanceShader = F.Load("Luminance");
            contrast.reduceShader = F.Load("LuminanceReduce");
            contrast.adaptShader = F.Load("Adapt");
            contrast.applyShader = F.Load("AdaptApply");
            return contrast;
        }

        // Every filter set up with all it needs, on one camera.
        static MonoBehaviour[] EveryFilter(Camera camera)
        {
            TextureParamFilter ramp = Native.AddScriptTo<TextureParamFilter>(camera);
            ramp.shader = F.Load("ColorRamp");
            ramp.texture = F.Solid(4, 1, Blue);
            FloatParamFilter grey = Native.AddScriptTo<FloatParamFilter>(camera);
            grey.shader = F.Load("Desaturate");
            TextureFloatParamFilter blend = Native.AddScriptTo<TextureFloatParamFilter>(camera);
            blend.shader = F.Load("RampBlend");
            blend.texture = ramp.texture;
            PlainScreenFilter sepia = Native.AddScriptTo<PlainScreenFilter>(camera);
            sepia.shader = F.Load("Sepia");
            WarpFilterA twirl = Native.AddScriptTo<WarpFilterA>(camera);
            twirl.shader = F.Load("Twirl");
            WarpFilterB vortex = Native.AddScriptTo<WarpFilterB>(camera);
            vortex.shader = F.Load("Vortex");
            BlurFilter blur = Native.AddScriptTo<BlurFilter>(camera);
            GlowFilter glow = WithShaders(Native.AddScriptTo<GlowFilter>(camera));
            AdaptiveContrastFilter contrast = WithShaders(Native.AddScriptTo<AdaptiveContrastFilter>(camera));
            AccumulationBlurFilter trails = Native.AddScriptTo<AccumulationBlurFilter>(camera);
            trails.shader = F.Load("Accumulate");
            trails.extraSoften = true;
            FilmGrainFilter grain = Native.AddScriptTo<FilmGrainFilter>(camera);
            grain.basicShader = F.Load("FilmGrain");
            grain.colorShader = F.Load("FilmGrainColor");
            grain.grainTexture = F.Solid(4, 4, Color.grey);
            grain.scratchTexture = grain.grainTexture;
            grain.monochrome = false;
            AmbientOcclusionFilter occlusion = Native.AddScriptTo<AmbientOcclusionFilter>(camera);
            occlusion.occlusionShader = F.Load("AmbientOcclusion");
            occlusion.CheckSupport();
            return new MonoBehaviour[] { ramp, grey, blend, sepia, twirl, vortex, blur, glow, contrast, trails, grain, occlusion };
        }

        [Test]
        public void ParameterFiltersDrawThroughTheirShaders()
        {
            FloatParamFilter grey = NewFilter<FloatParamFilter>();
            grey.shader = F.Load("Desaturate");
            grey.amount = 1f;
            TextureParamFilter ramp = NewFilter<TextureParamFilter>();
            ramp.shader = F.Load("ColorRamp");
            ramp.texture = F.Solid(2, 2, new Color(0f, 1f, 0f, 1f));
            TextureFloatParamFilter blend = NewFilter<TextureFloatParamFilter>();
            blend.shader = F.Load("RampBlend");
            blend.texture = F.Solid(2, 2, Blue);
            blend.amount = 0.5f;
            PlainScreenFilter sepia = NewFilter<PlainScreenFilter>();
            sepia.shader = F.Load("Sepia");

            RenderTexture source = F.Filled(8, 8, Red);
            RenderTexture target = new RenderTexture(8, 8, 0);
            grey.OnRenderImage(source, target);
            F.AreClose(new Color(0.299f, 0.299f, 0.299f), F.Pixel(target, 4, 4), "red taken fully grey");
            ramp.OnRenderImage(source, target);
            F.AreClose(new Color(0f, 1f, 0f), F.Pixel(target, 4, 4), "every luminance the ramp's one colour");
            blend.OnRenderImage(source, target);
            F.AreClose(new Color(0.5f, 0f, 0.5f), F.Pixel(target, 4, 4), "half way to the ramp");
            sepia.OnRenderImage(source, target);
            F.AreClose(new Color(0.299f * 1.07f + 0.02f, 0.299f * 0.74f + 0.01f, 0.299f * 0.43f), F.Pixel(target, 4, 4), "sepia");

            Assert.AreEqual((HideFlags)13, grey.filterMaterial.hideFlags, "the material is hidden and never saved");
            Assert.IsTrue(ramp.filterMaterial.GetTexture(ScreenFilterProperties.FilterTexture) == ramp.texture);
            F.Release(source, target, grey.gameObject, ramp.gameObject, blend.gameObject, sepia.gameObject);
        }

        [Test]
        public void EachWarpFilterStartsWithItsOwnRadiusAndTheSharedAngleAndCentre()
        {
            WarpFilterBase[] warps = { NewFilter<WarpFilterA>(), NewFilter<WarpFilterB>() };
            float[] radii = { 0.3f, 0.4f };
            for (int i = 0; i < warps.Length; i++)
            {
                string name = warps[i].GetType().Name;
                Assert.AreEqual(new Vector2(radii[i], radii[i]), warps[i].radius, name + " radius");
                Assert.AreEqual(50f, warps[i].angle, name + " angle");
                Assert.AreEqual(new Vector2(0.5f, 0.5f), warps[i].center, name + " centre");
                F.Release(warps[i].gameObject);
            }
        }

        [Test]
        public void AFlippedSourceMirrorsTheWarpCentreAndTurnsTheOtherWay()
        {
            WarpFilterA warp = NewFilter<WarpFilterA>();
            warp.shader = F.Load("Twirl");
            warp.center = new Vector2(0.3f, 0.2f);
            warp.angle = 50f;
            RenderTexture target = new RenderTexture(8, 8, 0);
            bool[] flips = { false, true };
            foreach (bool flipped in flips)
            {
                RenderTexture source = F.Filled(8, 8, Red);
                if (flipped)
                    GraphicsNative.FlipTexelHeight(source);
                warp.OnRenderImage(source, target);
                Material material = warp.filterMaterial;
                Vector4 centre = material.GetVector(ScreenFilterProperties.WarpCenterRadius);
                F.AreClose(flipped ? 0.8f : 0.2f, centre.y, "centre y, flipped " + flipped);
                F.AreClose(0.3f, centre.x, "centre x");
                F.AreClose(0.3f, centre.z, "radius");
                F.AreClose((flipped ? -50f : 50f) * 0.0174532924f, material.GetFloat(ScreenFilterProperties.WarpAngle), "angle in radians");
                Matrix4x4 rotation = material.GetMatrix(ScreenFilterProperties.WarpRotation);
                F.AreClose((float)Math.Sin((flipped ? -50.0 : 50.0) * Math.PI / 180.0), rotation.m10, "the rotation turns the same way");
                F.Release(source);
            }
            Assert.AreEqual(new Vector2(0.3f, 0.2f), warp.center, "the filter's own centre stays as set");
            F.Release(target, warp.gameObject);
        }

        [Test]
        public void DisablingDestroysTheMaterialsAndTheNextImageMakesNewOnes()
        {
            PlainScreenFilter plain = NewFilter<PlainScreenFilter>();
            plain.shader = F.Load("Sepia");
            GlowFilter glow = WithShaders(NewFilter<GlowFilter>());
            AdaptiveContrastFilter contrast = WithShaders(NewFilter<AdaptiveContrastFilter>());
            RenderTexture source = F.Filled(16, 16, Red);
            RenderTexture target = new RenderTexture(16, 16, 0);

            plain.OnRenderImage(source, target);
            glow.OnRenderImage(source, target);
            contrast.OnRenderImage(source, target);
            Material first = plain.filterMaterial;
            Material firstGlow = glow.blurMaterial;
            RenderTexture firstAdapt = contrast.adaptTextures[0];
            Assert.IsTrue(first != null && firstGlow != null && firstAdapt != null, "made on the first image");

            Native.SetEnabled(plain, false);
            Native.SetEnabled(glow, false);
            Native.SetEnabled(contrast, false);
            Assert.IsTrue(first == null && plain.filterMaterial == null, "the filter material is destroyed");
            Assert.IsTrue(firstGlow == null && glow.compositeMaterial == null && glow.downsampleMaterial == null, "the glow's three");
            Assert.IsTrue(firstAdapt == null && contrast.adaptTextures[1] == null && contrast.applyMaterial == null, "adaptation textures and materials");

            Native.SetEnabled(plain, true);
            Native.SetEnabled(glow, true);
            Native.SetEnabled(contrast, true);
            Assert.IsTrue(contrast.adaptTextures[0] != null && contrast.adaptTextures[1] != null, "made again on enable");
            plain.OnRenderImage(source, target);
            glow.OnRenderImage(source, target);
            Assert.IsTrue(plain.filterMaterial != null && glow.blurMaterial != null, "made again on the next image");
            F.Release(source, target, plain.gameObject, glow.gameObject, contrast.gameObject);
        }

        // Each filter without what it needs: off after its start, without an exception, and a
        // missing shader of the grain or the glow (any of its three) logged once.
        [Test]
        public void MissingOrUnsupportedShadersSwitchTheFiltersOff()
        {
            F.SetUp();
            Shader unsupported = F.Unsupported();
            Assert.IsFalse(unsupported.isSupported, "the stand-in cannot run here");

            PlainScreenFilter noShader = NewFilter<PlainScreenFilter>();
            WarpFilterB unsupportedWarp = NewFilter<WarpFilterB>();
            unsupportedWarp.shader = unsupported;
            BlurFilter blur = NewFilter<BlurFilter>();
            GlowFilter glowWithoutBlur = NewFilter<GlowFilter>();
            glowWithoutBlur.downsampleShader = F.Load("GlowDownsample");
            glowWithoutBlur.compositeShader = F.Load("GlowComposite");
            GlowFilter glowWithoutComposite = NewFilter<GlowFilter>();
            glowWithoutComposite.downsampleShader = F.Load("GlowDownsample");
            glowWithoutComposite.blurShader = F.Load("GlowBlur");
            AdaptiveContrastFilter contrast = NewFilter<AdaptiveContrastFilter>();
            contrast.luminanceShader = F.Load("Luminance");
            contrast.reduceShader = F.Load("LuminanceReduce");
            contrast.adaptShader = F.Load("Adapt");
            AccumulationBlurFilter trails = NewFilter<AccumulationBlurFilter>();
            FilmGrainFilter grain = NewFilter<FilmGrainFilter>();
            grain.basicShader = F.Load("FilmGrain");
            FilmGrainFilter colourless = NewFilter<FilmGrainFilter>();
            colourless.basicShader = F.Load("FilmGrain");
            colourless.colorShader = unsupported;
            colourless.monochrome = false;
            AmbientOcclusionFilter occlusion = NewFilter<AmbientOcclusionFilter>();
            AmbientOcclusionFilter fourPasses = NewFilter<AmbientOcclusionFilter>();
            fourPasses.occlusionShader = F.Load("Sepia");

            Behaviour[] off = { noShader, unsupportedWarp, glowWithoutBlur, glowWithoutComposite, contrast, trails, grain, occlusion, fourPasses };
            Native.StartLogCapture();
            Native.RunFrame();
            string log = Native.TakeLog();

            foreach (Behaviour filter in off)
                Assert.IsFalse(filter.enabled, filter.GetType().Name + " switched off");
            Assert.IsTrue(blur.enabled, "the blur carries its own shader");
            Assert.IsTrue(colourless.enabled && colourless.colorUnsupported, "the grain stays on without colour");
            Assert.IsFalse(occlusion.supported || fourPasses.supported, "occlusion needs its five passes");
            Assert.IsFalse(log.Contains("Exception"), log);
            string line = ScreenFilterProperties.MissingShaderMessage + "\n";
            Assert.AreEqual(3, log.Split(new[] { line }, StringSplitOptions.None).Length - 1, "two glows and a grain logged: " + log);

            // Without colour support the basic material is used whatever the monochrome setting.
            Assert.IsTrue(colourless.GetMaterial() == colourless.basicMaterial && colourless.colorMaterial == null);
            foreach (Behaviour filter in off)
                Object.DestroyImmediate(filter.gameObject);
            F.Release(blur.gameObject, colourless.gameObject);
        }

        // A filter that cannot draw an image switches off there and hands the plain image on.
        [Test]
        public void AFilterSwitchingOffMidFrameStillFillsTheDestination()
        {
            FloatParamFilter lostShader = NewFilter<FloatParamFilter>();
            GlowFilter glow = NewFilter<GlowFilter>();
            AdaptiveContrastFilter contrast = NewFilter<AdaptiveContrastFilter>();
            FilmGrainFilter grain = NewFilter<FilmGrainFilter>();
            grain.basicShader = F.Load("FilmGrain");
            grain.colorShader = F.Load("FilmGrainColor");
            AmbientOcclusionFilter occlusion = NewFilter<AmbientOcclusionFilter>();
            AccumulationBlurFilter trails = NewFilter<AccumulationBlurFilter>();
            RenderTexture source = F.Filled(8, 8, Red);
            RenderTexture blue = F.Filled(8, 8, Blue);
            RenderTexture target = new RenderTexture(8, 8, 0);

            Action<RenderTexture, RenderTexture>[] draws = {
                lostShader.OnRenderImage, glow.OnRenderImage, contrast.OnRenderImage, grain.OnRenderImage,
                occlusion.OnRenderImage, trails.OnRenderImage };
            Behaviour[] filters = { lostShader, glow, contrast, grain, occlusion, trails };
            for (int i = 0; i < draws.Length; i++)
            {
                Graphics.Blit(blue, target);
                draws[i](source, target);
                string name = filters[i].GetType().Name;
                Assert.IsFalse(filters[i].enabled, name + " switched off");
                F.AreClose(Red, F.Pixel(target, 3, 3), name + " copied the image");
            }
            F.Release(source, blue, target, lostShader.gameObject, glow.gameObject, contrast.gameObject, grain.gameObject,
                      occlusion.gameObject, trails.gameObject);
        }

        [Test]
        public void BlurPassesRunBetweenTheDownSampleAndTheStretch()
        {
            BlurFilter blur = NewFilter<BlurFilter>();
            RenderTexture source = F.Filled(32, 32, Red);
            RenderTexture target = new RenderTexture(32, 32, 0);
            int[,] cases = { { 0, 2 }, { 1, 3 }, { 3, 5 }, { -4, 2 } };
            for (int i = 0; i < cases.GetLength(0); i++)
            {
                blur.passes = cases[i, 0];
                Assert.AreEqual(cases[i, 1], F.DrawsOf(() => blur.OnRenderImage(source, target)), "passes " + cases[i, 0]);
                F.AreClose(Red, F.Pixel(target, 16, 16), "an even colour stays, passes " + cases[i, 0]);
            }
            Assert.AreEqual((HideFlags)13, BlurFilter.GetMaterial().shader.hideFlags, "its shader is hidden too");
            F.Release(source, target, blur.gameObject);
        }

        [Test]
        public void GlowBlurAlphaFollowsTheIntensityAndSettingsStayClamped()
        {
            GlowFilter glow = WithShaders(NewFilter<GlowFilter>());
            RenderTexture source = F.Filled(16, 16, new Color(0.2f, 0.2f, 0.2f, 1f));
            RenderTexture target = new RenderTexture(16, 16, 0);
            // intensity, stored intensity, blur alpha, composite alpha
            float[,] cases = { { 0.5f, 0.5f, 0.25f, 0.5f }, { 1f, 1f, 0.25f, 1f }, { 3f, 3f, 0.75f, 1f }, { 5f, 5f, 1.25f, 1f },
                               { 8f, 8f, 1.25f, 1f }, { -2f, 0f, 0.25f, 0f }, { 40f, 10f, 1.25f, 1f }, { float.NaN, 0f, 0.25f, 0f } };
            for (int i = 0; i < cases.GetLength(0); i++)
            {
                glow.intensity = cases[i, 0];
                glow.OnRenderImage(source, target);
                string what = "intensity " + cases[i, 0];
                F.AreClose(cases[i, 1], glow.intensity, what + " stored");
                F.AreClose(cases[i, 2], glow.blurMaterial.color.a, what + " blur alpha");
                F.AreClose(cases[i, 3], glow.compositeMaterial.color.a, what + " composite alpha");
            }
            glow.tint = new Color(1f, 0.5f, 0.25f, 0.8f);
            glow.blurPasses = -3;
            glow.spread = float.NaN;
            glow.OnRenderImage(source, target);
            Assert.AreEqual(0, glow.blurPasses);
            F.AreClose(0.5f, glow.spread, "spread");
            F.AreClose(0.2f, glow.downsampleMaterial.color.a, "tint alpha / 4");
            glow.blurPasses = 99;
            glow.spread = 3f;
            glow.OnRenderImage(source, target);
            glow.OnRenderImage(source, target);
            Assert.AreEqual(GlowFilter.MaxBlurPasses, glow.blurPasses, "stays clamped");
            F.AreClose(1f, glow.spread, "spread");
            F.Release(source, target, glow.gameObject);
        }

        [Test]
        public void AdaptiveContrastHalvesToOnePixelAndAdaptsAtLeastOnePercent()
        {
            AdaptiveContrastFilter contrast = WithShaders(NewFilter<AdaptiveContrastFilter>());
            // width, height, reduction steps: luminance, the steps, adaptation and apply draw once each
            int[,] sizes = { { 1, 1, 0 }, { 3, 1, 1 }, { 8, 8, 3 }, { 5, 17, 4 } };
            for (int i = 0; i < sizes.GetLength(0); i++)
            {
                RenderTexture source = F.Filled(sizes[i, 0], sizes[i, 1], Red);
                RenderTexture target = new RenderTexture(sizes[i, 0], sizes[i, 1], 0);
                int index = contrast.currentIndex;
                Assert.AreEqual(sizes[i, 2] + 3, F.DrawsOf(() => contrast.OnRenderImage(source, target)),
                                sizes[i, 0] + " x " + sizes[i, 1]);
                Assert.AreEqual((index + 1) % 2, contrast.currentIndex, "the two values swap roles");
                F.Release(source, target);
            }

            RenderTexture image = F.Filled(4, 4, Red);
            RenderTexture result = new RenderTexture(4, 4, 0);
            float[] speeds = { 0f, -1f, float.NaN };
            foreach (float speed in speeds)
            {
                contrast.adaptSpeed = speed;
                contrast.OnRenderImage(image, result);
                F.AreClose(0.01f, contrast.adaptMaterial.GetVector(ScreenFilterProperties.AdaptParameters).x, "speed " + speed);
            }
            Vector4 parameters = contrast.adaptMaterial.GetVector(ScreenFilterProperties.AdaptParameters);
            Assert.AreEqual(0.2f, parameters.y, "lower limit");
            Assert.AreEqual(0.6f, parameters.z, "upper limit");
            // However little it moved, the adapted value stays within the limits.
            float adapted = F.Pixel(contrast.adaptTextures[contrast.currentIndex], 0, 0).r;
            Assert.IsTrue(adapted >= 0.2f - 0.01f && adapted <= 0.6f + 0.01f, "adapted " + adapted);
            F.Release(image, result, contrast.gameObject);
        }

        [Test]
        public void AccumulationKeepsAClampedShareOfTheOldImageAndRestartsOnANewSize()
        {
            AccumulationBlurFilter trails = NewFilter<AccumulationBlurFilter>();
            trails.shader = F.Load("Accumulate");
            RenderTexture red = F.Filled(8, 8, Red);
            RenderTexture blue = F.Filled(8, 8, Blue);
            RenderTexture target = new RenderTexture(8, 8, 0);
            // trail, stored trail, share of red left after a red image then a blue one
            float[,] cases = { { 0f, 0f, 0f }, { 0.5f, 0.5f, 0.5f }, { 1f, 0.92f, 0.92f }, { float.NaN, 0f, 0f } };
            for (int i = 0; i < cases.GetLength(0); i++)
            {
                trails.ReleaseResources();
                trails.trailAmount = cases[i, 0];
                trails.OnRenderImage(red, target);
                trails.OnRenderImage(blue, target);
                string what = "trail " + cases[i, 0];
                F.AreClose(cases[i, 1], trails.trailAmount, what + " stored");
                F.AreClose(1f - cases[i, 1], trails.filterMaterial.GetFloat(ScreenFilterProperties.AccumulationWeight), what + " weight");
                float kept = cases[i, 2];
                F.AreClose(new Color(kept, 0f, 1f - kept), F.Pixel(target, 4, 4), what);
            }
            RenderTexture wider = F.Filled(12, 8, Blue);
            RenderTexture widerTarget = new RenderTexture(12, 8, 0);
            trails.OnRenderImage(wider, widerTarget);
            Assert.AreEqual(12, trails.accumulation.width, "a new size makes a new accumulation");
            F.AreClose(Blue, F.Pixel(widerTarget, 6, 4), "started from the current image");
            F.Release(red, blue, target, wider, widerTarget, trails.gameObject);
        }

        [Test]
        public void ATrailFadesAllTheWayToTheNewPictureInSixteenAndThirtyTwoBitTargets()
        {
            AccumulationBlurFilter trails = NewFilter<AccumulationBlurFilter>();
            trails.shader = F.Load("Accumulate");
            RenderTexture green = F.Filled(8, 8, new Color(0.2f, 1f, 0.2f));
            RenderTexture black = F.Filled(8, 8, Color.black);
            RenderTexture target = new RenderTexture(8, 8, 0);
            // (the accumulation's format: 4 is 5-6-5 bits, 0 is 8 bits a channel)
            foreach (int format in new[] { 4, 0 })
            {
                trails.ReleaseResources();
                trails.accumulation = new RenderTexture(8, 8, 0, format);
                trails.trailAmount = 0.92f;
                Graphics.Blit(green, trails.accumulation);
                // The longest trail keeps 92 % a frame: after 150 black frames 0.92^150 of it is
                // far below any target's step, and nothing of the green may stay.
                for (int frame = 0; frame < 150; frame++)
                    trails.OnRenderImage(black, target);
                Color left = F.Pixel(target, 4, 4);
                Assert.IsTrue(left.r == 0f && left.g == 0f && left.b == 0f, "format " + format + ": the trail is gone, saw " + left);
            }
            F.Release(green, black, target, trails.gameObject);
        }

        [Test]
        public void FilmGrainClampsItsSettingsAndOverlaysThePatterns()
        {
            FilmGrainFilter grain = NewFilter<FilmGrainFilter>();
            grain.basicShader = F.Load("FilmGrain");
            grain.colorShader = F.Load("FilmGrainColor");
            grain.grainTexture = F.Solid(4, 4, Color.white);
            grain.scratchTexture = F.Solid(4, 4, new Color(0.5f, 0.5f, 0.5f, 1f));
            grain.grainMin = grain.grainMax = 0.4f;
            grain.scratchMin = grain.scratchMax = 0f;
            RenderTexture source = F.Filled(8, 8, new Color(0.2f, 0.2f, 0.2f, 1f));
            RenderTexture target = new RenderTexture(8, 8, 0);
            grain.OnRenderImage(source, target);
            Assert.IsTrue(grain.GetMaterial() == grain.basicMaterial, "monochrome grain uses the basic material");
            // A white grain texel brightens by half the strength: 0.2 + 0.5 x 0.4.
            F.AreClose(new Color(0.4f, 0.4f, 0.4f), F.Pixel(target, 4, 4), "grain added");
            grain.monochrome = false;
            Assert.IsTrue(grain.GetMaterial() == grain.colorMaterial, "coloured grain uses its own");

            grain.grainMin = -1f;
            grain.grainMax = 9f;
            grain.grainScale = 0f;
            grain.scratchMin = float.NaN;
            grain.scratchMax = 6f;
            grain.scratchRate = 100f;
            grain.scratchJitter = -0.5f;
            grain.scratchTimeLeft = 0f;
            grain.OnRenderImage(source, target);
            float[] expected = { 0f, 5f, 0.1f, 0f, 5f, 30f, 0f };
            float[] seen = { grain.grainMin, grain.grainMax, grain.grainScale, grain.scratchMin, grain.scratchMax, grain.scratchRate, grain.scratchJitter };
            for (int i = 0; i < expected.Length; i++)
                F.AreClose(expected[i], seen[i], "setting " + i);
            Assert.IsTrue(grain.scratchTimeLeft <= 2f / 30f, "the scratch holds at most 2 / rate");
            F.Release(source, target, grain.grainTexture, grain.scratchTexture, grain.gameObject);
        }

        [Test]
        public void AmbientOcclusionClampsItsSettingsAndSkipsTheBlurAtSizeZero()
        {
            F.SetUp();
            GameObject eye = new GameObject("Eye");
            Camera camera = (Camera)eye.AddComponent(typeof(Camera));
            camera.depthTextureMode = 1;
            AmbientOcclusionFilter occlusion = Native.AddScriptTo<AmbientOcclusionFilter>(camera);
            Assert.AreEqual(3, camera.depthTextureMode, "enabling asks for depth and normals, keeping what was asked");
            occlusion.occlusionShader = F.Load("AmbientOcclusion");
            occlusion.CheckSupport();
            Assert.IsTrue(occlusion.supported && occlusion.enabled, "five passes on a device with depth textures");

            RenderTexture source = F.Filled(48, 24, Red);
            RenderTexture target = new RenderTexture(48, 24, 0);
            // downscale asked, downscale used, blur size asked, blur size used, draws
            int[,] cases = { { 0, 1, 0, 0, 2 }, { 10, 6, 2, 2, 4 }, { 3, 3, -1, 0, 2 }, { 2, 2, 9, 4, 4 } };
            for (int i = 0; i < cases.GetLength(0); i++)
            {
                occlusion.downscale = cases[i, 0];
                occlusion.blurSize = cases[i, 2];
                string what = "downscale " + cases[i, 0] + ", blur " + cases[i, 2];
                Assert.AreEqual(cases[i, 4], F.DrawsOf(() => occlusion.OnRenderImage(source, target)), what);
                Assert.AreEqual(cases[i, 1], occlusion.downscale, what);
                Assert.AreEqual(cases[i, 3], occlusion.blurSize, what);
                // Without a random texture the noise tiles once per occlusion pixel.
                Vector4 noise = occlusion.occlusionMaterial.GetVector(ScreenFilterProperties.NoiseScale);
                Assert.AreEqual(new Vector4(48 / cases[i, 1], 24 / cases[i, 1], 0f, 0f), noise, what);
            }
            occlusion.sampleRadius = float.NaN;
            occlusion.strength = 9f;
            occlusion.falloff = 0f;
            occlusion.minDepth = -1f;
            occlusion.samples = (AmbientOcclusionFilter.SampleCount)7;
            occlusion.OnRenderImage(source, target);
            Vector4 parameters = occlusion.occlusionMaterial.GetVector(ScreenFilterProperties.OcclusionParameters);
            Assert.AreEqual(new Vector4(0.05f, 0.00001f, 1f / 0.2f, 4f), parameters);
            Assert.AreEqual(AmbientOcclusionFilter.SampleCount.High, occlusion.samples);
            F.Release(source, target, eye);
        }
    
        // Once warm, no filter makes a texture or a material per image: temporaries go back to the
        // pool on every path, the accumulation and adaptation textures are kept.
        [Test]
        public void WarmFiltersMakeNoTexturesOrMaterialsPerImage()
        {
            F.SetUp();
            GameObject eye = new GameObject("Eye");
            Camera camera = (Camera)eye.AddComponent(typeof(Camera));
            MonoBehaviour[] filters = EveryFilter(camera);
            RenderTexture source = F.Filled(48, 32, Red);
            RenderTexture target = new RenderTexture(48, 32, 0);
            Action<RenderTexture, RenderTexture>[] draws = {
                ((TextureParamFilter)filters[0]).OnRenderImage, ((FloatParamFilter)filters[1]).OnRenderImage,
                ((TextureFloatParamFilter)filters[2]).OnRenderImage, ((PlainScreenFilter)filters[3]).OnRenderImage,
                ((WarpFilterA)filters[4]).OnRenderImage, ((WarpFilterB)filters[5]).OnRenderImage,
                ((BlurFilter)filters[6]).OnRenderImage, ((GlowFilter)filters[7]).OnRenderImage,
                ((AdaptiveContrastFilter)filters[8]).OnRenderImage, ((AccumulationBlurFilter)filters[9]).OnRenderImage,
                ((FilmGrainFilter)filters[10]).OnRenderImage, ((AmbientOcclusionFilter)filters[11]).OnRenderImage };
            for (int warm = 0; warm < 2; warm++)
                foreach (Action<RenderTexture, RenderTexture> draw in draws)
                    draw(source, target);
            int textures = GraphicsNative.LiveObjectCount(GraphicsNative.RenderTextureClassID);
            int materials = GraphicsNative.LiveObjectCount(GraphicsNative.MaterialClassID);
            for (int frame = 0; frame < 3; frame++)
                foreach (Action<RenderTexture, RenderTexture> draw in draws)
                    draw(source, target);
            Assert.IsTrue(GraphicsNative.LiveObjectCount(GraphicsNative.RenderTextureClassID) <= textures, "no new texture");
            Assert.AreEqual(materials, GraphicsNative.LiveObjectCount(GraphicsNative.MaterialClassID), "no new material");
            foreach (MonoBehaviour filter in filters)
                Assert.IsTrue(filter.enabled, filter.GetType().Name + " stays on");
            F.Release(source, target, eye);
        }
    }
}
