using TalmarEngine;

// The lobby's main menu window: host a game, browse the host list, or quick join.
public class LobbyMainMenu : MonoBehaviour
{
    public const string HostText = "Host a game";
    public const string BrowseText = "Browse games";
    public const string QuickJoinText = "Quick join";
    public const string WindowTitle = "Network game";
    public const int WindowID = 111;

    public LobbyMenuController menu;
    public bool visible;
    public Rect windowRect;

    void Start()
    {
        ComputeWindowRect();
        FindMenu();
    }

    public void ComputeWindowRect()
    {
        windowRect = new Rect(Screen.width / 2 - 150, Screen.height / 2 - 100, 300, 200);
    }

    public void FindMenu()
    {
        menu = LobbyMenuController.instance;
    }

    public void ShowMenu()
    {
        visible = true;
    }

    void OnGUI()
    {
        if (!visible)
            return;
        LobbyMenuController.ApplySkin();
        windowRect = GUI.FloatingWindow(WindowID, windowRect, DrawMenu, WindowTitle);
    }

    public void DrawMenu(int windowId)
    {
        GUILayout.BeginColumn();
        GUILayout.AutoGap(10);
        GUILayout.BeginRow();
        GUILayout.AutoGap(10);
        GUILayout.AutoLabel("");
        GUILayout.AutoGap(10);
        GUILayout.EndRow();
        GUILayout.EndColumn();
        if (GUI.PushButton(new Rect(50, 60, 200, 20), HostText))
            Issue(LobbyMenuController.HostCommand);
        if (GUI.PushButton(new Rect(50, 90, 200, 20), BrowseText))
            Issue(LobbyMenuController.BrowseCommand);
        if (GUI.PushButton(new Rect(50, 120, 200, 20), QuickJoinText))
            Issue(LobbyMenuController.QuickJoinCommand);
    }

    // Each button hides the menu, then starts its lobby activity.
    public void Issue(string command)
    {
        visible = false;
        if (menu != null)
            menu.OnMenuCommand(command);
    }

    public virtual void ScriptBody()
    {
    }
}
