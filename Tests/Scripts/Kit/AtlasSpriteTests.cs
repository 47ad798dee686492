// Frame-animated sprites: the animation ticker's list and passes, the sprite base's ticker
// membership, and the atlas sprite's clips (play forms, stepping, blending, end actions, stills
// told on the next pass, errors) and its packing hooks.
using System;
using System.Collections.Generic;
using TalmarEngine;
using Object = TalmarEngine.Object;

namespace TalmarTests
{
    static class AtlasFixture
    {
        // A clip definition of n frames whose frame i shows the UV rectangle at x = i / 10.
        public static AtlasAnimDef Clip(string name, int frames, float rate = 10f, int endAction = 0, int loopCount = 0)
        {
            var def = new AtlasAnimDef(name) { frameRate = rate, endAction = endAction, loopCount = loopCount };
            def.frames = new AtlasFrame[frames];
            for (int i = 0; i < frames; i++)
                def.frames[i] = new AtlasFrame { uvRect = new Rect(i / 10f, 0f, 0.1f, 0.1f) };
            return def;
        }

        public static AtlasSprite Sprite(params AtlasAnimDef[] defs)
        {
            AtlasSprite sprite = SpriteFixture.Keep(AtlasSprite.Create("Atlas sprite", Vector3.zero));
            sprite.staticRecord.uvRect = new Rect(0.9f, 0.9f, 0.1f, 0.1f);
            sprite.staticFrame = new SPRITE_FRAME(sprite.staticRecord);
            sprite.RestoreStaticFrame();
            sprite.ReplaceClips(defs);
            return sprite;
        }

        // The frame shown, by the UV rectangle written to the quad (-1 for the static frame).
        public static int Shown(SpriteRoot sprite)
        {
            float u = sprite.quadMesh.UVs[1].x;
            return u > 0.85f ? -1 : (int)Math.Round(u * 10f);
        }

        public static void Passes(int count)
        {
            for (int i = 0; i < count; i++)
                Native.RunFrame();
        }
    }

    public class SpriteAnimationTickerTests
    {
        [TearDown]
        public static void DestroyWhatTheTestMade() { SpriteFixture.DestroyAll(); }

        class Item : ITickable
        {
            public readonly List<string> log;
            public readonly string name;
            public Action<Item> during;
            public Item(string name, List<string> log) { this.name = name; this.log = log; }
            public ITickable Prev { get; set; }
            public ITickable Next { get; set; }

            public bool TickAnimation(float seconds)
            {
                log.Add(name);
                if (during != null)
                    during(this);
                return true;
            }
        }

        [Test]
        public void TheFirstAddMakesOneTickerAndEachPassStepsTheListNewestFirst()
        {
            var log = new List<string>();
            Item a = new Item("A", log), b = new Item("B", log), c = new Item("C", log);
            SpriteAnimationTicker.Add(a);
            SpriteAnimationTicker ticker = SpriteAnimationTicker.Instance;
            SpriteAnimationTicker.Add(b);
            Assert.IsTrue(SpriteAnimationTicker.Instance == ticker && SpriteAnimationTicker.IsTicking, "one ticker, ticking");
            Assert.AreEqual(1, Object.FindObjectsOfType(typeof(SpriteAnimationTicker)).Length, "exactly one ticker object");

            // B removes itself during its step and adds C: A is still stepped, C waits for the next pass.
            b.during = item => { SpriteAnimationTicker.Remove(item); SpriteAnimationTicker.Add(c); b.during = null; };
            AtlasFixture.Passes(3);
            Assert.AreEqual("B A C A C A", string.Join(" ", log.ToArray()));

            log.Clear();
            SpriteAnimationTicker.Remove(c);
            SpriteAnimationTicker.Remove(a);
            AtlasFixture.Passes(2);
            Assert.AreEqual("", string.Join(" ", log.ToArray()), "an empty list steps nothing");
            SpriteAnimationTicker.Remove(a);
            Assert.IsTrue(a.Prev == null && a.Next == null, "removing an unlisted item changes nothing");
        }

