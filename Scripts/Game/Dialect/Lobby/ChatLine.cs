// One line of the lobby chat; a system line has an empty name.
public class ChatLine
{
    public string name = "";
    public string text = "";

    public ChatLine()
    {
    }

    public ChatLine(string name, string text)
    {
        this.name = name;
        this.text = text;
    }

    public virtual void ScriptBody()
    {
    }
}
