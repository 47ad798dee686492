// Starts one side of a two-player session from the environment: TALMAR_SESSION_ROLE ("server" or
// "client"), TALMAR_SESSION_PORT (the server's port) and TALMAR_SESSION_MASTER_PORT (the master
// server on 127.0.0.1). The server registers with the master server; the client finds it there,
// connects and network-instantiates the prefab, whose script does the rest. Without a master server
// the client connects to 127.0.0.1 at the port, again until the server answers. Every step is logged
// with its side's prefix; a session that does not end within the time limit logs an error and quits.
using System;
using TalmarEngine;

public class SessionStarter : MonoBehaviour
{
    public const string GameType = "TalmarSessionTest";
    public GameObject prefab;
    public float timeLimit = 90;

    bool server;
    bool useMasterServer;
    bool connecting;
    float nextRequest;
    int port;

    static string Setting(string name)
    {
        return Environment.GetEnvironmentVariable(name) ?? "";
    }

    public static string Side
    {
        get { return Network.isServer ? "server" : "client"; }
    }

    // Every error and exception logged from now on is marked in the output, so that the test sees
    // each one whatever its text.
    void Awake()
    {
        Application.RegisterLogCallbackThreaded(MarkErrors);
    }

    static void MarkErrors(string condition, string stackTrace, LogType type)
    {
        if (type == LogType.Error || type == LogType.Exception || type == LogType.Assert)
            Console.WriteLine("session error: " + condition);
    }

    void Start()
    {
        server = Setting("TALMAR_SESSION_ROLE") == "server";
        port = int.Parse(Setting("TALMAR_SESSION_PORT"));
        Network.logLevel = NetworkLogLevel.Informational;
        useMasterServer = Setting("TALMAR_SESSION_MASTER_PORT") != "";
        if (useMasterServer)
        {
            MasterServer.ipAddress = "127.0.0.1";
            MasterServer.port = int.Parse(Setting("TALMAR_SESSION_MASTER_PORT"));
        }
        if (server)
        {
            NetworkConnectionError started = Network.InitializeServer(4, port, false);
            Debug.Log("server: InitializeServer gave " + started);
        }
    }

    void Update()
    {
        if (Time.realtimeSinceStartup > timeLimit)
        {
            Debug.LogError((server ? "server" : "client") + ": the session did not end within " + timeLimit + " s");
            Application.Quit();
            enabled = false;
            return;
        }
        if (server || connecting || Time.realtimeSinceStartup < nextRequest)
            return;
        if (!useMasterServer)
        {
            connecting = true;
            Debug.Log("client: Connect gave " + Network.Connect("127.0.0.1", port));
            return;
        }
        // The server may not have registered yet: ask again until the list holds it.
        HostData[] hosts = MasterServer.PollHostList();
        if (hosts.Length == 0)
        {
            MasterServer.RequestHostList(GameType);
            nextRequest = Time.realtimeSinceStartup + 0.5f;
            return;
        }
        HostData host = hosts[0];
        Debug.Log("client: found '" + host.gameName + "' at " + string.Join(",", host.ip) + ":" + host.port);
        connecting = true;
        NetworkConnectionError result = Network.Connect(host);
        Debug.Log("client: Connect gave " + result);
    }

    void OnServerInitialized(NetworkPlayer player)
    {
        Debug.Log("server: initialized as player " + player);
        if (useMasterServer)
            MasterServer.RegisterHost(GameType, "Two players", "the two-player session test");
    }

    void OnMasterServerEvent(MasterServerEvent masterEvent)
    {
        if (masterEvent == MasterServerEvent.RegistrationSucceeded)
            Debug.Log("server: registered with the master server");
    }

    void OnFailedToConnectToMasterServer(NetworkConnectionError error)
    {
        Debug.LogError(Side + ": could not reach the master server: " + error);
    }

    void OnFailedToConnect(NetworkConnectionError error)
    {
        if (useMasterServer)
        {
            Debug.LogError("client: could not connect: " + error);
            return;
        }
        // The server may not listen yet: try again in a moment.
        Debug.Log("client: no answer yet (" + error + ")");
        connecting = false;
        nextRequest = Time.realtimeSinceStartup + 0.5f;
    }

    void OnPlayerConnected(NetworkPlayer player)
    {
        Debug.Log("server: player " + player + " connected");
    }

    void OnConnectedToServer()
    {
        Debug.Log("client: connected as player " + Network.player);
        Network.Instantiate(prefab, new Vector3(0, 0, 0), Quaternion.identity, 0);
        Debug.Log("client: instantiated " + prefab.name);
    }

    void OnPlayerDisconnected(NetworkPlayer player)
    {
        Debug.Log("server: player " + player + " disconnected");
        Network.DestroyPlayerObjects(player);
        Debug.Log("server: quits");
        Application.Quit();
    }

    void OnDisconnectedFromServer(NetworkDisconnection info)
    {
        Debug.Log(Side + ": disconnected (" + info + ")");
    }
}
