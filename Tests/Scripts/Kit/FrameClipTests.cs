// Frame clips, grid clips, clip chains and clip definitions: cursor walks, timing, grids and copies.
using System;
using System.Collections.Generic;
using System.Runtime.InteropServices;
using TalmarEngine;

namespace TalmarTests
{
    static class ClipFixture
    {
        // n frames told apart by their UV rectangle's x: tag, tag + 1, ...
        public static SPRITE_FRAME[] Frames(int n, float tag = 0f)
        {
            var frames = new SPRITE_FRAME[n];
            for (int i = 0; i < n; i++)
            {
                frames[i] = new SPRITE_FRAME(0f);
                frames[i].uvRect.x = tag + i;
            }
            return frames;
        }

        public static FrameClip Clip(int n, int loopCount, bool pingPong)
        {
            var clip = new FrameClip();
            clip.SetFrames(Frames(n));
            clip.loopCount = loopCount;
            clip.pingPong = pingPong;
            return clip;
        }

        public static GridClip Grid(int n, float tag)
        {
            var clip = new GridClip();
            clip.SetFrames(Frames(n, tag));
            return clip;
        }

        // The tags handed out until the player answers false (written "end"), at most max steps.
        public static string Play(Func<SPRITE_FRAME, SPRITE_FRAME?> next, int max = 40)
        {
            var shown = new List<string>();
            for (int i = 0; i < max; i++)
            {
                SPRITE_FRAME? frame = next(new SPRITE_FRAME());
                if (!frame.HasValue)
                {
                    shown.Add("end");
                    break;
                }
                shown.Add(frame.Value.uvRect.x.ToString());
            }
            return string.Join(" ", shown.ToArray());
        }

        public static string Play(FrameClip clip, int max = 40)
        {
            return Play(f => clip.NextFrame(ref f) ? f : (SPRITE_FRAME?)null, max);
        }

        public static string Play(ClipChain chain, int max = 40)
        {
            return Play(f => chain.NextFrame(ref f) ? f : (SPRITE_FRAME?)null, max);
        }

        public static void Near(float expected, float actual, string what, float tolerance = 1e-5f)
        {
            Assert.IsTrue(Math.Abs(expected - actual) <= tolerance, what + ": expected " + expected + ", got " + actual);
        }

        public static void RectIs(float x, float y, float w, float h, Rect r, string what)
        {
            Near(x, r.x, what + " x");
            Near(y, r.y, what + " y");
            Near(w, r.width, what + " width");
            Near(h, r.height, what + " height");
        }
    }

    public class FrameClipTests
    {
        [Test]
        public void NextFrameWalksLoopsPingPongAndReverseAsTheTableSays()
        {
            var cases = new[]
            {
                new { loops = 0, pingPong = false, reverse = false, shown = "0 1 2 end" },
                new { loops = 0, pingPong = true, reverse = false, shown = "0 1 2 1 0 end" },
                new { loops = 1, pingPong = true, reverse = false, shown = "0 1 2 1 0 1 2 1 0 end" },
                new { loops = 1, pingPong = false, reverse = false, shown = "0 1 2 0 1 2 end" },
                new { loops = 0, pingPong = false, reverse = true, shown = "2 1 0 end" },
                new { loops = 1, pingPong = false, reverse = true, shown = "2 1 0 2 1 0 end" },
                new { loops = -1, pingPong = false, reverse = false, shown = "0 1 2 0 1 2 0 1 2 0" },
                new { loops = -1, pingPong = true, reverse = false, shown = "0 1 2 1 0 1 2 1 0 1" },
            };
            foreach (var c in cases)
            {
                FrameClip clip = ClipFixture.Clip(3, c.loops, c.pingPong);
                clip.Rewind();
                if (c.reverse)
                    clip.PrepareReverse();
                string what = "loops " + c.loops + (c.pingPong ? " ping-pong" : "") + (c.reverse ? " reversed" : "");
                Assert.AreEqual(c.shown, ClipFixture.Play(clip, 10), what);
            }

            var empty = new FrameClip();
            var untouched = new SPRITE_FRAME(0f);
            Assert.IsFalse(empty.NextFrame(ref untouched), "an empty clip has nothing to hand out");
            Assert.AreEqual(-1, empty.FrameIndex, "and its cursor stays");
        }

