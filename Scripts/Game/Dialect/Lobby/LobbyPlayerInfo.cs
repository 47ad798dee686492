using TalmarEngine;

// One player of the lobby's replicated list: the name shown and the peer that owns the entry.
public class LobbyPlayerInfo
{
    public string name = "";
    public NetworkPlayer player;

    public LobbyPlayerInfo(string name, NetworkPlayer player)
    {
        this.name = name;
        this.player = player;
    }

    public virtual void ScriptBody()
    {
    }
}
