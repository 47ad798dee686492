// A floating window with a horizontal slider, a button bar and a scroll pane of 20 labels, dragged
// by its title. Every Update logs the values when one of them changed.
using TalmarEngine;

public class WindowSample : MonoBehaviour
{
    Rect windowRect = new Rect(20f, 40f, 280f, 260f);
    float slider;
    int cell;
    Vector2 scroll;
    string logged = "";
    static readonly string[] cells = { "One", "Two", "Three" };

    void OnGUI()
    {
        windowRect = GUI.FloatingWindow(1, windowRect, Body, "Sample");
    }

    void Body(int windowID)
    {
        slider = GUI.SliderH(new Rect(10f, 40f, 260f, 20f), slider, 0f, 100f);
        cell = GUI.ButtonBar(new Rect(10f, 70f, 260f, 24f), cell, cells);
        scroll = GUI.BeginScrollPane(new Rect(10f, 105f, 260f, 145f), scroll, new Rect(0f, 0f, 240f, 400f));
        for (int i = 0; i < 20; i++)
            GUI.Caption(new Rect(0f, i * 20f, 240f, 20f), "Label " + i);
        GUI.EndScrollPane();
        // The title row moves the window.
        GUI.WindowDragHandle(new Rect(0f, 0f, 280f, 20f));
    }

    void Update()
    {
        string values = "slider " + slider.ToString("0.##") + " cell " + cell + " window " + windowRect.x + " " +
                        windowRect.y + " scroll " + scroll.y.ToString("0.##");
        if (values != logged)
        {
            Debug.Log("WindowSample " + values);
            logged = values;
        }
    }
}
