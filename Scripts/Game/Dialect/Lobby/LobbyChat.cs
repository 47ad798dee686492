using TalmarEngine;

// The lobby's chat: every peer keeps the last four lines; lines travel as remote calls through the
// object's network view; joins, leaves and connections are nameless system lines. Remote calls are
// outside data: names and texts are cut to a bounded length and rid of control characters before
// they are shown or logged, an empty registration is ignored, and only the server posts system
// lines. A line is never named by what its caller says: the server names a client's line by the
// name that client registered (the sender the network layer reports, which the server stamps on
// every call it passes on) and passes it on itself, and the peers show named lines only from the
// server. Two players never share a registered name.
public class LobbyChat : MonoBehaviour
{
    public const string GuestName = "Guest";
    public const string JoinedSuffix = " joined the lobby";
    public const string ConnectedPrefix = "Player connected from ";
    public const string DisconnectedPrefix = "Player disconnected from ";
    public const string AddressSeparator = ":";
    public const string NameSeparator = ": ";
    public const string LineFeed = "\n";
    public const string InputFieldName = "LobbyChatInput";
    public const string ReleaseKey = "escape";
    public const string WindowTitle = "Chat";
    public const string LineLogPrefix = "chat: ";
    public const int WindowID = 112;
    public const int MaxLines = 4;
    public const int MaxNameLength = 32;
    public const int MaxTextLength = 200;

    public string inputText = "";
    public string playerName = "";
    public TalmarScript.Lang.Array players = new TalmarScript.Lang.Array();
    public TalmarScript.Lang.Array lines = new TalmarScript.Lang.Array();
    public bool usingChat;
    public bool visible;
    public Vector2 scroll;
    public int width = LobbyLayout.ChatWidth;
    public int height = LobbyLayout.ChatHeight;
    public float lastUnfocusTime;
    public Rect windowRect;
    // The screen size the window was placed for.
    Vector2 laidOutFor;

    // True while this behaviour's OnGUI runs: window focus can be given back only then.
    bool drawing;

    void Start()
    {
        ComputeWindowRect();
    }

    public void ComputeWindowRect()
    {
        windowRect = LobbyLayout.Chat(Screen.width, Screen.height, width, height);
        laidOutFor = new Vector2(Screen.width, Screen.height);
    }

    public void ShowChat()
    {
        playerName = Bounded(PlayerPrefs.GetString(LobbyMenuController.PlayerNameKey, ""), MaxNameLength);
        if (string.IsNullOrEmpty(playerName))
            playerName = GuestName + Random.Range(1, 999);
        visible = true;
        inputText = "";
        lines = new TalmarScript.Lang.Array();
    }

    public void HideChat()
    {
        visible = false;
        inputText = "";
        lines = new TalmarScript.Lang.Array();
    }

    public void CloseChat()
    {
        HideChat();
    }

    void OnConnectedToServer()
    {
        ShowChat();
        networkView.RPC("RegisterPlayerName", RpcRecipients.Server, playerName);
    }

    void OnServerInitialized()
    {
        ShowChat();
        players.Add(new ChatPlayerInfo(playerName, Network.player));
        AddSystemMessage(playerName + JoinedSuffix);
    }

    void OnPlayerConnected(NetworkPlayer player)
    {
        AddSystemMessage(ConnectedPrefix + player.ipAddress + AddressSeparator + player.port);
    }

    void OnPlayerDisconnected(NetworkPlayer player)
    {
        AddSystemMessage(DisconnectedPrefix + player.ipAddress + AddressSeparator + player.port);
        for (int i = 0; i < players.length; i++)
            if (((ChatPlayerInfo)players[i]).player == player)
            {
                players.RemoveAt(i);
                break;
            }
    }

    // A name or text as it may be shown or logged: without control characters, cut to a bounded
    // length.
    public static string Bounded(string text, int length)
    {
        return PrintableText.Of(text, length);
    }

    // The name the player registered, or null.
    public string RegisteredName(NetworkPlayer player)
    {
        for (int i = 0; i < players.length; i++)
            if (((ChatPlayerInfo)players[i]).player == player)
                return ((ChatPlayerInfo)players[i]).name;
        return null;
    }

    bool NameTaken(string name)
    {
        for (int i = 0; i < players.length; i++)
            if (((ChatPlayerInfo)players[i]).name == name)
                return true;
        return false;
    }

