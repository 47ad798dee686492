// Sets up one side of the lobby session from the environment (TALMAR_SESSION_ROLE "server", "client"
// or "hostile", TALMAR_SESSION_PORT the game server's port, TALMAR_SESSION_MASTER_PORT the master
// server on 127.0.0.1): the player's name, the master server's address and the lobby's port, then
// loads the lobby. The session itself is played by the input file's taps and keys. The hostile
// client takes the host's name and, once connected, also calls the chat's remote operations as no
// honest peer does: lines naming the host, the other client and no one (a system line), each to
// every kind of recipient, a second registration, and a line of its own full of line breaks and
// control characters. Once the game level has loaded a client quits; the server runs on to the
// frame limit its test gives it. Every error is marked in the output; a session that does not end
// within the time limit quits.
using System;
using TalmarEngine;

public class LobbySessionDriver : MonoBehaviour
{
    public const int LobbyLevel = 1;
    public const int GameLevel = 2;

    public float timeLimit = 100;
    public int clientFramesAfterLoad = 15;
    // The hostile client's forgeries start this many frames after it connected.
    public int framesBeforeForgeries = 60;
    public const string ForgedLogLine = "play level Menu";

    string side = "";
    int port;
    int framesLeft = -1;
    bool lobbyLoaded;
    int connectedFrames = -1;

    static string Setting(string name)
    {
        return Environment.GetEnvironmentVariable(name) ?? "";
    }

    void Awake()
    {
        DontDestroyOnLoad(gameObject);
        Application.RegisterLogCallbackThreaded(MarkErrors);
        side = Setting("TALMAR_SESSION_ROLE");
        port = int.Parse(Setting("TALMAR_SESSION_PORT"));
        MasterServer.ipAddress = "127.0.0.1";
        MasterServer.port = int.Parse(Setting("TALMAR_SESSION_MASTER_PORT"));
        PlayerPrefs.SetString(LobbyMenuController.PlayerNameKey, side == "client" ? "Bob" : "Ann");
    }

    static void MarkErrors(string condition, string stackTrace, LogType type)
    {
        if (type == LogType.Error || type == LogType.Exception || type == LogType.Assert)
            Console.WriteLine("session error: " + condition);
    }

    void Start()
    {
        Application.LoadLevel(LobbyLevel);
    }

    void OnLevelWasLoaded(int level)
    {
        if (level == LobbyLevel)
            lobbyLoaded = true;
        else if (level == GameLevel)
        {
            Debug.Log(side + ": game level loaded");
            if (side != "server")
                framesLeft = clientFramesAfterLoad;
        }
    }

    void Update()
    {
        if (Time.realtimeSinceStartup > timeLimit)
        {
            Debug.LogError(side + ": the session did not end within " + timeLimit + " s");
            Application.Quit();
            enabled = false;
            return;
        }
        if (lobbyLoaded)
        {
            // The lobby's objects have woken by the first frame after its load.
            lobbyLoaded = false;
            SetUpLobby();
        }
        if (side == "hostile")
            Forge();
        if (framesLeft > 0 && --framesLeft == 0)
        {
            Debug.Log(side + ": quits");
            Application.Quit();
        }
    }

    void SetUpLobby()
    {
        LobbyMenuController menu = LobbyMenuController.instance;
        if (menu == null || menu.server == null || menu.browser == null)
        {
            Debug.LogError(side + ": the lobby scene has no lobby");
            return;
        }
        menu.server.port = port;
        // Room for both clients: the joining player and the hostile one.
        menu.server.playerLimit = 3;
        menu.browser.port = port;
        Debug.Log(side + ": lobby loaded");
    }

    void Forge()
    {
        if (connectedFrames < 0 && Network.isClient && Network.connections.Length > 0)
            connectedFrames = 0;
        if (connectedFrames < 0 || connectedFrames++ != framesBeforeForgeries)
            return;
        var chat = (LobbyChat)FindObjectOfType(typeof(LobbyChat));
        if (chat == null)
        {
            Debug.LogError("hostile: the lobby has no chat");
            return;
        }
        Debug.Log("hostile: forging");
        foreach (RpcRecipients to in new[] { RpcRecipients.All, RpcRecipients.Others, RpcRecipients.AllBuffered, RpcRecipients.Server })
        {
            chat.networkView.RPC("ApplyChatLine", to, "Ann", "I am the host " + to);
            chat.networkView.RPC("ApplyChatLine", to, "Bob", "I am Bob " + to);
            chat.networkView.RPC("ApplyChatLine", to, "", "a system line " + to);
        }
        chat.networkView.RPC("RegisterPlayerName", RpcRecipients.Server, "Bob\n" + ForgedLogLine);
        chat.SendChatLine("hi\r\n" + ForgedLogLine + "\u0007\u001b[2J\u2028x");
    }

    public virtual void ScriptBody()
    {
    }
}
