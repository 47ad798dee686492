// Sets up one side of the two-player lobby session from the environment (TALMAR_SESSION_ROLE
// "server" or "client", TALMAR_SESSION_PORT the game server's port, TALMAR_SESSION_MASTER_PORT the
// master server on 127.0.0.1): the player's name, the master server's address and the lobby's port,
// then loads the lobby. The session itself is played by the input file's taps and keys. Once the game
// level has loaded the client quits; the server runs on to the frame limit its test gives it.
// Every error is marked in the output; a session that does not end within the time limit quits.
using System;
using TalmarEngine;

public class LobbySessionDriver : MonoBehaviour
{
    public const int LobbyLevel = 1;
    public const int GameLevel = 2;

    public float timeLimit = 100;
    public int clientFramesAfterLoad = 15;

    string side = "";
    int port;
    int framesLeft = -1;
    bool lobbyLoaded;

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
        PlayerPrefs.SetString(LobbyMenuController.PlayerNameKey, side == "server" ? "Ann" : "Bob");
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
        menu.browser.port = port;
        Debug.Log(side + ": lobby loaded");
    }

    public virtual void ScriptBody()
    {
    }
}
