// Transitions and their settings records: running, completing and halting a group of animations,
// completion with endless elements, extra subjects, element editing, the copies between sets, and
// the settings record's defaults, copy and design-time fields.
using System;
using System.Collections.Generic;
using TalmarEngine;
using Object = TalmarEngine.Object;

namespace TalmarTests
{
    public class TransitionTests
    {
        [TearDown]
        public static void CleanUp()
        {
            AnimFixture.Clean();
            SpriteFixture.DestroyAll();
        }

        static VexTransition Transition(GameObject subject, List<string> told)
        {
            var transition = new VexTransition("Probe");
            transition.SetSubject(subject);
            transition.AddCompletedHandler(t => told.Add(t.name));
            return transition;
        }

        static AnimSettings Element(VexTransition transition, VexAnimation.ANIM_TYPE kind, VexAnimation.VALUE_MODE mode, Vector3 value, float duration)
        {
            AnimSettings settings = transition.AddElement(kind);
            settings.mode = mode;
            settings.vector1 = value;
            settings.duration = duration;
            return settings;
        }

        [Test]
        public void ATimedAndAnEndlessElementCompleteWhenTheTimedOneEnds()
        {
            GameObject go = AnimFixture.Object("Mover", Vector3.zero);
            var told = new List<string>();
            VexTransition transition = Transition(go, told);
            Element(transition, VexAnimation.ANIM_TYPE.LocalPosition, VexAnimation.VALUE_MODE.Absolute, new Vector3(1f, 0f, 0f), 0.25f);
            Element(transition, VexAnimation.ANIM_TYPE.LocalRotation, VexAnimation.VALUE_MODE.Relative, new Vector3(0f, 0f, 90f), -0.5f);
            transition.Run();
            Assert.IsTrue(transition.IsRunning() && transition.HasRunning(), "running");
            AnimFixture.Frames(1);
            Assert.AreEqual(0, told.Count, "not yet");
            AnimFixture.Frames(1);
            Assert.AreEqual("Probe", string.Join(" ", told.ToArray()), "told once when the timed element ended");
            Assert.IsTrue(!transition.IsRunning() && transition.HasRunning(), "the endless one still runs, but does not count");
            transition.Complete();
            Assert.AreEqual(2, told.Count, "Complete tells once more");
            Assert.IsFalse(transition.HasRunning());
            transition.Complete();
            Assert.AreEqual(2, told.Count, "with nothing running nobody is told");

            VexTransition endless = Transition(go, told);
            Element(endless, VexAnimation.ANIM_TYPE.LocalScale, VexAnimation.VALUE_MODE.Relative, Vector3.one, -0.25f);
            endless.Run();
            AnimFixture.Frames(5);
            Assert.AreEqual(2, told.Count, "only endless elements: nobody is told until stopped");
            endless.Halt();
            Assert.AreEqual(3, told.Count);
        }

        [Test]
        public void RunWhileRunningTellsOnceAndStartsAgain()
        {
            GameObject go = AnimFixture.Object("Mover", Vector3.zero);
            var told = new List<string>();
            VexTransition transition = Transition(go, told);
            Element(transition, VexAnimation.ANIM_TYPE.LocalPosition, VexAnimation.VALUE_MODE.Relative, new Vector3(1f, 0f, 0f), 0.5f);
            transition.Run();
            AnimFixture.Frames(2);
            transition.Run();
            Assert.AreEqual(1, told.Count, "the interrupted run is told once");
            AnimFixture.Near(new Vector3(1f, 0f, 0f), go.transform.localPosition, "the relative element jumped to its end");
            Assert.AreEqual(1, AnimationRunner.ActiveCount, "one animation runs again");
            AnimFixture.Frames(4);
            AnimFixture.Near(new Vector3(2f, 0f, 0f), go.transform.localPosition, "the new run went on from there");
            Assert.AreEqual(2, told.Count, "and was told at its end");
        }

