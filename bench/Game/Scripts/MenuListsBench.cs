using System;
using System.Reflection;
using System.Text;
using TalmarEngine;
using Object = TalmarEngine.Object;

// A 100-row shop list's buy-button toggles for one frame (every item owned: the mark shown, the
// button hidden), against the same renderer writes in a plain loop.
[GameBenchmark(200)]
public static class ShopToggleFrameBench
{
    const int kRows = 100;
    static Action[] s_Steps;
    static Renderer[] s_Marks, s_Buttons;

    static void Make()
    {
        if (s_Steps != null)
            return;
        s_Steps = new Action[kRows];
        s_Marks = new Renderer[kRows];
        s_Buttons = new Renderer[kRows];
        MethodInfo update = typeof(RendererMaterialToggle).GetMethod("Update", BindingFlags.Instance | BindingFlags.NonPublic);
        for (int i = 0; i < kRows; i++)
        {
            var item = new GameObject("Item" + i);
            var unlockable = (UnlockableItem)item.AddComponent(typeof(UnlockableItem));
            unlockable.unlocked = true;
            var button = new GameObject("Buy" + i);
            button.AddComponent(typeof(MeshFilter));
            s_Buttons[i] = (Renderer)button.AddComponent(typeof(MeshRenderer));
            var mark = new GameObject("Mark" + i);
            mark.AddComponent(typeof(MeshFilter));
            s_Marks[i] = (Renderer)mark.AddComponent(typeof(MeshRenderer));
            var toggle = (RendererMaterialToggle)button.AddComponent(typeof(RendererMaterialToggle));
            toggle.item = item;
            toggle.unlockedMark = mark;
            s_Steps[i] = (Action)Delegate.CreateDelegate(typeof(Action), toggle, update);
        }
    }

    public static double Measured(int iterations)
    {
        Make();
        double shown = 0;
        for (int n = 0; n < iterations; n++)
        {
            foreach (Action step in s_Steps)
                step();
            shown += s_Marks[n % kRows].enabled ? 1 : 0;
        }
        return shown;
    }

    public static double Reference(int iterations)
    {
        Make();
        double shown = 0;
        for (int n = 0; n < iterations; n++)
        {
            for (int i = 0; i < kRows; i++)
            {
                s_Marks[i].enabled = true;
                s_Buttons[i].enabled = false;
            }
            shown += s_Marks[n % kRows].enabled ? 1 : 0;
        }
        return shown;
    }
}

// Reading a score reply of as many records as one reply may add and building its rows, against
// splitting the same text at '^' and as many clones of the row template.
[GameBenchmark(5)]
public static class ScoreReplyBench
{
    const int kRecords = ScoreBoardLoader.MaxRecords;
    static string s_Reply;
    static ScoreBoardLoader s_Loader;

    static void Make()
    {
        if (s_Loader != null)
            return;
        var text = new StringBuilder();
        for (int i = 0; i < kRecords; i++)
            text.Append(i > 0 ? "^" : "").Append("name^Player").Append(i).Append("^waves^").Append(i % 40).Append("^score^")
                .Append(i * 37).Append("^ratio^").Append(i % 100).Append("^cash^").Append(i * 5).Append("^end^1");
        s_Reply = text.ToString();
        var template = new GameObject("RowTemplate");
        template.AddComponent(typeof(ScoreRow));
        s_Loader = (ScoreBoardLoader)new GameObject("Loader").AddComponent(typeof(ScoreBoardLoader));
        s_Loader.rowTemplate = template;
    }

    static void DestroyRows()
    {
        foreach (Object row in Object.FindObjectsOfType(typeof(ScoreRow)))
            if (((ScoreRow)row).gameObject != s_Loader.rowTemplate)
                Object.DestroyImmediate(((ScoreRow)row).gameObject);
    }

    public static double Measured(int iterations)
    {
        Make();
        double rows = 0;
        for (int n = 0; n < iterations; n++)
        {
            int rank = 1;
            s_Loader.ReadRecords(s_Reply, null, null, ref rank);
            rows += rank - 1;
            DestroyRows();
        }
        return rows;
    }

    public static double Reference(int iterations)
    {
        Make();
        double rows = 0;
        for (int n = 0; n < iterations; n++)
        {
            string[] tokens = s_Reply.Split('^');
            GameObject template = s_Loader.rowTemplate;
            for (int i = 0; i < kRecords; i++)
                Object.Instantiate(template, template.transform.position, template.transform.rotation);
            rows += tokens.Length / 12;
            DestroyRows();
        }
        return rows;
    }
}
