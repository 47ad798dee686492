// The menu laid out automatically inside a window: a column with a label showing a count and a
// name, "Plus" and "Minus" buttons that change the count, a text field for the name and a scroll
// region of 20 rows. Every click and the name, once typed, are logged; the first repaint logs where
// the layout put the controls.
using TalmarEngine;

public class GuiLayoutMenu : MonoBehaviour
{
    int count;
    string playerName = "";
    Vector2 scroll;
    Rect windowRect = new Rect(20, 20, 200, 260);
    bool placesLogged;

    void OnGUI()
    {
        windowRect = GUILayout.AutoWindow(1, windowRect, Body, "Menu");
    }

    void Body(int windowID)
    {
        bool logPlaces = !placesLogged && Event.activeEvent.storedType == (int)EventType.Repaint;
        GUILayout.AutoLabel("count " + count + ", " + playerName);
        if (GUILayout.AutoButton("Plus"))
        {
            count++;
            Debug.Log("clicked Plus, count " + count);
        }
        Place(logPlaces, "Plus");
        if (GUILayout.AutoButton("Minus"))
        {
            count--;
            Debug.Log("clicked Minus, count " + count);
        }
        Place(logPlaces, "Minus");
        playerName = GUILayout.AutoTextEdit(playerName);
        Place(logPlaces, "field");
        if (GUI.valueChanged)
            Debug.Log("name " + playerName);
        scroll = GUILayout.BeginScrollRegion(scroll, GUILayout.ExactHeight(80));
        for (int i = 0; i < 20; i++)
            GUILayout.AutoLabel("row " + i);
        GUILayout.EndScrollRegion();
        Place(logPlaces, "rows");
        if (logPlaces)
        {
            placesLogged = true;
            Debug.Log("window at " + windowRect);
        }
    }

    static void Place(bool log, string what)
    {
        if (log)
            Debug.Log(what + " at " + GUILayoutSystem.LastRect());
    }
}