        [Test]
        public void HaltEndsRelativeElementsAndLeavesTheOthersWhereTheyStand()
        {
            var cases = new[]
            {
                new { mode = VexAnimation.VALUE_MODE.Relative, want = new Vector3(2f, 0f, 0f) },
                new { mode = VexAnimation.VALUE_MODE.Absolute, want = new Vector3(0.5f, 0f, 0f) },
                new { mode = VexAnimation.VALUE_MODE.Explicit, want = new Vector3(0.5f, 0f, 0f) },
            };
            foreach (var c in cases)
            {
                GameObject go = AnimFixture.Object("Mover", Vector3.zero);
                var told = new List<string>();
                VexTransition transition = Transition(go, told);
                AnimSettings settings = Element(transition, VexAnimation.ANIM_TYPE.LocalPosition, c.mode, new Vector3(2f, 0f, 0f), 1f);
                settings.vector2 = new Vector3(2f, 0f, 0f);
                settings.vector1 = c.mode == VexAnimation.VALUE_MODE.Explicit ? Vector3.zero : settings.vector1;
                transition.Run();
                AnimFixture.Frames(2);
                transition.Halt();
                AnimFixture.Near(c.want, go.transform.localPosition, c.mode + " after Halt");
                Assert.AreEqual(1, told.Count, c.mode + ": told once");
                Assert.AreEqual(0, AnimationRunner.ActiveCount, c.mode + ": nothing left running");
            }
        }

        [Test]
        public void ColourElementsReachTheExtraSubjectsAndRunNeedsASubject()
        {
            var told = new List<string>();
            VexTransition nobody = Transition(null, told);
            nobody.AddElement(VexAnimation.ANIM_TYPE.SpriteAlpha);
            nobody.Run();
            Assert.AreEqual(0, told.Count, "no subject: nothing starts and nobody is told");

            QuadProbeSprite main = SpriteFixture.Sprite(1f, 1f, SpriteRoot.PIVOT.Middle);
            QuadProbeSprite a = SpriteFixture.Sprite(1f, 1f, SpriteRoot.PIVOT.Middle), b = SpriteFixture.Sprite(1f, 1f, SpriteRoot.PIVOT.Middle);
            VexTransition transition = Transition(main.gameObject, told);
            AnimSettings tint = transition.AddElement(VexAnimation.ANIM_TYPE.SpriteAlpha);
            tint.color1 = new Color(1f, 1f, 1f, 0f);
            tint.duration = 0.25f;
            Element(transition, VexAnimation.ANIM_TYPE.LocalPosition, VexAnimation.VALUE_MODE.Relative, Vector3.one, 0.25f);
            transition.AddSubject(a.gameObject);
            transition.AddSubject(b.gameObject);
            transition.RemoveSubject(b.gameObject);
            transition.Run();
            Assert.AreEqual(3, AnimationRunner.ActiveCount, "the alpha on the main and the extra subject, the move on the main only");
            AnimFixture.Frames(2);
            Assert.IsTrue(main.tint.a == 0f && a.tint.a == 0f && b.tint.a == 1f, "faded: main and the extra subject, not the removed one");
            AnimFixture.Near(Vector3.zero, a.transform.localPosition, "extra subjects get only the colour elements");
            Assert.AreEqual(1, told.Count, "told once");

            // An element that cannot start on the subject: told at once.
            VexTransition failing = Transition(AnimFixture.Object("Plain", Vector3.zero), told);
            failing.AddElement(VexAnimation.ANIM_TYPE.SpriteColor);
            failing.Run();
            Assert.AreEqual(2, told.Count, "nothing started: told at once");
            Assert.AreEqual(0, AnimationRunner.ActiveCount);
        }

        [Test]
        public void PauseAndAnAnimationClearedFromTheRunnerDoNotReachOtherOwners()
        {
            GameObject go = AnimFixture.Object("Mover", Vector3.zero);
            var told = new List<string>();
            VexTransition transition = Transition(go, told);
            Element(transition, VexAnimation.ANIM_TYPE.LocalPosition, VexAnimation.VALUE_MODE.Absolute, new Vector3(1f, 0f, 0f), 1f);
            transition.Run();
            AnimFixture.Frames(2);
            transition.PauseRunning();
            AnimFixture.Frames(2);
            AnimFixture.Near(new Vector3(0.25f, 0f, 0f), go.transform.localPosition, "paused");
            transition.ResumeRunning();
            AnimFixture.Frames(2);
            AnimFixture.Near(new Vector3(0.5f, 0f, 0f), go.transform.localPosition, "resumed");

            // The runner drops the animation without notice; it is handed out again to someone else.
            AnimationRunner.Instance.ClearAll();
            GameObject other = AnimFixture.Object("Other", Vector3.zero);
            LocalPositionAnim theirs = LocalPositionAnim.Launch(other, VexAnimation.VALUE_MODE.Absolute, Vector3.one, null, 1f, 0f, null, null);
            transition.Halt();
            Assert.IsTrue(theirs.running, "the transition's stale link does not stop another owner's animation");
        }