        [Test]
        public void AfterTheTickerIsDestroyedTheNextAddLoopsAgainOverEveryListedItem()
        {
            var log = new List<string>();
            Item a = new Item("A", log), b = new Item("B", log);
            SpriteAnimationTicker.Add(a);
            AtlasFixture.Passes(2);
            // A stays listed while its ticker goes: the list is not empty when B comes.
            Object.DestroyImmediate(SpriteAnimationTicker.Instance.gameObject);
            AtlasFixture.Passes(1);
            log.Clear();
            SpriteAnimationTicker.Add(b);
            AtlasFixture.Passes(3);
            Assert.AreEqual(1, Object.FindObjectsOfType(typeof(SpriteAnimationTicker)).Length, "a new ticker");
            Assert.IsTrue(log.Count >= 4 && log.Count % 2 == 0, "both are stepped each pass: " + string.Join(" ", log.ToArray()));
            for (int i = 0; i < log.Count; i += 2)
                Assert.AreEqual("B A", log[i] + " " + log[i + 1], "newest first, pass " + i / 2);
        }

        // Passes of 0.1 s of game time: one and a half frames of a clip of 15 frames a second, so a
        // looping clip of four frames shows another frame after every pass, whatever the rounding
        // of the clock.
        static void TimedPasses(int count)
        {
            for (int i = 0; i < count; i++)
                Native.StepTime(0.1);
        }

        public static AtlasSprite Looping(string name) { return AtlasFixture.Sprite(AtlasFixture.Clip(name, 4, 15f, 0, -1)); }

        // The frames shown after each of the passes, and whether each differs from the one before.
        public static bool MovesEveryPass(AtlasSprite sprite, int passes, out string shown)
        {
            var frames = new List<string>();
            bool moved = true;
            int before = AtlasFixture.Shown(sprite);
            for (int pass = 0; pass < passes; pass++)
            {
                TimedPasses(1);
                int now = AtlasFixture.Shown(sprite);
                moved &= now != before;
                frames.Add(now.ToString());
                before = now;
            }
            shown = string.Join(" ", frames.ToArray());
            return moved;
        }

        [Test]
        public void AThrowingStepIsLoggedOnceAndTheOtherSpritesGoOnAnimating()
        {
            TimedPasses(1);
            AtlasSprite runner = Looping("Run");
            runner.PlayClip(0);
            // A handler that throws inside the step at its clip's end, and one told after a pass (a still).
            AtlasSprite ending = AtlasFixture.Sprite(AtlasFixture.Clip("Once", 2, 15f));
            ending.SetClipFinishedHandler(s => { throw new InvalidOperationException("the end handler fails"); });
            ending.PlayClip(0);
            AtlasSprite still = AtlasFixture.Sprite(AtlasFixture.Clip("Still", 1, 0f));
            still.SetClipFinishedHandler(s => { throw new InvalidOperationException("the still's handler fails"); });
            Native.StartLogCapture();
            still.PlayClip(0);

            string shown;
            bool moved = MovesEveryPass(runner, 8, out shown);
            string log = Native.TakeLog();
            Assert.IsTrue(moved, "the runner shows another frame after every pass: " + shown);
            Assert.AreEqual(1, SpriteFixture.Count(log, "the end handler fails"), "logged once: " + log);
            Assert.AreEqual(1, SpriteFixture.Count(log, "the still's handler fails"), "logged once: " + log);
            Assert.IsFalse(ending.IsAnimating, "the failed sprite is off the ticker");

            AtlasSprite later = Looping("Later");
            later.PlayClip(0);
            Assert.IsTrue(MovesEveryPass(later, 3, out shown), "a clip played after the failures moves too: " + shown);
        }

        [Test]
        public void ASpriteStoppedByTheOneSteppedBeforeItShowsItsStaticFrameAndTheRestAreStepped()
        {
            TimedPasses(1);
            // Stepped newest first: ending, then stopped, then last. The ending clip ends in the second pass.
            AtlasSprite last = Looping("Last");
            AtlasSprite stopped = Looping("Stopped");
            AtlasSprite ending = AtlasFixture.Sprite(AtlasFixture.Clip("Once", 2, 15f));
            last.PlayClip(0);
            stopped.PlayClip(0);
            ending.PlayClip(0);
            ending.SetClipFinishedHandler(s => stopped.StopClip());
            TimedPasses(1);
            Assert.IsTrue(AtlasFixture.Shown(stopped) == 1 && AtlasFixture.Shown(last) == 1, "all stepped on the first pass");
            string shown;
            Assert.IsTrue(MovesEveryPass(last, 3, out shown), "the sprite after it is stepped in the same pass and on: " + shown);
            Assert.IsFalse(stopped.IsAnimating, "the handler stopped it");
            Assert.AreEqual(-1, AtlasFixture.Shown(stopped), "its static frame, not stepped again after the stop");
        }
    }

