using TalmarEngine;

// A named player the lobby chat knows (the server keeps the list).
public class ChatPlayerInfo
{
    public string name = "";
    public NetworkPlayer player;

    public ChatPlayerInfo(string name, NetworkPlayer player)
    {
        this.name = name;
        this.player = player;
    }

    public virtual void ScriptBody()
    {
    }
}