        [Test]
        public void ElementEditingAndLabels()
        {
            var transition = new VexTransition("Edited");
            Assert.AreEqual(0, transition.AddElement(), "the first index");
            Assert.IsTrue(transition.edited && transition.kinds[0] == VexAnimation.ANIM_TYPE.LocalPosition, "a position element, marked edited");
            Assert.IsTrue(transition.settings[0].owner == transition, "owned by the transition");
            transition.AddElement(VexAnimation.ANIM_TYPE.SpriteColor);
            transition.settings[1].owner = null;
            string[] labels = transition.GetElementLabels();
            Assert.IsTrue(labels[0].StartsWith("0") && labels[0].EndsWith("LocalPosition") && labels[1].StartsWith("1") && labels[1].EndsWith("SpriteColor"),
                          string.Join(" | ", labels));
            Assert.IsTrue(transition.settings[1].owner == transition, "labelling takes the records over");

            transition.edited = false;
            transition.SetElementKind(5, VexAnimation.ANIM_TYPE.LocalScale);
            transition.SetElementKind(0, VexAnimation.ANIM_TYPE.LocalPosition);
            Assert.IsFalse(transition.edited, "an index outside or the same kind changes nothing");
            transition.SetElementKind(0, VexAnimation.ANIM_TYPE.LocalScale);
            Assert.IsTrue(transition.edited && transition.kinds[0] == VexAnimation.ANIM_TYPE.LocalScale);
            transition.RemoveElementAt(7);
            Assert.AreEqual(2, transition.kinds.Length, "an index outside removes nothing");
            transition.RemoveElementAt(0);
            Assert.IsTrue(transition.kinds.Length == 1 && transition.settings.Length == 1 && transition.kinds[0] == VexAnimation.ANIM_TYPE.SpriteColor);

            var copy = new VexTransition("Copy") { edited = true };
            copy.CopyFrom(transition);
            Assert.IsFalse(copy.edited, "CopyFrom clears the mark");
            Assert.IsTrue(copy.settings[0] != transition.settings[0] && copy.settings[0].owner == copy, "fresh records of its own");
            Assert.AreEqual("Copy", copy.name);
        }

        [Test]
        public void SetsCopyToOtherSlotsAndCloneWithoutSubjects()
        {
            GameObject go = AnimFixture.Object("Subject", Vector3.zero);
            var first = new VexTransition("From Normal");
            first.AddElement(VexAnimation.ANIM_TYPE.LocalScale).duration = 0.5f;
            first.SetSubject(go);
            first.AddSubject(go);
            var second = new VexTransition("From Over");
            var third = new VexTransition("From Active");
            third.AddElement(VexAnimation.ANIM_TYPE.SpriteAlpha);
            var set = new TransitionSet(new[] { first, second, third });
            Assert.AreEqual("From Normal,From Over,From Active", string.Join(",", set.GetNames()));

            set.CopyToOthers(1);
            Assert.AreEqual(0, second.kinds.Length, "an empty source copies nothing without force");
            set.CopyToOthers(0);
            Assert.IsTrue(second.kinds.Length == 1 && third.kinds[0] == VexAnimation.ANIM_TYPE.SpriteAlpha, "the edited slot is spared");
            set.ForceCopyToOthers(0);
            Assert.IsTrue(third.kinds[0] == VexAnimation.ANIM_TYPE.LocalScale && !third.edited, "forced: overwritten, mark cleared");
            set.CopyToOthers(9);

            var clone = new TransitionSet();
            first.edited = true;
            set.CloneInto(clone, true);
            Assert.AreEqual("From Normal,From Over,From Active", string.Join(",", clone.GetNames()));
            VexTransition copied = clone.list[0];
            Assert.IsTrue(copied != first && copied.kinds[0] == VexAnimation.ANIM_TYPE.LocalScale && copied.settings[0].duration == 0.5f, "elements copied");
            Assert.IsTrue(copied.edited, "edited flags copied on request");
            Assert.IsTrue(copied.GetSubject() == null && copied.GetExtraSubjects().Count == 0, "no subjects");

            set.MarkAllEdited();
            Assert.IsTrue(first.edited && second.edited && third.edited);
            set.CloneInto(null);
            Assert.IsNull(new TransitionSet(null).GetNames());
        }
    }