    public class AtlasSpritePlayTests
    {
        [TearDown]
        public static void DestroyWhatTheTestMade() { SpriteFixture.DestroyAll(); }

        [Test]
        public void PlayFormsStartWhereAskedAndATickShowsOnlyTheLastFrameItCovers()
        {
            AtlasSprite sprite = AtlasFixture.Sprite(AtlasFixture.Clip("Run", 6), AtlasFixture.Clip("run", 2));
            Assert.AreEqual(-1, AtlasFixture.Shown(sprite), "the static frame before any clip");
            sprite.PlayClip(0, 3);
            Assert.AreEqual(3, AtlasFixture.Shown(sprite), "from frame 3");
            Assert.IsTrue(sprite.IsAnimating, "on the ticker");
            sprite.TickAnimation(0.35f);
            Assert.AreEqual(5, AtlasFixture.Shown(sprite), "0.35 s at 10 frames a second: frames 4 and 5, 5 shown");

            var shown = new List<int>();
            sprite.PlayClipReverse(0, 3);
            shown.Add(AtlasFixture.Shown(sprite));
            for (int i = 0; i < 3; i++)
            {
                sprite.TickAnimation(0.1f);
                shown.Add(AtlasFixture.Shown(sprite));
            }
            Assert.AreEqual("3 2 1 0", string.Join(" ", shown.ConvertAll(n => n.ToString()).ToArray()), "backward from 3");

            sprite.PlayClip("run");
            Assert.IsTrue(sprite.GetCurrentClip() == sprite.clips[1], "by name, case-sensitive");
            Assert.AreEqual(0, sprite.FindClipIndex("RUN"), "FindClipIndex ignores case");
            sprite.TickAnimation(0.1f);
            sprite.SwitchToClip(1);
            Assert.AreEqual(1, AtlasFixture.Shown(sprite), "switching to the clip that plays changes nothing");

            sprite.SetFrameRate(4f);
            Assert.AreEqual(0.25f, sprite.secondsPerFrame);
        }

        [Test]
        public void ABadIndexOrNameLogsAndPlaysNothing()
        {
            AtlasSprite sprite = AtlasFixture.Sprite(AtlasFixture.Clip("Run", 3));
            Native.StartLogCapture();
            sprite.PlayClip(7);
            sprite.PlayClip(-1);
            sprite.PlayClip("Walk");
            string log = Native.TakeLog();
            Assert.Contains("index 7", log);
            Assert.Contains("index -1", log);
            Assert.Contains("\"Walk\"", log);
            Assert.IsTrue(sprite.GetCurrentClip() == null && !sprite.IsAnimating, "nothing plays");
        }

        [Test]
        public void BlendingFadesTowardsTheNextFrameWithoutMovingTheClip()
        {
            AtlasSprite sprite = AtlasFixture.Sprite(AtlasFixture.Clip("Fade", 4));
            sprite.blendFrames = true;
            sprite.quadMesh.UseSecondUVs = true;
            sprite.PlayClip(0);
            Assert.AreEqual(1f, sprite.tint.a, "just after a frame change");
            Assert.IsTrue(Math.Abs(sprite.quadMesh.SecondUVs[1].x - 0.1f) < 1e-5f, "the next frame is in the second UVs");
            sprite.TickAnimation(0.05f);
            Assert.IsTrue(Math.Abs(sprite.tint.a - 0.5f) < 1e-4f, "half way the alpha is 0.5: " + sprite.tint.a);
            Assert.AreEqual(0, sprite.GetCurrentClip().FrameIndex, "the look-ahead did not move the clip");
            sprite.TickAnimation(0.05f);
            Assert.AreEqual(1, AtlasFixture.Shown(sprite));
        }