        [Test]
        public void CurrentFrameStandsOnTheEndsOfTheCursor()
        {
            FrameClip clip = ClipFixture.Clip(3, 0, false);
            clip.Rewind();
            Assert.AreEqual(0f, clip.CurrentFrame().uvRect.x, "before the first frame: frame 0");
            clip.PrepareReverse();
            Assert.AreEqual(3, clip.FrameIndex, "reverse play starts one past the end");
            Assert.AreEqual(2f, clip.CurrentFrame().uvRect.x, "right after PrepareReverse: the last frame");
            var frame = new SPRITE_FRAME();
            clip.NextFrame(ref frame);
            Assert.AreEqual(2f, clip.CurrentFrame().uvRect.x, "the frame handed out");
            Assert.Throws<IndexOutOfRangeException>(() => new FrameClip().CurrentFrame());
        }

        [Test]
        public void DurationFramesShownAndFrameIndexLimits()
        {
            var cases = new[]
            {
                new { loops = 2, pingPong = true, duration = 4f, shown = 60 },
                new { loops = 0, pingPong = false, duration = 10f / 15f, shown = 10 },
                new { loops = -1, pingPong = true, duration = -1f, shown = -1 },
            };
            foreach (var c in cases)
            {
                FrameClip clip = ClipFixture.Clip(10, c.loops, c.pingPong);
                ClipFixture.Near(c.duration, clip.GetDuration(), "duration, loops " + c.loops);
                Assert.AreEqual(c.shown, clip.TotalFramesShown(), "frames shown, loops " + c.loops);
            }

            FrameClip limits = ClipFixture.Clip(10, 0, false);
            foreach (var pair in new[] { new[] { -5, -1 }, new[] { -1, -1 }, new[] { 4, 4 }, new[] { 11, 11 }, new[] { 12, 11 } })
            {
                limits.SetFrameIndex(pair[0]);
                Assert.AreEqual(pair[1], limits.FrameIndex, "SetFrameIndex " + pair[0]);
            }
        }

        [Test]
        public void SetPositionPlacesTheCursorInTheRightCycleAndHalf()
        {
            FrameClip clip = ClipFixture.Clip(5, 1, true);
            var cases = new[]
            {
                new { t = 0.6f, loops = 1, index = 1, step = 1 },
                new { t = 0.75f, loops = 1, index = 4, step = -1 },
                new { t = 0.25f, loops = 0, index = 4, step = -1 },
                new { t = -3f, loops = 0, index = 0, step = 1 },
            };
            foreach (var c in cases)
            {
                clip.SetPosition(c.t);
                Assert.AreEqual(c.loops, clip.loopsDone, "cycle at " + c.t);
                Assert.AreEqual(c.index, clip.FrameIndex, "frame at " + c.t);
                Assert.AreEqual(c.step, clip.Step, "direction at " + c.t);
            }
        }

        [Test]
        public void CopiesOwnTheirFramesAndKeepThePlayPosition()
        {
            var source = new GridClip();
            source.SetFrames(ClipFixture.Frames(4));
            source.clipName = "walk";
            source.clipIndex = 7;
            source.columns = 2;
            source.cellCount = 4;
            source.Rewind();
            var frame = new SPRITE_FRAME();
            source.NextFrame(ref frame);
            source.NextFrame(ref frame);

            FrameClip copy = source.Clone();
            Assert.IsTrue(copy is GridClip, "a grid clip clones as a grid clip");
            Assert.AreEqual(2, ((GridClip)copy).columns, "with its grid");
            Assert.AreEqual(4, ((GridClip)copy).cellCount, "and its count");
            Assert.AreEqual("walk", copy.clipName);
            Assert.AreEqual(1, copy.FrameIndex, "the play position is copied");
            Assert.AreEqual(-1, copy.clipIndex, "but not the place in the owner's list");
            ClipFixture.Near(4f / 15f, copy.PassTime, "pass time");
            copy.frames[0].uvRect.x = 99f;
            Assert.AreEqual(0f, source.frames[0].uvRect.x, "the frames are not shared");
            Assert.AreEqual("2 3 end", ClipFixture.Play(copy), "the copy plays on from where the source was");
        }

