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
    // The screen size the window was placed for.
    Vector2 laidOutFor;

    void Start()
    {
        ComputeWindowRect();
        FindMenu();
    }

    public void ComputeWindowRect()
    {
        windowRect = LobbyLayout.MainMenu(Screen.width, Screen.height);
        laidOutFor = new Vector2(Screen.width, Screen.height);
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
        if (LobbyLayout.ScreenChanged(ref laidOutFor))
            ComputeWindowRect();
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
