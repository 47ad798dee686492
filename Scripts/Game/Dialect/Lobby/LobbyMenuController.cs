using TalmarEngine;

// The one coordinator of the network lobby: asks once for the player's name (kept in the
// preferences) and turns the four menu commands into calls on its sibling behaviours. The other
// lobby behaviours find it through its static instance.
public class LobbyMenuController : MonoBehaviour
{
    public const string PlayerNameKey = "LobbyPlayerName";
    public const string QuickJoinCommand = "quickjoin";
    public const string HostCommand = "host";
    public const string BrowseCommand = "browse";
    public const string MainMenuCommand = "mainmenu";

    public const string NamePromptText = "Your name in network games:";
    public const string NameNeededText = "Enter a name first";
    public const string AcceptText = "OK";
    public const string UnknownCommandText = "Unknown lobby menu command: ";
    public const string NameWindowTitle = "Player name";
    public const int NameWindowID = 110;
    public const float Gap = 10;

    public static LobbyMenuController instance;

    public LobbyHostBrowser browser;
    public LobbyServerHost server;
    public LobbyMainMenu mainMenu;
    public string playerName = "";
    public bool askingName;
    // The scene's skin for every lobby window (none: the built-in one).
    public GUISkin skin;
    public Rect nameWindowRect;
    // The screen size the name window was placed for.
    Vector2 laidOutFor;

    void Awake()
    {
        RegisterInstance();
    }

    void OnDestroy()
    {
        if (instance == this)
            instance = null;
    }

    public void RegisterInstance()
    {
        instance = this;
        playerName = PlayerPrefs.GetString(PlayerNameKey, "");
        askingName = true;
        browser = GetComponent<LobbyHostBrowser>();
        server = GetComponent<LobbyServerHost>();
        mainMenu = GetComponent<LobbyMainMenu>();
        ComputeWindowRect();
        OnMenuCommand(MainMenuCommand);
    }

    public void ComputeWindowRect()
    {
        nameWindowRect = LobbyLayout.NameWindow(Screen.width, Screen.height);
        laidOutFor = new Vector2(Screen.width, Screen.height);
    }

    public void OnMenuCommand(string command)
    {
        if (askingName)
            return;
        if (command == QuickJoinCommand)
        {
            if (browser != null)
                browser.ShowBrowser(true);
        }
        else if (command == HostCommand)
        {
            if (server != null)
                server.ShowServerSetup();
        }
        else if (command == BrowseCommand)
        {
            if (browser != null)
                browser.ShowBrowser(false);
        }
        else if (command == MainMenuCommand)
        {
            if (mainMenu != null)
                mainMenu.ShowMenu();
        }
        else
            Debug.LogError(UnknownCommandText + command);
    }

    // Accepting a name leaves the asking state for good and opens the main menu.
    public void AcceptName()
    {
        if (string.IsNullOrEmpty(playerName))
            return;
        askingName = false;
        PlayerPrefs.SetString(PlayerNameKey, playerName);
        OnMenuCommand(MainMenuCommand);
    }

    // Every lobby window draws with the scene's skin when it sets one.
    public static void ApplySkin()
    {
        if (instance != null && instance.skin != null)
            GUI.activeSkin = instance.skin;
    }

    void OnGUI()
    {
        if (!askingName)
            return;
        if (LobbyLayout.ScreenChanged(ref laidOutFor))
            ComputeWindowRect();
        ApplySkin();
        nameWindowRect = GUI.FloatingWindow(NameWindowID, nameWindowRect, DrawNameEntry, NameWindowTitle);
    }

    public void DrawNameEntry(int windowId)
    {
        GUILayout.BeginColumn();
        GUILayout.BeginRow();
        GUILayout.AutoGap(Gap);
        GUILayout.AutoLabel(NamePromptText);
        GUILayout.AutoGap(Gap);
        GUILayout.EndRow();
        GUILayout.BeginRow();
        GUILayout.AutoGap(Gap);
        playerName = GUILayout.AutoTextEdit(playerName);
        GUILayout.AutoGap(Gap);
        GUILayout.EndRow();
        GUILayout.BeginRow();
        GUILayout.AutoGap(Gap);
        if (string.IsNullOrEmpty(playerName))
            GUILayout.AutoLabel(NameNeededText);
        else if (GUILayout.AutoButton(AcceptText))
            AcceptName();
        GUILayout.AutoGap(Gap);
        GUILayout.EndRow();
        GUILayout.EndColumn();
    }

    public virtual void ScriptBody()
    {
    }
}