        [Test]
        public void EndActionsRunAsTheClipAsks()
        {
            // End action → what the sprite shows or is after a two-frame clip ends.
            for (int action = 0; action <= 5; action++)
            {
                AtlasSprite sprite = AtlasFixture.Sprite(AtlasFixture.Clip("Once", 2, 10f, action), AtlasFixture.Clip("Default", 3));
                sprite.defaultClipIndex = 1;
                int told = 0;
                sprite.SetClipFinishedHandler(s => told++);
                sprite.PlayClip(0);
                sprite.TickAnimation(0.25f);
                string what = "end action " + action;
                switch (action)
                {
                    case 0:
                        Assert.IsTrue(AtlasFixture.Shown(sprite) == 1 && !sprite.IsAnimating && sprite.GetCurrentClip() == null, what + ": the last frame stays");
                        break;
                    case 1:
                        Assert.IsTrue(AtlasFixture.Shown(sprite) == -1 && !sprite.IsAnimating, what + ": the static frame");
                        break;
                    case 2:
                        Assert.IsTrue(sprite.GetCurrentClip() == sprite.clips[1] && sprite.IsAnimating, what + ": the default clip plays");
                        break;
                    case 3:
                        Assert.IsTrue(sprite.IsHidden() && !sprite.IsAnimating, what + ": hidden and paused");
                        break;
                    case 4:
                        Assert.IsTrue(!sprite.gameObject.active && sprite.GetCurrentClip() != null, what + ": inactive, the clip kept");
                        break;
                    case 5:
                        Assert.IsTrue(sprite.isDeleted, what + ": released before the object goes");
                        break;
                }
                Assert.AreEqual(1, told, what + ": the handler is told once");
            }
        }

        [Test]
        public void AStillIsToldOnTheNextPassSoAReplayingHandlerCannotRecurse()
        {
            AtlasSprite still = AtlasFixture.Sprite(AtlasFixture.Clip("Still", 3, 0f));
            int told = 0;
            still.SetClipFinishedHandler(s => told++);
            still.PlayClip(0, 2);
            Assert.AreEqual(2, AtlasFixture.Shown(still), "rate 0 shows its frame as a still");
            Assert.IsTrue(!still.IsAnimating && told == 0, "off the ticker, not told inside the play call");
            AtlasFixture.Passes(2);
            Assert.AreEqual(1, told, "told on the next pass");
            still.SetClipFrame(1);
            Assert.AreEqual(1, AtlasFixture.Shown(still), "SetClipFrame shows the still's frame chosen by number");
            Assert.IsFalse(still.IsAnimating, "and the still stays off the ticker");

            // A single-frame clip whose handler plays it again: one replay a pass, no recursion.
            AtlasSprite looping = AtlasFixture.Sprite(AtlasFixture.Clip("Blink", 1));
            int replays = 0;
            looping.SetClipFinishedHandler(s => { replays++; ((AtlasSprite)s).PlayClip(0); });
            looping.PlayClip(0);
            AtlasFixture.Passes(101);
            Assert.IsTrue(replays >= 99 && replays <= 101, "one replay a pass: " + replays);

            AtlasSprite empty = AtlasFixture.Sprite(AtlasFixture.Clip("Empty", 0, 10f, 2));
            int emptyTold = 0;
            empty.SetClipFinishedHandler(s => emptyTold++);
            empty.PlayClip(0);
            Assert.AreEqual(0, emptyTold, "an empty clip that replays itself as default does not recurse either");
        }
    }

    public class SpriteBaseMembershipTests
    {
        [TearDown]
        public static void DestroyWhatTheTestMade() { SpriteFixture.DestroyAll(); }

        [Test]
        public void DisableEnableAndHideKeepTheTickerMembershipConsistent()
        {
            AtlasSprite playing = AtlasFixture.Sprite(AtlasFixture.Clip("Run", 4, 10f, 0, -1));
            AtlasSprite stopped = AtlasFixture.Sprite(AtlasFixture.Clip("Run", 4, 10f, 0, -1));
            playing.PlayClip(0);
            Native.SetEnabled(playing, false);
            Assert.IsTrue(playing.inTicker && playing.Prev == null && playing.Next == null, "disabled: off the list, remembered");
            Native.SetEnabled(playing, true);
            Assert.IsTrue(playing.IsAnimating, "enabled again it resumes");
            Native.SetEnabled(stopped, false);
            Native.SetEnabled(stopped, true);
            Assert.IsFalse(stopped.IsAnimating, "a stopped sprite does not start");

            playing.SetHidden(true);
            Assert.IsFalse(playing.IsAnimating, "hidden, it stops stepping");
            playing.SetHidden(false);
            Assert.IsFalse(playing.IsAnimating, "shown again it does not restart");
            playing.IsAnimating = true;
            Assert.IsTrue(playing.IsAnimating, "asked to animate it replays its clip");

            playing.ReleaseMesh();
            Assert.IsTrue(playing.isDeleted && playing.inTicker, "deleted: off the ticker first");
            playing.PlayClip(0);
            Assert.IsTrue(playing.Prev == null && playing.Next == null, "a deleted sprite plays nothing");
        }

