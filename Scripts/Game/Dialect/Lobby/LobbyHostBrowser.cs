using TalmarEngine;

// The client side of the lobby: asks the master server for the hosts of its game type, lists them
// with connect buttons, offers a direct-connect form, and runs a quick join that walks the open
// hosts one after another (a NAT attempt gets one direct retry; an attempt unanswered for 0.75 s
// moves on) and makes this player a host when no game turned up within 5 seconds. Host entries are
// outside data: one without a name, with a port outside 1..65535 or with no or too many addresses
// is never joined, and names and addresses are shown and logged without control characters. The
// host list's Back leads to the lobby's main menu.
public class LobbyHostBrowser : MonoBehaviour
{
    public const string BrowserGameType = "TalmarLobby";
    public const string DefaultAddress = "127.0.0.1";
    public const string FailedStatusText = "Connection failed";
    public const string FailureText = "Could not connect: ";
    public const string FailurePrefix = "Could not connect to ";
    public const string InvalidPasswordText = " (wrong password)";
    public const string NatRetryText = "NAT punch-through failed, trying a direct connection";
    public const string NextHostText = "No answer, trying the next host";
    public const string ConnectedText = "Connected to the server";
    public const string ConnectingText = "Connecting to game (";
    public const string ConnectingHostText = "Connecting to a host";
    public const string ChoiceText = "Quick join chose host ";
    public const string ChoiceIndexText = " for index ";
    public const string HostLogText = "Quick join connects to ";
    public const string HostAddressText = " at ";
    public const string NoGameText = "No game found: hosting one";
    public const string WaitingText = "Looking for a game... ";
    public const string CountSeparator = "/";
    public const string CountSuffix = ")";
    public const string NameSuffix = ":";
    public const string NatText = " (NAT)";
    public const string AddressPrefix = "[";
    public const string AddressSeparator = ":";
    public const string AddressSuffix = "]";
    public const string PasswordText = "Password";
    public const string PasswordNeededText = "This game needs a password";
    public const string PasswordCaption = "Password:";
    public const string ConnectText = "Connect";
    public const string RefreshText = "Refresh";
    public const string BackText = "Back";
    public const string NoHostsText = "No games found";
    public const string ListWindowTitle = "Games";
    public const string ConnectWindowTitle = "Direct connect";
    public const string QuickJoinTimeText = "Quick join connected after ";
    public const int ListWindowID = 113;
    public const int ConnectWindowID = 114;
    public const int DefaultPort = LobbyServerHost.DefaultPort;
    public const int MaxHostAddresses = 16;
    // The longest address text shown or logged.
    public const int MaxAddressLength = 64;
    public const float AttemptSeconds = 0.75f;
    public const float HostAfterSeconds = 5;
    public const float MinimumListInterval = 5;

    public static bool quickJoin;
    public static float quickJoinStart;

    public string gameType = BrowserGameType;
    public Rect listWindowRect;
    public Rect connectWindowRect;
    public int[] connectPort = new int[3];
    public string[] connectIPs = new string[3];
    public string statusText = "";
    public string errorText = "";
    public LobbyMenuController menu;
    public string password = "";
    public int port = DefaultPort;
    public float lastListRequest = -1000;
    public float listRefreshInterval = 60;
    public bool quickJoinConnecting;
    public int hostIndex;
    public bool hostUsesNat;
    public float lastConnectTime;
    public bool visible;
    public Vector2 listScroll;
    // The screen size the windows were placed for.
    Vector2 laidOutFor;

    void Start()
    {
        ComputeWindowRects();
        FindMenu();
    }

    public void ComputeWindowRects()
    {
        listWindowRect = LobbyLayout.HostList(Screen.width, Screen.height);
        connectWindowRect = LobbyLayout.DirectConnect(Screen.width, Screen.height);
        laidOutFor = new Vector2(Screen.width, Screen.height);
    }

    public void FindMenu()
    {
        menu = LobbyMenuController.instance;
    }

    public void ShowBrowser(bool quick)
    {
        visible = true;
        quickJoinConnecting = false;
        quickJoin = quick;
        if (quick)
            quickJoinStart = Time.time;
        MasterServer.RequestHostList(gameType);
        lastListRequest = Time.realtimeSinceStartup;
        connectIPs[0] = DefaultAddress;
        connectPort[0] = port;
    }

    void OnFailedToConnectToMasterServer(NetworkConnectionError error)
    {
        lastListRequest = Time.realtimeSinceStartup + 60;
    }

    void OnFailedToConnect(NetworkConnectionError error)
    {
        Debug.Log(FailureText + error);
        TryNextHost(error == NetworkConnectionError.InvalidPassword);
    }

