using TalmarEngine;

// Restarts the network message queue once a level has loaded (the lobby pauses it while the game
// level loads) and logs the network's player events. It survives level loads so that it is there
// when the game level has loaded; a second one (the lobby loaded again) removes itself.
public class NetworkEventLogger : MonoBehaviour
{
    public const string FixedEvent = "Network event logger ready";

    static NetworkEventLogger s_Kept;

    public string gameType = LobbyHostBrowser.BrowserGameType;

    void Awake()
    {
        if (s_Kept != null && s_Kept != this)
        {
            Destroy(gameObject);
            return;
        }
        s_Kept = this;
        DontDestroyOnLoad(gameObject);
    }

    void Start()
    {
        LogFixedEvent();
    }

    void OnLevelWasLoaded(int level)
    {
        ResumeMessageQueue(level);
    }

    public void ResumeMessageQueue(int level)
    {
        Network.isMessageQueueRunning = true;
    }

    public void LogFixedEvent()
    {
        Debug.Log(FixedEvent);
    }

    void OnPlayerConnected(NetworkPlayer player)
    {
        Debug.Log(LobbyChat.ConnectedPrefix + player.ipAddress + LobbyChat.AddressSeparator + player.port);
    }

    void OnPlayerDisconnected(NetworkPlayer player)
    {
        Debug.Log(LobbyChat.DisconnectedPrefix + player.ipAddress + LobbyChat.AddressSeparator + player.port);
    }

    public virtual void ScriptBody()
    {
    }
}
