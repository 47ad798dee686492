using TalmarEngine;

// The priced switch child of a trap: shows the offer, takes the money and opens with the trap.
public class TrapSwitch : MonoBehaviour
{
    public string title = "";
    public string label = "";
    public GameObject gamePrefsObject;
    public GameObject playerObject;
    public GameObject managerObject;
    public GameObject trapObject;
    public int price = 3;
    public bool open;
    public bool selected;

    void Start()
    {
        gamePrefsObject = GameObject.FindWithTag(GameTags.GamePrefsTag);
        playerObject = GameObject.FindWithTag(GameTags.PlayerTag);
        managerObject = GameObject.FindWithTag(GameTags.ManagerTag);
        label = label + GameTexts.TrapLabelJoin1 + title + GameTexts.TrapLabelJoin2 + MoneyLabel.Text(price) + GameTexts.TrapLabelEnd;
        trapObject = transform.parent ? transform.parent.gameObject : null;
        GameObject selector = GameObject.FindWithTag(GameTags.SelectorTag);
        ScoreTrigger keeper = selector ? selector.GetComponent<ScoreTrigger>() : null;
        if (keeper)
            keeper.RegisterPart(gameObject);
    }

    public void Select() { selected = true; }
    public void Deselect() { selected = false; }

    public string GetPrompt()
    {
        return selected ? label : GameTexts.TrapPromptStart + title + GameTexts.TrapPromptEnd;
    }

    public bool TryBuy()
    {
        GamePrefs prefs = gamePrefsObject ? gamePrefsObject.GetComponent<GamePrefs>() : null;
        if (!selected || !prefs || !playerObject)
            return false;
        if (prefs.credits < price)
            return false;
        prefs.SubtractCredits(price);
        if (!this)
            return true;
        if (prefs)
            MoneyLabel.Show(prefs.credits);
        Trap trap = trapObject ? trapObject.GetComponent<Trap>() : null;
        if (trap)
            trap.Activate();
        return true;
    }

    public void Open()
    {
        Animation anim = animation;
        if (anim && anim[GameTexts.SwitchOnAnimation])
            anim.CrossFade(GameTexts.SwitchOnAnimation);
        open = true;
    }

    public void Close()
    {
        Animation anim = animation;
        if (anim && anim[GameTexts.SwitchOffAnimation])
            anim.CrossFade(GameTexts.SwitchOffAnimation);
        open = false;
    }

    public bool IsOpen() { return open; }
}