    public void TryNextHost(bool invalidPassword)
    {
        if (quickJoinConnecting)
        {
            if (hostUsesNat)
            {
                Debug.Log(NatRetryText);
                hostUsesNat = false;
                connectPort[0] = port;
                Network.Connect(connectIPs, connectPort[0]);
                lastConnectTime = Time.time;
            }
            else
            {
                Debug.Log(NextHostText);
                hostIndex += 1;
                quickJoinConnecting = false;
            }
            return;
        }
        statusText = FailedStatusText;
        if (hostUsesNat)
        {
            Debug.Log(NatRetryText);
            hostUsesNat = false;
            Network.Connect(connectIPs, connectPort[0]);
            lastConnectTime = Time.time;
        }
        else
        {
            Debug.Log(FailureText);
            errorText = FailurePrefix + Shown(connectIPs[0]) + AddressSeparator + connectPort[0] + (invalidPassword ? InvalidPasswordText : "");
            connectPort[0] = port;
        }
    }

    void OnConnectedToServer()
    {
        Debug.Log(ConnectedText);
        if (quickJoin && visible)
            Debug.Log(QuickJoinTimeText + (Time.time - quickJoinStart) + " s");
        visible = false;
        LobbyServerHost server = GetComponent<LobbyServerHost>();
        if (server != null)
            server.ShowServerSetup();
    }

    void OnGUI()
    {
        if (!visible)
            return;
        if (LobbyLayout.ScreenChanged(ref laidOutFor))
            ComputeWindowRects();
        LobbyMenuController.ApplySkin();
        if (quickJoin)
            DrawQuickJoin();
        else
        {
            listWindowRect = GUI.FloatingWindow(ListWindowID, listWindowRect, DrawHostList, ListWindowTitle);
            connectWindowRect = GUI.FloatingWindow(ConnectWindowID, connectWindowRect, DrawDirectConnectWindow, ConnectWindowTitle);
        }
    }

    // An address as it is shown or logged.
    public static string Shown(string address)
    {
        return LobbyChat.Bounded(address, MaxAddressLength);
    }

    // A host that can be joined at all: a name, a port and a bounded address list.
    public static bool IsUsable(HostData host)
    {
        if (host == null || string.IsNullOrEmpty(host.gameName) || host.port <= 0 || host.port > 65535)
            return false;
        string[] ips = host.ip;
        if (ips == null || ips.Length == 0 || ips.Length > MaxHostAddresses)
            return false;
        for (int i = 0; i < ips.Length; i++)
            if (string.IsNullOrEmpty(ips[i]))
                return false;
        return true;
    }

    // Whether this device may see the host in the list (hosts that need NAT punch-through are hidden
    // when the tester found this device cannot use it).
    public static bool IsReachable(HostData host)
    {
        return host != null && !(NatTester.natHostsUnreachable && host.useNat);
    }

    public static bool IsEligible(HostData host)
    {
        return IsUsable(host) && IsReachable(host) && !host.passwordProtected && host.connectedPlayers < host.playerLimit;
    }

    public void DrawQuickJoin()
    {
        Rect box = LobbyLayout.Box(Screen.width, Screen.height);
        GUI.Panel(box, "");
        string label = QuickJoinPass(MasterServer.PollHostList());
        if (label != null)
            GUI.Caption(LobbyLayout.BoxText(box), label);
    }

    // One pass of quick join over the host list: keeps the running attempt (moving on when it went
    // unanswered too long), starts one at the next eligible host, or hosts a game when none turned
    // up in time. Answers the text to show, or null.
    public string QuickJoinPass(HostData[] hosts)
    {
        int j = 0;
        int count = hosts != null ? hosts.Length : 0;
        for (int i = 0; i < count; i++)
        {
            HostData host = hosts[i];
            if (!IsEligible(host))
                continue;
            if (quickJoinConnecting)
            {
                string text = ConnectingText + (hostIndex + 1) + CountSeparator + count + CountSuffix;
                if (Time.time >= lastConnectTime + AttemptSeconds)
                    TryNextHost(false);
                return text;
            }
            if (j >= hostIndex)
            {
                Debug.Log(ChoiceText + j + ChoiceIndexText + hostIndex);
                quickJoinConnecting = true;
                hostIndex = j;
                hostUsesNat = host.useNat;
                connectIPs = host.ip;
                connectPort[0] = host.port;
                print(ConnectingHostText);
                Debug.Log(HostLogText + LobbyChat.Bounded(host.gameName, LobbyChat.MaxNameLength) + HostAddressText +
                          LobbyChat.Bounded(string.Join(",", host.ip), MaxHostAddresses * MaxAddressLength) + AddressSeparator + host.port);
                Network.Connect(host.ip, host.port);
                lastConnectTime = Time.time;
            }
            j += 1;
        }
        if (Time.time >= quickJoinStart + HostAfterSeconds)
        {
            if (!quickJoinConnecting)
            {
                Debug.Log(NoGameText);
                visible = false;
                LobbyServerHost server = GetComponent<LobbyServerHost>();
                if (server != null)
                    server.ShowServerSetup();
            }
            return null;
        }
        return WaitingText + Mathf.Ceil(quickJoinStart + HostAfterSeconds - Time.time);
    }

    void DrawDirectConnectWindow(int windowId)
    {
        DrawDirectConnect();
    }

