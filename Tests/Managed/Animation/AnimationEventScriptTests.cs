// Animation events from scripts: a script's own event owns its record and can be changed and
// added again; the event a handler receives is lent: readable, refusing changes, and out of scope
// once the handler returns. The two fields the engine reads sit where it reads them.
using System;
using TalmarEngine;
using Object = TalmarEngine.Object;

namespace TalmarTests
{
    public class AnimationEventScriptTests
    {
        const string kRefusal = "AnimationEvents sent by an Animation Event callback may not modify the AnimationEvent data";

        [Test]
        public void EventsReachHandlersLentReadOnlyAndOutOfScopeAfter()
        {
            AnimationEventReceiver.Clear();
            AnimationEventReceiver receiver = Native.AddScriptToNewGameObject<AnimationEventReceiver>();
            GameObject go = receiver.gameObject;
            Animation animation = go.AddComponent<Animation>();
            AnimationClip clip = new AnimationClip();
            clip.SetCurve("", typeof(Transform), "localPosition.x", AnimationCurve.LineBetween(0, 0, 1, 1));

            AnimationEvent evt = new AnimationEvent();
            long pointer;
            int fromScript;
            AnimationNative.EventHolderFields(evt, out pointer, out fromScript);
            Assert.IsTrue(pointer != 0, "a script's event holds its record");
            Assert.AreEqual(1, fromScript, "and is marked as the script's");
            evt.time = 0.5f;
            evt.functionName = "OnStep";
            evt.floatParameter = 2.5f;
            evt.intParameter = 3;
            evt.messageOptions = SendMessageOptions.DontRequireReceiver;
            evt.objectReferenceParameter = go;
            evt.data = "both";
            Assert.AreEqual("both", evt.stringParameter, "data and stringParameter are one field");
            evt.stringParameter = "half";
            Assert.AreEqual("half", evt.data);
            Assert.IsTrue(evt.objectReferenceParameter == go);
            Assert.AreEqual(SendMessageOptions.DontRequireReceiver, evt.messageOptions);
            Assert.IsNull(evt.animationState, "no firing state outside a callback");
            clip.AddEvent(evt);

            // The clip keeps a copy: the same event, changed, is a second event.
            evt.time = 0.75f;
            evt.functionName = "OnPlain";
            evt.floatParameter = 7;
            clip.AddEvent(evt);
            Assert.AreEqual(3, evt.intParameter);

            animation.AddClip(clip, "events");
            Assert.IsTrue(animation.Play("events"));
            AnimationNative.Advance(animation, 0.6);
            Assert.AreEqual(1, AnimationEventReceiver.calls, "the first event fired once");
            Assert.AreEqual(2.5f, AnimationEventReceiver.seenFloat);
            Assert.AreEqual("half", AnimationEventReceiver.seenString);
            Assert.AreEqual(kRefusal, AnimationEventReceiver.refusal);
            Assert.IsTrue(AnimationEventReceiver.seenState == animation["events"], "the firing state");

            AnimationEvent kept = AnimationEventReceiver.kept;
            NullReferenceException gone = Assert.Throws<NullReferenceException>(() => { float t = kept.time; });
            Assert.AreEqual("Animation Event is out of scope", gone.Message);
            Assert.Throws<NullReferenceException>(() => { string f = kept.functionName; });
            Assert.AreEqual(kRefusal, Assert.Throws<TalmarException>(() => kept.time = 1).Message);
            AnimationNative.EventHolderFields(kept, out pointer, out fromScript);
            Assert.IsTrue(pointer == 0 && fromScript == 0, "a lent event after its callback");
            Assert.Throws<NullReferenceException>(() => clip.AddEvent(kept));

            AnimationNative.Advance(animation, 0.8);
            Assert.AreEqual(1, AnimationEventReceiver.plainCalls, "the copied event fired with its own values");
            Assert.AreEqual(7f, AnimationEventReceiver.seenFloat);
            Assert.AreEqual(1, AnimationEventReceiver.calls);
            Object.DestroyImmediate(go);
            Object.DestroyImmediate(clip);
        }

        [Test]
        public void EventsCollectedInBulkFreeTheirRecords()
        {
            for (int round = 0; round < 4; round++)
            {
                for (int i = 0; i < 2000; i++)
                {
                    AnimationEvent e = new AnimationEvent();
                    e.functionName = "Handler" + i;
                    e.stringParameter = "a longer parameter text that needs its own heap block " + i;
                }
                GC.Collect();
                GC.WaitForPendingFinalizers();
            }
            Assert.AreEqual("", new AnimationEvent().functionName);
        }
    }
}