        [Test]
        public void LoadFromDefTakesTheDefinitionAndLogsADamagedFrameList()
        {
            var def = new AtlasAnimDef("idle");
            def.frames = new[] { new AtlasFrame(), new AtlasFrame() };
            def.frames[1].uvRect = new Rect(0.5f, 0.25f, 0.5f, 0.25f);
            def.loopCount = 2;
            def.pingPong = true;
            def.frameRate = 10f;
            def.endAction = (int)CLIP_END.HideSprite;
            var clip = new FrameClip();
            clip.LoadFromDef(def, 3);
            Assert.AreEqual("idle", clip.clipName);
            Assert.AreEqual(3, clip.clipIndex);
            Assert.AreEqual(2, clip.loopCount);
            Assert.IsTrue(clip.pingPong);
            Assert.AreEqual(CLIP_END.HideSprite, clip.endAction);
            Assert.AreEqual(2, clip.FrameCount);
            ClipFixture.RectIs(0.5f, 0.25f, 0.5f, 0.25f, clip.GetFrame(1).uvRect, "frame 1");
            ClipFixture.Near(0.5f, clip.GetFrame(0).sizeFactor.x, "frame 0 keeps its size factor");
            ClipFixture.Near(0.2f, clip.PassTime, "pass time");

            def.frames = new[] { new AtlasFrame(), null, new AtlasFrame() };
            def.frameRate = 15f;
            Native.StartLogCapture();
            clip.LoadFromDef(def, 4);
            string log = Native.TakeLog();
            Assert.Contains("Could not load the frames of a clip definition", log, "the damage is logged");
            Assert.AreEqual(3, clip.FrameCount, "the frames converted so far are kept");
            ClipFixture.Near(0.5f, clip.GetFrame(0).sizeFactor.x, "frame 0 was converted");
            ClipFixture.Near(0.2f, clip.PassTime, "and the pass time follows the new list");

            clip.LoadFromDef(null, 5);
            Assert.AreEqual(4, clip.clipIndex, "no definition changes nothing");
        }

        [Test]
        public void BuildGridAndBuildRowsLayCellsDownTheTexture()
        {
            var clip = new FrameClip();
            SPRITE_FRAME[] grid = clip.BuildGrid(0f, 0.5f, 0.5f, 0.5f, 2, 2, 3);
            Assert.AreEqual(3, grid.Length);
            Assert.IsTrue(ReferenceEquals(grid, clip.frames), "the grid becomes the clip's frames");
            ClipFixture.RectIs(0f, 0.5f, 0.5f, 0.5f, grid[0].uvRect, "top-left");
            ClipFixture.RectIs(0.5f, 0.5f, 0.5f, 0.5f, grid[1].uvRect, "top-right");
            ClipFixture.RectIs(0f, 0f, 0.5f, 0.5f, grid[2].uvRect, "bottom-left");
            ClipFixture.Near(-1f, grid[2].trimTopLeft.x, "cells are default-made frames");
            ClipFixture.Near(3f / 15f, clip.PassTime, "pass time");

            SPRITE_FRAME[] overfull = clip.BuildGrid(0f, 0.5f, 0.5f, 0.5f, 2, 2, 5);
            Assert.AreEqual(0f, overfull[4].sizeFactor.x, "a cell past columns × rows stays all zero");

            SPRITE_FRAME[] rows = clip.BuildRows(0.5f, 0.7f, 0.3f, 0.2f, 3);
            ClipFixture.RectIs(0.5f, 0.7f, 0.3f, 0.2f, rows[0].uvRect, "first cell at the origin");
            ClipFixture.RectIs(0f, 0.5f, 0.3f, 0.2f, rows[1].uvRect, "0.8 + 0.3 > 1.01: wraps one row lower");
            ClipFixture.RectIs(0.3f, 0.5f, 0.3f, 0.2f, rows[2].uvRect, "and goes on along the new row");

            SPRITE_FRAME[] same = clip.BuildRows(0.5f, 0.7f, 0.3f, 0.2f, 8, 9, 3);
            ClipFixture.RectIs(0.3f, 0.5f, 0.3f, 0.2f, same[2].uvRect, "the overload ignores its two extra numbers");

            Assert.IsNull(new GridClip().BuildFromSprite(null), "a grid without cells builds nothing");
        }
    }

    public class ClipChainTests
    {
        static ClipChain Chain(int loopCount, bool pingPong, params GridClip[] clips)
        {
            var chain = new ClipChain();
            foreach (GridClip clip in clips)
                chain.AppendClip(clip);
            chain.loopCount = loopCount;
            chain.pingPong = pingPong;
            chain.Rewind();
            return chain;
        }