        [Test]
        public void GatherCollectsEveryFrameWithTheStaticFrameLastAndTheStaticImageGivesThePixelSize()
        {
            AtlasAnimDef first = AtlasFixture.Clip("A", 3), second = AtlasFixture.Clip("B", 2);
            first.imageIds = new[] { "a0", "a1", "a2" };
            second.imageIds = new[] { "b0", "b1" };
            AtlasSprite sprite = AtlasFixture.Sprite(first, second);
            sprite.staticId = "st";
            var textures = new Dictionary<string, Texture2D>();
            foreach (string id in new[] { "a0", "a1", "a2", "b0", "b1", "st" })
                textures["path/" + id] = SpriteFixture.Keep(new Texture2D(id == "st" ? 48 : 8, id == "st" ? 24 : 8));
            var loaded = new List<string>();
            AssetIdToPath idToPath = id => "path/" + id;
            LoadAssetAtPath load = (path, type) => { loaded.Add(path); return textures.ContainsKey(path) ? textures[path] : null; };
            AssetPathToId pathToId = path => path.Substring(5);

            sprite.Gather(idToPath, load, pathToId);
            Assert.AreEqual(6, sprite.GetPackSources().Length, "3 + 2 frames and the static frame");
            Assert.IsTrue(sprite.GetPackFrames()[5] == sprite.staticRecord && sprite.GetPackSources()[5] == textures["path/st"], "the static frame last");
            Assert.IsTrue(sprite.GetPackFrames()[3] == second.frames[0], "frames in definition order");
            Assert.AreEqual(new Vector2(48f, 24f), sprite.SourcePixelSize(idToPath, load), "the default factor gives the image's size");
            sprite.staticId = "";
            Assert.AreEqual(Vector2.zero, sprite.SourcePixelSize(idToPath, load), "no static image");
        }
    }

    public class StaticAndAltSpriteTests
    {
        [TearDown]
        public static void DestroyWhatTheTestMade() { SpriteFixture.DestroyAll(); }

        [Test]
        public void AStaticSpriteShowsItsPixelRectangleAndKeepsItsOwnCamera()
        {
            StaticSprite byInts = SpriteFixture.Keep(StaticSprite.Create("By ints", Vector3.zero));
            StaticSprite byVector = SpriteFixture.Keep(StaticSprite.Create("By vector", Vector3.zero));
            foreach (StaticSprite sprite in new[] { byInts, byVector })
            {
                sprite.SetTexturePixels(101, 51);
                sprite.SetPixelExtent(20, 10);
            }
            byInts.SetPixelOrigin(10, 20);
            byVector.SetPixelOrigin(new Vector2(10f, 20f));
            Assert.AreEqual(byVector.AppliedUVs(), byInts.AppliedUVs(), "ints and a vector");
            Rect uv = byInts.AppliedUVs();
            SpriteFixture.Near(0.1f, uv.x, "origin x / (width - 1)");
            SpriteFixture.Near(1f - 20f / 50f, uv.y, "1 - origin y / (height - 1)");
            SpriteFixture.Near(20f / 101f, uv.width, "extent / width");
            Assert.AreEqual(-1, byInts.FindClipIndex("any"));
            Assert.AreEqual(new Vector2(20f, 10f), byInts.SourcePixelSize(null, null));

            Camera own = SpriteFixture.Camera();
            byInts.ViewCamera = own;
            Native.RunFrame();
            Assert.IsTrue(byInts.viewCamera == own, "without a UI manager Start keeps the sprite's camera");
        }