    // The name itself, or, when another player has it, the name with the first free number.
    public string UniqueName(string name)
    {
        if (!NameTaken(name))
            return name;
        for (int n = 2;; n++)
        {
            string suffix = " (" + n + ")";
            string numbered = Bounded(name, MaxNameLength - suffix.Length) + suffix;
            if (!NameTaken(numbered))
                return numbered;
        }
    }

    [RPC]
    void RegisterPlayerName(string name, NetworkMessageInfo info)
    {
        if (!Network.isServer)
            return;
        name = Bounded(name, MaxNameLength);
        if (name.Length == 0)
            return;
        NetworkPlayer sender = LobbyServerHost.SenderOf(info);
        if (RegisteredName(sender) != null)
            return;
        name = UniqueName(name);
        players.Add(new ChatPlayerInfo(name, sender));
        AddSystemMessage(name + JoinedSuffix);
    }

    void OnGUI()
    {
        if (!visible)
            return;
        if (LobbyLayout.ScreenChanged(ref laidOutFor))
            ComputeWindowRect();
        drawing = true;
        try
        {
            LobbyMenuController.ApplySkin();
            windowRect = GUI.FloatingWindow(WindowID, windowRect, DrawChatWindow, WindowTitle);
        }
        finally
        {
            drawing = false;
        }
    }

    public void DrawChatWindow(int windowId)
    {
        GUILayout.BeginColumn();
        GUILayout.AutoGap(10);
        scroll = GUILayout.BeginScrollRegion(scroll);
        for (int i = 0; i < lines.length; i++)
        {
            ChatLine line = (ChatLine)lines[i];
            GUILayout.BeginRow();
            GUILayout.AutoLabel(line.name.Length == 0 ? line.text : line.name + NameSeparator + line.text);
            GUILayout.EndRow();
            GUILayout.AutoGap(3);
        }
        GUILayout.EndScrollRegion();
        if (WantsToSend(Event.activeEvent))
            SendChatLine(inputText);
        GUI.NameNextControl(InputFieldName);
        inputText = GUILayout.AutoTextEdit(inputText);
        if (GUI.FocusedControlName() == InputFieldName)
            usingChat = true;
        if (Input.GetKeyDown(ReleaseKey) && usingChat)
            ReleaseInput();
        GUILayout.EndColumn();
    }

    // A key-down event of the line feed sends the typed line; with nothing typed it sends nothing.
    public bool WantsToSend(Event e)
    {
        return e != null && e.effectiveType == 4 && e.typedChar == LineFeed[0] && !string.IsNullOrEmpty(inputText);
    }

    public void SendChatLine(string text)
    {
        text = text.Replace(LineFeed, "");
        networkView.RPC("ApplyChatLine", RpcRecipients.All, playerName, text);
        inputText = "";
        ReleaseInput();
    }

    void ReleaseInput()
    {
        usingChat = false;
        if (drawing)
            GUI.ClearWindowFocus();
        lastUnfocusTime = Time.time;
    }

    // The server's lines (its own, the system lines and the client lines it passes on) carry their
    // name. A line from a client is taken by the server alone, named by the name its sender
    // registered (a sender who registered none is not heard) and passed on to the clients; the
    // copies the network layer passes on directly are not shown, as they name no one the server
    // vouched for.
    [RPC]
    void ApplyChatLine(string name, string text, NetworkMessageInfo info)
    {
        text = Bounded(text, MaxTextLength);
        if (LobbyServerHost.FromServer(info))
        {
            AppendLine(Bounded(name, MaxNameLength), text);
            return;
        }
        if (!Network.isServer)
            return;
        string speaker = RegisteredName(LobbyServerHost.SenderOf(info));
        if (speaker == null || text.Length == 0)
            return;
        AppendLine(speaker, text);
        networkView.RPC("ApplyChatLine", RpcRecipients.Others, speaker, text);
    }

    // Adds the line here; the oldest goes when there are more than four. Name and text are shown
    // and logged without control characters.
    public void AppendLine(string name, string text)
    {
        name = Bounded(name, MaxNameLength);
        text = Bounded(text, MaxTextLength);
        lines.Add(new ChatLine(name, text));
        if (lines.length > MaxLines)
            lines.RemoveAt(0);
        scroll.y = 1000000;
        Debug.Log(LineLogPrefix + (name.Length == 0 ? text : name + NameSeparator + text));
    }

    public void AddSystemMessage(string text)
    {
        AppendLine("", text);
        if (Network.connections.Length > 0)
            networkView.RPC("ApplyChatLine", RpcRecipients.Others, "", text);
    }

    public virtual void ScriptBody()
    {
    }
}