        [Test]
        public void NextFramePlaysTheClipsAsOne()
        {
            ClipChain two = Chain(0, false, ClipFixture.Grid(2, 0f), ClipFixture.Grid(2, 10f));
            Assert.AreEqual("0 1 10 11 end", ClipFixture.Play(two));

            ClipChain looping = Chain(1, false, ClipFixture.Grid(2, 0f), ClipFixture.Grid(2, 10f));
            var positions = new List<string>();
            var frame = new SPRITE_FRAME();
            while (looping.NextFrame(ref frame))
                positions.Add(frame.uvRect.x + "@" + looping.FramePos);
            Assert.AreEqual("0@0 1@1 10@2 11@3 0@0 1@1 10@2 11@3", string.Join(" ", positions.ToArray()),
                            "a new cycle restarts at clip 0 and counts frames from 0 again");

            ClipChain single = Chain(0, true, ClipFixture.Grid(4, 0f));
            Assert.AreEqual("0 1 2 3 2 1 0 end", ClipFixture.Play(single), "one ping-pong clip");

            Assert.AreEqual("end", ClipFixture.Play(new ClipChain()), "a chain without clips");
        }

        [Test]
        public void PrepareReverseStartsAtTheLastClip()
        {
            ClipChain chain = Chain(0, false, ClipFixture.Grid(3, 0f), ClipFixture.Grid(2, 10f));
            chain.PrepareReverse();
            Assert.AreEqual(1, chain.ClipPos);
            Assert.AreEqual(-1, chain.Step);
            Assert.AreEqual(4, chain.FramePos);
            Assert.AreEqual(11f, chain.CurrentFrame().uvRect.x, "the chain shows the last clip's last frame");
        }

        [Test]
        public void TotalTimeCoversEveryClipCycleAndHalf()
        {
            var cases = new[]
            {
                new { loops = 1, pingPong = true, total = 12f },
                new { loops = 0, pingPong = false, total = 3f },
                new { loops = -1, pingPong = true, total = -1f },
            };
            foreach (var c in cases)
            {
                ClipChain chain = Chain(c.loops, c.pingPong, ClipFixture.Grid(15, 0f), ClipFixture.Grid(30, 100f));
                chain.UpdateTotalTime();
                ClipFixture.Near(c.total, chain.TotalTime, "loops " + c.loops + (c.pingPong ? " ping-pong" : ""), 1e-4f);
            }
        }

        [Test]
        public void EditsByIndexPastTheEndChangeNothingAndCopiesShareNoClip()
        {
            ClipChain chain = Chain(0, false, ClipFixture.Grid(15, 0f));
            chain.AppendFrames(1, ClipFixture.Frames(15));
            chain.SetFrames(3, ClipFixture.Frames(1));
            Assert.AreEqual(15, chain.clips[0].FrameCount, "an index past the clips changes nothing");
            ClipFixture.Near(1f, chain.TotalTime, "nor the total time");
            chain.AppendFrames(0, ClipFixture.Frames(15));
            ClipFixture.Near(2f, chain.TotalTime, "appending to clip 0 lengthens the chain");

            ClipChain copy = chain.Clone();
            Assert.IsFalse(ReferenceEquals(copy.clips[0], chain.clips[0]), "the copy owns its clips");
            Assert.AreEqual(30, copy.clips[0].FrameCount);
            ClipFixture.Near(2f, copy.TotalTime, "and its total time");
        }
    }

    public class AtlasDefinitionTests
    {
        [Test]
        public void FramesDefaultToTheWholeTextureAndConvertBothWays()
        {
            var made = new SPRITE_FRAME(0f);
            ClipFixture.RectIs(0f, 0f, 1f, 1f, made.uvRect, "default-made frame");
            Assert.AreEqual(new Vector2(0.5f, 0.5f), made.sizeFactor);
            Assert.AreEqual(new Vector2(-1f, 1f), made.trimTopLeft);
            Assert.AreEqual(new Vector2(1f, -1f), made.trimBottomRight);
            Assert.AreEqual(Vector2.zero, new SPRITE_FRAME().sizeFactor, "the all-zero value is not the default-made one");
            Assert.AreEqual(40, Marshal.SizeOf(typeof(SPRITE_FRAME)), "ten floats");

            var record = new AtlasFrame();
            ClipFixture.RectIs(0f, 0f, 0f, 0f, record.uvRect, "a new record waits for the atlas tool");
            Assert.AreEqual(new Vector2(0.5f, 0.5f), record.sizeFactor);

            var trimmed = new SPRITE_FRAME(0f);
            trimmed.uvRect = new Rect(0.1f, 0.2f, 0.3f, 0.4f);
            trimmed.sizeFactor = new Vector2(0.6f, 0.7f);
            trimmed.trimTopLeft = new Vector2(-0.5f, 0.25f);
            trimmed.trimBottomRight = new Vector2(0.75f, -0.125f);
            SPRITE_FRAME back = new AtlasFrame(new AtlasFrame(trimmed)).ToStruct();
            Assert.AreEqual(trimmed, back, "value to record to record to value keeps all ten floats");
            var copied = new SPRITE_FRAME();
            copied.Copy(new AtlasFrame(trimmed));
            Assert.AreEqual(trimmed, copied, "copying a record into a value");
            var into = new AtlasFrame();
            into.Copy(trimmed);
            Assert.AreEqual(trimmed, new SPRITE_FRAME(into), "copying a value into a record");
        }

