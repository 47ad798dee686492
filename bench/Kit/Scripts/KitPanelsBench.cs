using TalmarEngine;

// Two plain panels of thirty controls each under a panel switcher, with a UI manager for the
// input locks; every mode transition is one slide of the panel's local position, as the game's
// KitPanel has. PanelSwitch brings the other panel in (by index: forward, then back) and ends
// both transitions, as a finished slide ends them. PlainTransitions runs and ends the same
// transitions, with the same subjects, on two bare objects without panels or switcher.
public static class KitPanelsBench
{
    public const int ControlsPerPanel = 30;
    const float Slide = 0.5f;

    static UIPanelSwitcher s_Switcher;
    static UIPlainPanel[] s_Panels;
    static VexTransition[][] s_Plain;
    static int s_Current;
    static int s_Completed;

    static VexTransition[] Slides()
    {
        VexTransition[] list =
        {
            new VexTransition(UIPanelBase.BringInForwardName), new VexTransition(UIPanelBase.BringInBackName),
            new VexTransition(UIPanelBase.DismissForwardName), new VexTransition(UIPanelBase.DismissBackName)
        };
        for (int i = 0; i < list.Length; i++)
        {
            AnimSettings move = list[i].AddElement(VexAnimation.ANIM_TYPE.LocalPosition);
            bool bringIn = i < 2;
            move.mode = bringIn ? VexAnimation.VALUE_MODE.Explicit : VexAnimation.VALUE_MODE.Absolute;
            move.vector1 = new Vector3(i == 0 || i == 3 ? 2f : -2f, 0f, 0f);
            move.vector2 = Vector3.zero;
            move.duration = Slide;
            move.easing = VexAnimation.EASE_CURVE.OutExpo;
        }
        return list;
    }

    static GameObject WithControls(string name, Transform parent, bool controls)
    {
        GameObject go = new GameObject(name);
        if (parent != null)
            go.transform.parent = parent;
        for (int c = 0; c < ControlsPerPanel; c++)
        {
            GameObject child = new GameObject("Bench panel control");
            child.transform.parent = go.transform;
            child.transform.localPosition = new Vector3(0f, c * 0.1f, 0f);
            if (controls)
                child.AddComponent(typeof(KitBenchControl));
        }
        return go;
    }

    static void SetUp()
    {
        if (s_Switcher != null)
            return;
        GameObject hub = new GameObject("Bench UI manager");
        hub.active = false;
        UIManager manager = (UIManager)hub.AddComponent(typeof(UIManager));
        manager.inputSource = UIManager.INPUT_SOURCE.Touch;
        manager.Awake();

        GameObject top = new GameObject("Bench panel switcher");
        s_Switcher = (UIPanelSwitcher)top.AddComponent(typeof(UIPanelSwitcher));
        s_Panels = new UIPlainPanel[2];
        s_Plain = new VexTransition[2][];
        for (int p = 0; p < 2; p++)
        {
            GameObject go = WithControls("Bench panel", top.transform, true);
            UIPlainPanel panel = (UIPlainPanel)go.AddComponent(typeof(UIPlainPanel));
            panel.index = p;
            panel.transitions = new TransitionSet(Slides());
            s_Panels[p] = panel;

            // The same transitions on a bare object: the main subject and the thirty children
            // as further subjects, as a panel's set-up registers them.
            GameObject bare = WithControls("Bench bare", null, false);
            VexTransition[] plain = Slides();
            for (int i = 0; i < plain.Length; i++)
            {
                plain[i].SetSubject(bare);
                foreach (Transform child in bare.transform)
                    plain[i].AddSubject(child.gameObject);
                plain[i].AddCompletedHandler(t => s_Completed++);
            }
            s_Plain[p] = plain;
        }
        s_Switcher.startPanel = s_Panels[0];
        IEnumeratorRun(s_Switcher.Start());
        for (int p = 0; p < 2; p++)
            s_Panels[p].Start();
    }

    // The switcher's start routine without the engine's coroutines: it has no wait here.
    static void IEnumeratorRun(System.Collections.IEnumerator routine)
    {
        while (routine.MoveNext())
        {
        }
    }

    public static double PanelSwitch(int iterations)
    {
        SetUp();
        for (int n = 0; n < iterations; n++)
        {
            int next = 1 - s_Current;
            UIPanelBase previous = s_Panels[s_Current];
            UIPanelBase panel = s_Panels[next];
            bool back = panel.index < previous.index;
            s_Switcher.BringIn(panel);
            previous.GetTransition(back ? PanelTransition.DismissBack : PanelTransition.DismissForward).Complete();
            panel.GetTransition(back ? PanelTransition.BringInBack : PanelTransition.BringInForward).Complete();
            s_Current = next;
        }
        // The history would grow with every switch; it is not what is measured.
        s_Switcher.history.Clear();
        return s_Switcher.TransitioningCount + (s_Switcher.CurrentPanel == s_Panels[s_Current] ? 1 : 0);
    }

    public static double PlainTransitions(int iterations)
    {
        SetUp();
        s_Completed = 0;
        for (int n = 0; n < iterations; n++)
        {
            int next = 1 - s_Current;
            bool back = next < s_Current;
            VexTransition dismiss = s_Plain[s_Current][back ? (int)PanelTransition.DismissBack : (int)PanelTransition.DismissForward];
            VexTransition bringIn = s_Plain[next][back ? (int)PanelTransition.BringInBack : (int)PanelTransition.BringInForward];
            dismiss.Run();
            bringIn.Run();
            dismiss.Complete();
            bringIn.Complete();
            s_Current = next;
        }
        return s_Completed == 2 * iterations ? 1.0 : -1.0;
    }
}
