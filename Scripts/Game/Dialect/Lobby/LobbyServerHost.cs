using System.Collections;
using TalmarEngine;

// The lobby's server side: starts a server, keeps it registered with the master server, keeps the
// replicated player list, shows the status panel and, when the host presses start, tells every peer
// to load the game level, showing its streaming progress until it can be loaded. The player list and
// the server's facts arrive as remote calls, which are outside data: names are cut to a bounded
// length, only the named player or the server adds an entry, and only the server sets the server's
// facts or removes a player.
public class LobbyServerHost : MonoBehaviour
{
    public const string GameTypeName = LobbyHostBrowser.BrowserGameType;
    public const string DefaultServerName = "Talmar lobby";
    public const string DefaultGameName = "Talmar game";
    public const string RegistrationComment = "Talmar network lobby";
    public const string PanelTitle = "Server";
    public const string PasswordCaption = "Password:";
    public const string ServerNameCaption = "Server:";
    public const string PlayerCountCaption = "Players:";
    public const string PlayersCaption = "Names:";
    public const string YesText = "yes";
    public const string NoText = "no";
    public const string CountSeparator = "/";
    public const string NameListSeparator = " ";
    public const string StartText = "Start game";
    public const string LeaveText = "Leave";
    public const string WaitingText = "Waiting for the host";
    public const string GameLevel = "Arena";
    public const string LoadingText = "Loading...";
    public const string ProgressPrefix = "Loading ";
    public const string ProgressSuffix = "%";
    public const string PlayerAddedText = "Lobby player added: ";
    public const string PlayerLeftText = "A player left the lobby";
    public const int DefaultPort = 45671;
    public const int MinPlayers = 1;
    public const int MaxPlayers = 32;
    public const float RegistrationInterval = 60;
    public const float LeaveWait = 0.3f;

    // Player 0 is the server.
    public static readonly NetworkPlayer ServerPlayer = default(NetworkPlayer);

    // Who made a remote call: a call this peer made to itself arrives without a sender.
    public static NetworkPlayer SenderOf(NetworkMessageInfo info)
    {
        NetworkPlayer sender = info.sender;
        return sender == NetworkPlayer.unassigned ? Network.player : sender;
    }

    public static bool FromServer(NetworkMessageInfo info)
    {
        return SenderOf(info) == ServerPlayer;
    }

    public string gameType = GameTypeName;
    public TalmarScript.Lang.Array players = new TalmarScript.Lang.Array();
    public string serverName = DefaultServerName;
    public string playerName = "";
    public LobbyMenuController menu;
    public string gameName = DefaultGameName;
    public string password = "";
    public int port = DefaultPort;
    public bool isLoading;
    public bool showSetup;
    public int maxPlayers = 2;
    public bool passwordProtected;
    public int playerLimit = 2;
    public float lastRegistration = -60;
    // The game level has been asked for since the start-game call arrived.
    bool levelRequested;

    void Start()
    {
        HidePanel();
        FindMenu();
    }

    void Update()
    {
        RefreshRegistration();
    }

    void OnGUI()
    {
        if (!showSetup && !isLoading)
            return;
        LobbyMenuController.ApplySkin();
        if (showSetup)
            DrawServerStatus();
        if (isLoading)
            DrawLoadingProgress();
    }

    public void HidePanel()
    {
        showSetup = false;
    }

    public void FindMenu()
    {
        menu = LobbyMenuController.instance;
    }

    public void ShowServerSetup()
    {
        playerName = PlayerPrefs.GetString(LobbyMenuController.PlayerNameKey);
        lastRegistration = Time.time - 3600;
        isLoading = false;
        showSetup = true;
        LobbyChat chat = GetComponent<LobbyChat>();
        if (chat != null)
            chat.ShowChat();
        // Opened by the host command or by a quick join that found no game: this peer becomes the
        // host. Opened on a client that has just connected, it only shows the panel.
        if (!Network.isServer && !Network.isClient)
            StartServer();
    }

    public void StartServer()
    {
        gameName = PlayerPrefs.GetString(LobbyMenuController.PlayerNameKey);
        InitializeLobbyServer(password, playerLimit, gameName);
    }

    public void InitializeLobbyServer(string password, int players, string name)
    {
        players = Mathf.Clamp(players, MinPlayers, MaxPlayers);
        if (string.IsNullOrEmpty(password))
        {
            passwordProtected = false;
            Network.incomingPassword = "";
        }
        else
        {
            passwordProtected = true;
            Network.incomingPassword = password;
        }
        serverName = name;
        Network.InitializeSecurity();
        Network.InitializeServer(players - 1, port);
    }

    void OnConnectedToServer()
    {
        // The browser opens the panel (and so reads the name) only after this message: the name
        // is read here too, so that the entry never goes out nameless.
        if (string.IsNullOrEmpty(playerName))
            playerName = PlayerPrefs.GetString(LobbyMenuController.PlayerNameKey);
        players = new TalmarScript.Lang.Array();
        networkView.RPC("AddPlayer", RpcRecipients.AllBuffered, Network.player, playerName);
    }

    void OnServerInitialized()
    {
        OnConnectedToServer();
        string incoming = Network.incomingPassword;
        bool hasPassword = !string.IsNullOrEmpty(incoming);
        networkView.RPC("SetServerInfo", RpcRecipients.AllBuffered, hasPassword, Network.maxConnections + 1, gameName);
    }

