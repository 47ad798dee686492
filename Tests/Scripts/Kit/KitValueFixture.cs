// Helpers of the value controls' tests: a log of value changes and commits, a script whose method
// the controls invoke, a panel that logs how it is shown, and the controls made and started under
// a parent of the test's.
using System;
using System.Collections.Generic;
using TalmarEngine;
using Object = TalmarEngine.Object;

namespace TalmarTests
{
    // What the controls reported, in order.
    public sealed class ValueLog
    {
        public readonly List<string> lines = new List<string>();

        public override string ToString() { return string.Join(",", lines.ToArray()); }

        public ValueChangedDelegate Changed(Func<IUIObject, string> describe)
        {
            return o => lines.Add(describe(o));
        }

        public CommitDelegate Committed()
        {
            return c => lines.Add("commit " + c.Content);
        }
    }

    // The target of a control's invoked method.
    public class InvokeTarget : MonoBehaviour
    {
        [NonSerialized] public int picked;

        public void Picked() { ++picked; }
    }

    // A panel that only logs its being brought in and dismissed.
    public class LoggingPanel : UIPanelBase
    {
        [NonSerialized] public List<string> shown = new List<string>();

        public override TransitionSet Transitions { get { return null; } }
        public override void BringIn() { shown.Add("in"); }
        public override void Dismiss() { shown.Add("out"); }

        public string Shown { get { return string.Join(",", shown.ToArray()); } }
    }

    public static class KitValueFixture
    {
        public static GameObject Parent(string name = "Group")
        {
            return ControlFixture.Keep(new GameObject(name));
        }

        // A control of type T under the parent (none: at the root), awake but not started.
        public static T Made<T>(string name, GameObject parent = null) where T : MonoBehaviour
        {
            T control = Native.AddScriptToNewGameObject<T>();
            ControlFixture.Keep(control.gameObject);
            control.name = name;
            if (parent != null)
                control.transform.parent = parent.transform;
            return control;
        }

        // A started sprite radio button under the parent, its quad 2 x 1 around its transform.
        public static UIRadioControlBase Radio(string name, GameObject parent)
        {
            UIRadioControlBase radio = Made<UIRadioControlBase>(name, parent);
            radio.pivot = SpriteRoot.PIVOT.Middle;
            radio.Resize(2f, 1f);
            radio.Start();
            return radio;
        }

        public static POINTER_INFO Tap() { return ControlFixture.Record(POINTER_INFO.EVENT_KIND.Tap); }

        public static POINTER_INFO At(POINTER_INFO.EVENT_KIND kind, float x)
        {
            POINTER_INFO ptr = ControlFixture.Record(kind);
            ptr.ray = new Ray(new Vector3(x, 0f, -10f), Vector3.forward);
            return ptr;
        }

        // A source whose clip can be played as a one-shot (the recording sound system runs).
        public static AudioSource Sound(Component on)
        {
            AudioSource source = (AudioSource)on.gameObject.AddComponent(typeof(AudioSource));
            source.clip = AudioNative.MakeClip(20, 0);
            return source;
        }

        public static void Near(float expected, float actual, string what)
        {
            Assert.IsTrue(Mathf.Abs(expected - actual) < 1e-4f, what + ": expected " + expected + ", got " + actual);
        }
    }
}