    public void DrawDirectConnect()
    {
        GUILayout.BeginColumn();
        GUILayout.AutoGap(5);
        GUILayout.AutoLabel(statusText);
        GUILayout.BeginRow();
        GUILayout.AutoGap(10);
        connectIPs[0] = GUILayout.AutoTextEdit(connectIPs[0] ?? "", GUILayout.AtLeastWidth(70));
        connectPort[0] = ParsePort(GUILayout.AutoTextEdit(connectPort[0].ToString()), connectPort[0]);
        GUILayout.AutoGap(10);
        GUILayout.EndRow();
        GUILayout.BeginRow();
        GUILayout.AutoGap(10);
        GUILayout.AutoLabel(PasswordCaption);
        password = GUILayout.AutoTextEdit(password, GUILayout.AtLeastWidth(50));
        GUILayout.AutoGap(10);
        GUILayout.EndRow();
        GUILayout.BeginRow();
        GUILayout.AutoGap(10);
        GUILayout.AutoFlexGap();
        if (GUILayout.AutoButton(ConnectText))
        {
            statusText = "";
            Network.Connect(connectIPs, connectPort[0], password);
        }
        GUILayout.AutoFlexGap();
        GUILayout.EndRow();
        GUILayout.EndColumn();
    }

    // The port typed into the form; text that is not a whole number keeps the old value.
    public static int ParsePort(string text, int old)
    {
        int parsed;
        return int.TryParse(text, System.Globalization.NumberStyles.Integer, System.Globalization.CultureInfo.InvariantCulture, out parsed)
                   ? parsed
                   : old;
    }

    // Asks for the host list when refresh was pressed or the automatic interval passed, never
    // twice within five seconds. Answers whether a request went out.
    public bool RefreshHostList(bool pressed)
    {
        float now = Time.realtimeSinceStartup;
        if ((pressed || now > lastListRequest + listRefreshInterval) && now > lastListRequest + MinimumListInterval)
        {
            MasterServer.RequestHostList(gameType);
            lastListRequest = now;
            return true;
        }
        return false;
    }

    public void DrawHostList(int windowId)
    {
        GUILayout.BeginColumn();
        GUILayout.AutoGap(6);
        GUILayout.BeginRow();
        GUILayout.AutoGap(200);
        RefreshHostList(GUILayout.AutoButton(RefreshText));
        GUILayout.AutoFlexGap();
        bool back = GUILayout.AutoButton(BackText);
        GUILayout.AutoGap(10);
        GUILayout.EndRow();
        listScroll = GUILayout.BeginScrollRegion(listScroll);
        HostData[] hosts = MasterServer.PollHostList();
        int shown = 0;
        for (int i = 0; hosts != null && i < hosts.Length; i++)
        {
            HostData host = hosts[i];
            if (!IsReachable(host) || !IsUsable(host))
                continue;
            shown++;
            GUILayout.BeginRow();
            GUILayout.AutoLabel(LobbyChat.Bounded(host.gameName, LobbyChat.MaxNameLength) + NameSuffix);
            GUILayout.AutoFlexGap();
            GUILayout.AutoLabel(host.connectedPlayers + CountSeparator + host.playerLimit);
            if (host.useNat)
                GUILayout.AutoLabel(NatText);
            GUILayout.AutoFlexGap();
            GUILayout.AutoLabel(AddressPrefix + Shown(host.ip[0]) + AddressSeparator + host.port + AddressSuffix);
            GUILayout.AutoFlexGap();
            if (host.passwordProtected)
            {
                GUILayout.AutoLabel(PasswordText);
                if (GUILayout.AutoButton(ConnectText))
                {
                    if (string.IsNullOrEmpty(password))
                        errorText = PasswordNeededText;
                    else
                        ConnectTo(host, password);
                }
            }
            else if (GUILayout.AutoButton(ConnectText))
                ConnectTo(host, null);
            GUILayout.AutoGap(15);
            GUILayout.EndRow();
        }
        if (shown == 0)
            GUILayout.AutoLabel(NoHostsText);
        GUILayout.EndScrollRegion();
        GUILayout.EndColumn();
        if (back)
            LeaveBrowser();
    }

    // The way back to the lobby's main menu from the host list and the direct-connect form: a
    // connection still being tried is given up (so no server panel opens over the menu later) and
    // the form's texts are cleared.
    public void LeaveBrowser()
    {
        visible = false;
        quickJoinConnecting = false;
        statusText = "";
        errorText = "";
        Network.Disconnect();
        if (menu == null)
            FindMenu();
        if (menu != null)
            menu.OnMenuCommand(LobbyMenuController.MainMenuCommand);
    }

    void ConnectTo(HostData host, string withPassword)
    {
        hostUsesNat = host.useNat;
        print(ConnectingHostText);
        connectIPs = host.ip;
        connectPort[0] = host.port;
        if (withPassword != null)
            Network.Connect(host.ip, host.port, withPassword);
        else
            Network.Connect(host.ip, host.port);
    }

    public virtual void ScriptBody()
    {
    }
}