        [Test]
        public void AnAltSpriteAddedAtRunTimeHasNoClipsUntilItCopiesThem()
        {
            GameObject go = SpriteFixture.Keep(new GameObject("Extra picture"));
            AtlasSpriteAlt extra = (AtlasSpriteAlt)go.AddComponent(typeof(AtlasSpriteAlt));
            Assert.IsTrue(extra.clipDefs != null && extra.clipDefs.Length == 0 && extra.clips.Length == 0, "empty definitions, no clips");
            Native.StartLogCapture();
            extra.PlayClip(0);
            Assert.Contains("index 0", Native.TakeLog());
            extra.SetClipDefs(new[] { AtlasFixture.Clip("Late", 2) });
            Assert.AreEqual(0, extra.clips.Length, "SetClipDefs after wake-up builds no clips");
            extra.CopyWithClips(AtlasFixture.Sprite(AtlasFixture.Clip("A", 3), AtlasFixture.Clip("B", 2)));
            Assert.IsTrue(extra.clips.Length == 2 && extra.clips[1].FrameCount == 2 && extra.clipDefs[0].clipName == "A", "CopyWithClips does");
            Assert.IsFalse(extra.HasFreeClipList());
        }
    }

    public class MultiFrameSpriteTests
    {
        [TearDown]
        public static void DestroyWhatTheTestMade() { SpriteFixture.DestroyAll(); }

        [Test]
        public void TheBlendLookAheadKeepsTheChainWhereItIsAndPixelSettersMatchTheTexture()
        {
            MultiFrameSprite sprite = SpriteFixture.Keep(MultiFrameSprite.Create("Grid sprite", Vector3.zero));
            sprite.SetTexturePixels(100, 50);
            var grid = new GridClip { gridOrigin = new Vector2(0f, 10f), cellSize = new Vector2(10f, 10f), columns = 5, rows = 1, cellCount = 5 };
            var chain = new ClipChain { clipName = "Walk", frameRate = 10f, clips = new[] { grid } };
            sprite.AddChain(chain);
            chain.BuildFromSprite(sprite);
            Assert.AreEqual(0, sprite.FindClipIndex("WALK"));

            sprite.blendFrames = true;
            sprite.quadMesh.UseSecondUVs = true;
            sprite.PlayClip(0);
            Vector2 previewed = sprite.quadMesh.SecondUVs[1];
            Assert.IsTrue(Math.Abs(previewed.x - 0.1f) < 1e-5f, "the next cell is previewed: " + previewed);
            sprite.TickAnimation(0.05f);
            Assert.IsTrue(Math.Abs(sprite.tint.a - 0.5f) < 1e-4f, "half way to the next frame");
            sprite.TickAnimation(0.05f);
            Assert.AreEqual(previewed, sprite.quadMesh.UVs[1], "the next tick shows the previewed frame");

            sprite.SetPixelOrigin(0, 0);
            sprite.SetPixelExtent(20, 10);
            Rect uv = sprite.AppliedUVs();
            Assert.AreEqual(20f / 100f, uv.width, "extent / texture width, exactly");
            Assert.AreEqual(10f / 50f, uv.height, "extent / texture height");
        }
    }

    public class SuperSpriteTests
    {
        [TearDown]
        public static void DestroyWhatTheTestMade() { SpriteFixture.DestroyAll(); }

        static SuperSprite Composite(int loopCount, bool pingPong, params AtlasSprite[] sprites)
        {
            GameObject go = SpriteFixture.Keep(new GameObject("Composite"));
            SuperSprite composite = (SuperSprite)go.AddComponent(typeof(SuperSprite));
            var steps = new SuperSpriteStep[sprites.Length];
            for (int i = 0; i < sprites.Length; i++)
                steps[i] = new SuperSpriteStep { sprite = sprites[i], clipName = sprites[i].clips[0].clipName };
            composite.anims = new[] { new SuperSpriteAnim { animName = "Show", steps = steps, loopCount = loopCount, pingPong = pingPong } };
            return composite;
        }

        [Test]
        public void LoopCountsPlayTheStepsOnceThreeTimesOrForEver()
        {
            // loop count → ticks of 0.1 s until the finished handler (a two-frame clip takes two), -1 never.
            int[,] rows = { { 0, 2 }, { 2, 6 }, { -1, -1 } };
            for (int r = 0; r < rows.GetLength(0); r++)
            {
                AtlasSprite sprite = AtlasFixture.Sprite(AtlasFixture.Clip("Two", 2));
                SuperSprite composite = Composite(rows[r, 0], false, sprite);
                int finishedAt = -1;
                composite.SetFinishedHandler(s => { if (finishedAt < 0) finishedAt = 0; });
                composite.Play(0);
                int ticks = 0;
                while (finishedAt < 0 && ticks < 50)
                {
                    sprite.TickAnimation(0.1f);
                    ticks++;
                }
                Assert.AreEqual(rows[r, 1], finishedAt < 0 ? -1 : ticks, "loop count " + rows[r, 0]);
                Assert.AreEqual(rows[r, 1] >= 0, !composite.IsPlaying(), "loop count " + rows[r, 0] + " playing");
            }
        }

