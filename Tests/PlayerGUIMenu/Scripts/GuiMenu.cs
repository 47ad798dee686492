// A small menu at fixed rectangles: a label with a count and a name, "Plus" and "Minus" buttons that
// change the count, and a text field for the name. Every click and the name, once typed, are logged.
using TalmarEngine;

public class GuiMenu : MonoBehaviour
{
    int count;
    string playerName = "";

    void OnGUI()
    {
        GUI.Caption(new Rect(20, 20, 200, 30), "count " + count + ", " + playerName);
        if (GUI.PushButton(new Rect(20, 60, 90, 40), "Plus"))
        {
            count++;
            Debug.Log("clicked Plus, count " + count);
        }
        if (GUI.PushButton(new Rect(130, 60, 90, 40), "Minus"))
        {
            count--;
            Debug.Log("clicked Minus, count " + count);
        }
        playerName = GUI.TextEdit(new Rect(20, 120, 200, 30), playerName);
        if (GUI.valueChanged)
            Debug.Log("name " + playerName);
    }
}