    public class AnimSettingsTests
    {
        // Answers each field with a value of its own and records the labels asked for.
        class RecordingDrawer : IFieldDrawer
        {
            public readonly List<string> asked = new List<string>();
            public float number;
            public object EnumField(string label, object value) { asked.Add("enum"); return value; }
            public Color ColorField(string label, Color value) { asked.Add("color"); return value; }
            public Vector3 VectorField(string label, Vector3 value) { asked.Add("vector"); return value; }
            public float FloatField(string label, float value) { asked.Add("float"); return label == "Target weight" ? number : value; }
            public string TextField(string label, string value) { asked.Add("text"); return "wave"; }
            public object ExtraField(string label, object value) { return value; }
        }

        [Test]
        public void ANewRecordHasItsDefaultsAndCopyFromKeepsTheOwner()
        {
            var owner = new VexTransition("Owner");
            var record = new AnimSettings(owner);
            Assert.IsTrue(record.mode == VexAnimation.VALUE_MODE.Absolute && record.easing == VexAnimation.EASE_CURVE.Linear, "absolute, linear");
            Assert.IsTrue(record.color1 == Color.white && record.color2 == Color.white, "white colours");
            Assert.IsTrue(record.clipName == "" && record.vector1 == Vector3.zero && record.float2 == 0f, "empty values");
            Assert.IsFalse(record.pingPong || record.delayEachCycle || record.resetEachCycle, "flags clear");

            var source = new AnimSettings(new VexTransition("Other")) { mode = VexAnimation.VALUE_MODE.Explicit, delay = 2f, clipName = "x", resetEachCycle = true };
            record.CopyFrom(source);
            Assert.IsTrue(record.Owner == owner && record.mode == VexAnimation.VALUE_MODE.Explicit && record.delay == 2f &&
                          record.clipName == "x" && record.resetEachCycle, "copied, owner kept");
        }

        [Test]
        public void TheClipWeightIsHeldToZeroToOneAndAChangeMarksTheOwnerEdited()
        {
            var cases = new[] { new { entered = 1.7f, stored = 1f }, new { entered = -0.2f, stored = 0f }, new { entered = 0.4f, stored = 0.4f } };
            foreach (var c in cases)
            {
                var owner = new VexTransition("Owner");
                var record = new AnimSettings(owner) { duration = 1f };
                var drawer = new RecordingDrawer { number = c.entered };
                GUI.valueChanged = false;
                record.DrawFields(VexAnimation.ANIM_TYPE.ClipBlend, null, drawer, true);
                Assert.AreEqual(c.stored, record.float1, "weight entered as " + c.entered);
                Assert.AreEqual("wave", record.clipName);
                Assert.AreEqual("float float text float", string.Join(" ", drawer.asked.ToArray()), "delay, duration, clip, weight");
                Assert.IsFalse(owner.edited, "the drawer reported no change");
            }

            var edited = new VexTransition("Edited");
            var kick = new AnimSettings(edited) { duration = 1f };
            var marking = new MarkingDrawer();
            GUI.valueChanged = true;
            kick.DrawFields(VexAnimation.ANIM_TYPE.PositionKick, null, marking, true);
            Assert.IsTrue(edited.edited, "a changed field marks the owner");
            Assert.IsTrue(GUI.valueChanged, "the flag keeps the change from before");
            GUI.valueChanged = false;
        }

        class MarkingDrawer : RecordingDrawerBase
        {
            public override Vector3 VectorField(string label, Vector3 value)
            {
                GUI.valueChanged = true;
                return value + Vector3.one;
            }
        }

        class RecordingDrawerBase : IFieldDrawer
        {
            public virtual object EnumField(string label, object value) { return value; }
            public virtual Color ColorField(string label, Color value) { return value; }
            public virtual Vector3 VectorField(string label, Vector3 value) { return value; }
            public virtual float FloatField(string label, float value) { return value; }
            public virtual string TextField(string label, string value) { return value; }
            public virtual object ExtraField(string label, object value) { return value; }
        }
    }
}