        [Test]
        public void APingPongStepRunsBackAndForthAndHidingPausesIt()
        {
            AtlasSprite sprite = AtlasFixture.Sprite(AtlasFixture.Clip("Spin", 5));
            SuperSprite composite = Composite(-1, true, sprite);
            composite.Play("Show");
            var shown = new List<int> { AtlasFixture.Shown(sprite) };
            for (int i = 0; i < 10; i++)
            {
                sprite.TickAnimation(0.1f);
                shown.Add(AtlasFixture.Shown(sprite));
            }
            Assert.AreEqual("0 1 2 3 4 3 2 1 0 1 2", string.Join(" ", shown.ConvertAll(n => n.ToString()).ToArray()));

            composite.SetHidden(true);
            Assert.IsTrue(composite.IsHidden() && !sprite.IsAnimating, "hidden and paused");
            composite.SetHidden(false);
            Assert.IsTrue(!composite.IsHidden() && sprite.IsAnimating, "shown and resumed");
        }

        [Test]
        public void AStepNamingAClipItsSpriteLacksIsSkippedWithTheErrorOfItsResolve()
        {
            Native.StepTime(0.1);
            AtlasSprite runner = SpriteAnimationTickerTests.Looping("Run");
            runner.PlayClip(0);
            AtlasSprite a = AtlasFixture.Sprite(AtlasFixture.Clip("A", 2, 15f)), b = AtlasFixture.Sprite(AtlasFixture.Clip("B", 2, 15f)),
                        c = AtlasFixture.Sprite(AtlasFixture.Clip("C", 2, 15f));
            SuperSprite composite = Composite(0, false, a, b, c);
            composite.anims[0].steps[1].clipName = "Bee";
            var order = new List<string>();
            int finished = 0;
            composite.SetFinishedHandler(s => finished++);
            Native.StartLogCapture();
            composite.Play(0);
            string resolveLog = Native.TakeLog();
            Assert.AreEqual(1, SpriteFixture.Count(resolveLog, "\"Bee\""), "the misspelt clip is named once, at start-up: " + resolveLog);

            Native.StartLogCapture();
            for (int pass = 0; pass < 8; pass++)
            {
                order.Add(composite.GetCurrentSprite() == a ? "A" : composite.GetCurrentSprite() == c ? "C" : "?");
                Native.StepTime(0.1);
            }
            string shown;
            bool moved = SpriteAnimationTickerTests.MovesEveryPass(runner, 3, out shown);
            string log = Native.TakeLog();
            Assert.AreEqual("", log, "nothing fails when the chain passes the skipped step");
            Assert.AreEqual(1, finished, "the animation ends");
            Assert.AreEqual("A A C C", string.Join(" ", order.GetRange(0, 4).ToArray()), "A, then C");
            Assert.IsTrue(b.IsHidden() && !b.IsAnimating, "the skipped step's sprite stays hidden");
            Assert.IsTrue(moved, "another sprite keeps animating: " + shown);
        }

        [Test]
        public void ALoopingCompositeOfSingleFrameStepsTakesOneStepAFrame()
        {
            AtlasSprite a = AtlasFixture.Sprite(AtlasFixture.Clip("A", 1)), b = AtlasFixture.Sprite(AtlasFixture.Clip("B", 1)),
                        c = AtlasFixture.Sprite(AtlasFixture.Clip("C", 1));
            SuperSprite composite = Composite(-1, false, a, b, c);
            composite.Play(0);
            int changes = 0;
            AtlasSpriteBase last = composite.GetCurrentSprite();
            for (int frame = 0; frame < 100; frame++)
            {
                Native.RunFrame();
                if (composite.GetCurrentSprite() != last)
                    changes++;
                last = composite.GetCurrentSprite();
            }
            Assert.IsTrue(changes >= 98, "one step a frame over 100 frames: " + changes);
            Assert.IsTrue(composite.IsPlaying());
            int visible = 0;
            foreach (AtlasSprite sprite in new[] { a, b, c })
                visible += sprite.IsHidden() ? 0 : 1;
            Assert.AreEqual(1, visible, "only the current step shows");
        }
    }
}

