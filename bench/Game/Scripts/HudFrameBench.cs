using System;
using System.Reflection;
using TalmarEngine;

// One frame of the level loop's HUD behaviours: the repair hint shown or hidden over a 40-node tree
// (renderers everywhere, a kit push button on every fourth node) and its progress step, the
// fire button's update, the help overlay's and the intermission screen's updates and 20 spinning
// pulses; against a loop making the same renderer, SetHidden and inputEnabled writes and turning
// the same 20 transforms.
[GameBenchmark(100)]
public static class HudFrameBench
{
    const int kNodes = 40, kPulses = 20;
    static RepairHint s_Hint;
    static HudFireButton s_Fire;
    static Action s_HelpUpdate, s_IntermissionUpdate;
    static Action[] s_PulseUpdates;
    static Renderer[] s_Renderers;
    static SpriteRoot[] s_Sprites;
    static UIPushButton[] s_Controls;
    static Transform[] s_Pulses;
    static SpriteRoot s_FireSprite;

    static Action Message(MonoBehaviour target, string name)
    {
        MethodInfo method = target.GetType().GetMethod(name, BindingFlags.Instance | BindingFlags.NonPublic | BindingFlags.Public);
        return (Action)Delegate.CreateDelegate(typeof(Action), target, method);
    }

    static GameObject Node(string name, Transform parent)
    {
        var go = new GameObject(name);
        go.AddComponent(typeof(MeshFilter));
        go.AddComponent(typeof(MeshRenderer));
        if (parent)
            go.transform.parent = parent;
        return go;
    }

    static void Setup()
    {
        if (s_Hint)
            return;
        var manager = new GameObject("Bench Manager");
        manager.tag = GameTags.ManagerTag;
        var help = (HudController)manager.AddComponent(typeof(HudController));
        var intermission = (IntermissionScreen)manager.AddComponent(typeof(IntermissionScreen));
        intermission.autoRefresh = true;
        s_HelpUpdate = Message(help, "Update");
        s_IntermissionUpdate = Message(intermission, "Update");

        // The hint's tree: a root and 39 nodes, each hung below an earlier one (a few levels deep).
        s_Renderers = new Renderer[kNodes];
        s_Sprites = new SpriteRoot[kNodes];
        s_Controls = new UIPushButton[kNodes];
        var nodes = new GameObject[kNodes];
        for (int i = 0; i < kNodes; i++)
        {
            GameObject node;
            if (i % 4 == 0)
            {
                UIPushButton sprite = UIPushButton.Create("Bench hint node " + i, Vector3.zero);
                node = sprite.gameObject;
                if (i > 0)
                    node.transform.parent = nodes[(i - 1) / 3].transform;
                s_Sprites[i] = sprite;
                s_Controls[i] = sprite;
            }
            else
            {
                node = Node("Bench hint node " + i, i > 0 ? nodes[(i - 1) / 3].transform : null);
            }
            nodes[i] = node;
            s_Renderers[i] = node.renderer;
        }
        s_Hint = (RepairHint)nodes[0].AddComponent(typeof(RepairHint));
        s_Hint.firstFrame = false;
        var barricade = (Barricade)new GameObject("Bench Barricade").AddComponent(typeof(Barricade));
        barricade.broken = true;
        barricade.maxHealth = 50f;
        s_Hint.SetWatchedObject(barricade.gameObject);

        AtlasSprite face = AtlasSprite.Create("Bench Fire Button", Vector3.zero);
        s_FireSprite = face;
        s_Fire = (HudFireButton)face.gameObject.AddComponent(typeof(HudFireButton));

        s_Pulses = new Transform[kPulses];
        s_PulseUpdates = new Action[kPulses];
        for (int i = 0; i < kPulses; i++)
        {
            var go = new GameObject("Bench Pulse " + i);
            var pulse = (SpinningPulse)go.AddComponent(typeof(SpinningPulse));
            s_PulseUpdates[i] = Message(pulse, "Update");
            s_Pulses[i] = go.transform;
        }
    }

    // Every iteration is one frame; the hint shows and hides on alternate frames, so every frame
    // writes the whole tree.
    public static double Measured(int iterations)
    {
        Setup();
        double sum = 0;
        for (int i = 0; i < iterations; i++)
        {
            if (i % 2 == 0)
                s_Hint.Evaluate();
            else
                s_Hint.Hide();
            s_Hint.UpdateHint();
            s_Fire.UpdateFireButton();
            s_HelpUpdate();
            s_IntermissionUpdate();
            for (int k = 0; k < kPulses; k++)
                s_PulseUpdates[k]();
            sum += s_Hint.visible ? 1 : 0;
        }
        return sum + s_Pulses[0].rotation.y;
    }

    public static double Reference(int iterations)
    {
        Setup();
        double sum = 0;
        for (int i = 0; i < iterations; i++)
        {
            bool shown = i % 2 == 0;
            for (int k = 0; k < kNodes; k++)
            {
                s_Renderers[k].enabled = shown;
                if (s_Sprites[k])
                {
                    s_Sprites[k].SetHidden(!shown);
                    s_Controls[k].inputEnabled = shown;
                }
            }
            s_FireSprite.renderer.enabled = true;
            s_FireSprite.SetHidden(false);
            for (int k = 0; k < kPulses; k++)
                s_Pulses[k].RotateAround(Vector3.up, Time.deltaTime);
            sum += shown ? 1 : 0;
        }
        return sum + s_Pulses[0].rotation.y;
    }
}