        [Test]
        public void SerializedFieldsKeepTheirOrder()
        {
            var cases = new[]
            {
                new { type = typeof(SPRITE_FRAME), fields = "uvRect sizeFactor trimTopLeft trimBottomRight" },
                new { type = typeof(AtlasFrame), fields = "uvRect sizeFactor trimTopLeft trimBottomRight" },
                new { type = typeof(AtlasAnimDef), fields = "clipName imagePaths imageIds frames loopCount pingPong frameRate endAction" },
            };
            foreach (var c in cases)
            {
                var names = new List<string>();
                foreach (var field in c.type.GetFields())
                    names.Add(field.Name);
                Assert.AreEqual(c.fields, string.Join(" ", names.ToArray()), c.type.Name);
            }
        }

        [Test]
        public void EnsureArraysKeepsOneRecordPerImage()
        {
            var fresh = new AtlasAnimDef();
            Assert.AreEqual(15f, fresh.frameRate);
            Assert.AreEqual(0, fresh.loopCount);
            Assert.IsFalse(fresh.pingPong);
            Assert.AreEqual(0, fresh.endAction);
            Assert.AreEqual(0, fresh.imagePaths.Length);
            Assert.AreEqual(0, fresh.imageIds.Length);
            Assert.AreEqual(0, fresh.frames.Length);
            Assert.AreEqual("Over", new AtlasAnimDef("Over").clipName);

            var legacy = new AtlasAnimDef();
            legacy.imagePaths = new[] { "a.png", "b.png", "c.png" };
            legacy.imageIds = null;
            legacy.EnsureArrays();
            Assert.AreEqual(0, legacy.imageIds.Length, "missing ids become an empty array");
            Assert.AreEqual(3, legacy.frames.Length, "three paths and no ids: three records");
            Assert.AreEqual(new Vector2(0.5f, 0.5f), legacy.frames[2].sizeFactor, "default records");
            legacy.frames[1].uvRect = new Rect(0.25f, 0f, 0.25f, 0.5f);
            AtlasFrame packed = legacy.frames[1];
            legacy.EnsureArrays();
            Assert.IsTrue(ReferenceEquals(packed, legacy.frames[1]), "a list of the right length keeps its packed records");

            legacy.imageIds = new[] { "1", "2", "3", "4" };
            legacy.EnsureArrays();
            Assert.AreEqual(4, legacy.frames.Length, "a new number of ids replaces the records");
            ClipFixture.RectIs(0f, 0f, 0f, 0f, legacy.frames[1].uvRect, "with defaults to pack again");
        }

        [Test]
        public void CopyFromSharesNoArrayOrRecord()
        {
            var source = new AtlasAnimDef("run");
            source.imagePaths = new[] { "p" };
            source.imageIds = new[] { "i" };
            source.frames = new[] { new AtlasFrame() };
            source.frames[0].uvRect = new Rect(0.5f, 0.5f, 0.25f, 0.25f);
            source.loopCount = -1;
            source.pingPong = true;
            source.frameRate = 30f;
            source.endAction = 5;

            var copy = new AtlasAnimDef();
            copy.CopyFrom(source);
            Assert.AreEqual("run", copy.clipName);
            Assert.AreEqual(-1, copy.loopCount);
            Assert.IsTrue(copy.pingPong);
            Assert.AreEqual(30f, copy.frameRate);
            Assert.AreEqual(5, copy.endAction);
            Assert.AreEqual("p", copy.imagePaths[0]);
            Assert.AreEqual("i", copy.imageIds[0]);
            ClipFixture.RectIs(0.5f, 0.5f, 0.25f, 0.25f, copy.frames[0].uvRect, "the record's rectangle");
            Assert.IsFalse(ReferenceEquals(copy.imagePaths, source.imagePaths), "paths not shared");
            Assert.IsFalse(ReferenceEquals(copy.imageIds, source.imageIds), "ids not shared");
            Assert.IsFalse(ReferenceEquals(copy.frames, source.frames), "frame list not shared");
            Assert.IsFalse(ReferenceEquals(copy.frames[0], source.frames[0]), "records not shared");
        }
    }
}
