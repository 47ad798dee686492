// Small controls for the kit's control tests: a sprite control and a text control with one state
// each, a container that logs what it is told, a manager with the fixture font, and labels whose
// corners a test places by hand.
using System;
using System.Collections.Generic;
using TalmarEngine;
using Object = TalmarEngine.Object;

namespace TalmarTests
{
    public class ProbeSpriteControl : SpriteControlBase
    {
        [NonSerialized] public AtlasAnimDef[] defs = { new AtlasAnimDef("Look") };
        [NonSerialized] public TransitionSet[] sets;
        [NonSerialized] public string stateLabel = KitNames.NoChangeLabel;

        public override AtlasAnimDef[] GetClipDefs() { return defs; }
        public override void SetClipDefs(AtlasAnimDef[] d) { defs = d; }
        public override TransitionSet[] Transitions { get { return sets; } set { sets = value; } }
        public override string GetStateLabel(int state) { return stateLabel; }
    }

    public class ProbeTextControl : TextControlBase
    {
        [NonSerialized] public TransitionSet[] sets;
        [NonSerialized] public string stateLabel = KitNames.NoChangeLabel;

        public override TransitionSet[] Transitions { get { return sets; } set { sets = value; } }
        public override TransitionSet GetTransitions(int state) { return null; }
        public override string[] StateNames { get { return new[] { "Only" }; } }
        public override string GetStateLabel(int state) { return stateLabel; }
    }

    // A container control that logs the children it is given; records passed on reach its log of
    // events.
    public class ProbeControlContainer : KitProbe, IUIObjectContainer
    {
        [NonSerialized] public List<string> log = new List<string>();
        public string Log { get { return string.Join(",", log.ToArray()); } }
        public void AddChild(GameObject child) { log.Add("+" + child.name); }
        public void RemoveChild(GameObject child) { log.Add("-" + child.name); }
        public void AddSubject(GameObject subject) { }
        public void RemoveSubject(GameObject subject) { }
    }

    public static class ControlFixture
    {
        static readonly List<Object> s_Made = new List<Object>();

        public static T Keep<T>(T made) where T : Object
        {
            s_Made.Add(made);
            return made;
        }

        public static void DestroyAll()
        {
            for (int i = s_Made.Count - 1; i >= 0; i--)
                if (s_Made[i] != null)
                    Object.DestroyImmediate(s_Made[i]);
            s_Made.Clear();
        }

        // A started sprite control whose quad runs from (-w/2, -h/2) to (w/2, h/2), with a box.
        public static T Sprite<T>(string name = "Control", float w = 2f, float h = 1f, bool box = true) where T : SpriteControlBase
        {
            T control = Native.AddScriptToNewGameObject<T>();
            Keep(control.gameObject);
            control.name = name;
            control.pivot = SpriteRoot.PIVOT.Middle;
            control.Start();
            control.Resize(w, h);
            if (box)
                control.AddCollider();
            return control;
        }

        // A manager carrying the fixture font, with no camera of its own.
        public static UIManager Manager()
        {
            UIManager manager = Native.AddScriptToNewGameObject<UIManager>();
            Keep(manager.gameObject);
            manager.defaultFont = TextFixture.Asset("Control font");
            manager.defaultFontMaterial = TextFixture.Material();
            return manager;
        }

        // A started label under the control whose laid-out corners are the given ones.
        public static SpriteText PlacedLabel(Component control, Vector3 topLeft, Vector3 bottomRight)
        {
            GameObject go = TextFixture.Holder("Placed label");
            go.transform.parent = control.transform;
            go.transform.localPosition = Vector3.zero;
            SpriteText label = Native.AddScriptTo<SpriteText>(go.transform);
            label.hasStarted = true;
            label.placedTopLeft = topLeft;
            label.placedBottomRight = bottomRight;
            return label;
        }

        public static string V(Vector3 v)
        {
            return string.Format("({0:0.###}, {1:0.###}, {2:0.###})", v.x + 0f, v.y + 0f, v.z + 0f);
        }

        public static POINTER_INFO Record(POINTER_INFO.EVENT_KIND kind, POINTER_INFO.POINTER_KIND type = POINTER_INFO.POINTER_KIND.Touch)
        {
            return new POINTER_INFO { inputEvent = kind, type = type };
        }
    }
}