    public void RefreshRegistration()
    {
        if (Network.isServer && lastRegistration < Time.time - RegistrationInterval)
        {
            lastRegistration = Time.time;
            MasterServer.RegisterHost(gameType, gameName, RegistrationComment);
        }
    }

    [RPC]
    void SetServerInfo(bool passwordProtected, int maxPlayers, string name, NetworkMessageInfo info)
    {
        if (!FromServer(info))
            return;
        this.passwordProtected = passwordProtected;
        this.maxPlayers = Mathf.Clamp(maxPlayers, MinPlayers, MaxPlayers);
        serverName = LobbyChat.Bounded(name, LobbyChat.MaxNameLength);
    }

    void OnPlayerDisconnected(NetworkPlayer player)
    {
        networkView.RPC("RemovePlayer", RpcRecipients.All, player);
        LobbyChat chat = GetComponent<LobbyChat>();
        if (chat != null)
            chat.AddSystemMessage(PlayerLeftText);
    }

    [RPC]
    void AddPlayer(NetworkPlayer player, string name, NetworkMessageInfo info)
    {
        if (SenderOf(info) != player && !FromServer(info))
            return;
        name = LobbyChat.Bounded(name, LobbyChat.MaxNameLength);
        if (name.Length == 0 || players.length >= MaxPlayers)
            return;
        for (int i = 0; i < players.length; i++)
            if (((LobbyPlayerInfo)players[i]).player == player)
                return;
        Debug.Log(PlayerAddedText + name);
        players.Add(new LobbyPlayerInfo(name, player));
    }

    // Only the server removes a player: a client naming another player changes nothing. The host
    // itself is never removed (its objects are the lobby's own).
    [RPC]
    void RemovePlayer(NetworkPlayer player, NetworkMessageInfo info)
    {
        if (!FromServer(info) || player == ServerPlayer)
            return;
        int found = -1;
        for (int i = 0; i < players.length; i++)
            if (((LobbyPlayerInfo)players[i]).player == player)
                found = i;
        if (found >= 0)
            players.RemoveAt(found);
        Network.RemoveRPCs(player);
        Network.DestroyPlayerObjects(player);
    }

    public void StartGame()
    {
        if (!Network.isServer)
            return;
        Network.maxConnections = -1;
        MasterServer.UnregisterHost();
        networkView.RPC("BeginLevelLoad", RpcRecipients.All);
    }

    [RPC]
    void BeginLevelLoad(NetworkMessageInfo info)
    {
        if (!FromServer(info))
            return;
        Network.isMessageQueueRunning = false;
        isLoading = true;
        levelRequested = false;
    }

    // The names of the list, the newest first, and their count.
    public string PlayerText(out int count)
    {
        string text = "";
        count = 0;
        for (int i = 0; i < players.length; i++)
        {
            text = ((LobbyPlayerInfo)players[i]).name + NameListSeparator + text;
            count++;
        }
        return text;
    }

    public void DrawServerStatus()
    {
        int count;
        string text = PlayerText(out count);
        Rect panel = LobbyLayout.ServerPanel(Screen.width, Screen.height);
        int width = (int)panel.width;
        GUI.BeginPane(panel);
        GUI.Panel(new Rect(0, 0, panel.width, panel.height), PanelTitle);
        // Each value on the line of its caption.
        string[] captions = { PasswordCaption, ServerNameCaption, PlayerCountCaption, PlayersCaption };
        string[] values = { passwordProtected ? YesText : NoText, serverName, count + CountSeparator + maxPlayers, text };
        for (int row = 0; row < captions.Length; row++)
        {
            GUI.Caption(LobbyLayout.PanelCaption(row), captions[row]);
            GUI.Caption(LobbyLayout.PanelValue(row, width), values[row]);
        }
        if (Network.isServer)
        {
            if (GUI.PushButton(LobbyLayout.PanelStart(), StartText))
                StartGame();
        }
        else
            GUI.Caption(LobbyLayout.PanelWaiting(width), WaitingText);
        // The way back to the main menu, for the host and for a client alike.
        if (GUI.PushButton(LobbyLayout.PanelLeave(width), LeaveText))
            LeaveLobby();
        GUI.EndPane();
    }

    public void DrawLoadingProgress()
    {
        Rect box = LobbyLayout.Box(Screen.width, Screen.height);
        GUI.Panel(box, "");
        Rect label = LobbyLayout.BoxText(box);
        if (Application.CanStreamedLevelBeLoaded(GameLevel))
        {
            GUI.Caption(label, LoadingText);
            // The box is drawn several times a frame: the level is asked for once.
            if (!levelRequested)
            {
                levelRequested = true;
                Application.LoadLevel(GameLevel);
            }
        }
        else
            GUI.Caption(label, ProgressPrefix + Mathf.Floor(Application.GetStreamProgressForLevel(GameLevel) * 100) + ProgressSuffix);
    }

    public void LeaveLobby()
    {
        StartCoroutine(Leave());
    }

    IEnumerator Leave()
    {
        if (Network.isServer || Network.isClient)
        {
            if (Network.isServer)
                MasterServer.UnregisterHost();
            Network.Disconnect();
            yield return new WaitForSeconds(LeaveWait);
        }
        LobbyChat chat = GetComponent<LobbyChat>();
        if (chat != null)
            chat.HideChat();
        if (menu != null)
            menu.OnMenuCommand(LobbyMenuController.MainMenuCommand);
        showSetup = false;
    }

    public virtual void ScriptBody()
    {
    }
}
