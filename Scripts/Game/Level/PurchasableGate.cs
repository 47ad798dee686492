using TalmarEngine;

// A gate that blocks part of a level until the player buys it with cash. Its first two children are
// the hinged door panels: triggers while locked, solid and torn off by the slightest push once bought.
public class PurchasableGate : MonoBehaviour
{
    public GameObject[] removeOnUnlock;
    public string label = GameTexts.GateLabel;
    public GameObject prefsObject;
    public bool locked = true;
    public bool unlockNoticePending;
    public int price;

    void Start()
    {
        SetUpGate();
    }

    // Once bought, the panels turn solid without the player ever leaving their reach: the use
    // button lets go of the gate here.
    void Update()
    {
        if (unlockNoticePending)
            PollUnlockNotice();
    }

    public bool IsLocked() { return locked; }

    public string GetLabel()
    {
        if (prefsObject && GamePrefs.GetBuildVariant() == GameTexts.GateVariantName)
            return label + GameTexts.GateVariantSuffix;
        return label;
    }

    GameController Player()
    {
        GameObject manager = GameObject.FindWithTag(GameTags.ManagerTag);
        LevelState level = manager ? manager.GetComponent<LevelState>() : null;
        GameObject player = level && level.playerObject ? level.playerObject : GameObject.FindWithTag(GameTags.PlayerTag);
        return player ? player.GetComponent<GameController>() : null;
    }

    public bool TryBuy()
    {
        if (!locked)
            return false;
        GameController player = Player();
        if (!player || player.cash < price)
            return false;
        player.SpendScore(price);
        SetLocked(false);
        return true;
    }

    Transform Panel(int index)
    {
        return transform.childCount > index ? transform.GetChild(index) : null;
    }

    public bool SetLocked(bool value)
    {
        locked = value;
        if (removeOnUnlock != null)
        {
            foreach (GameObject blocker in removeOnUnlock)
            {
                RendererHider hider = blocker ? blocker.GetComponent<RendererHider>() : null;
                if (hider)
                    hider.DestroySelf();
            }
        }
        for (int i = 0; i < 2; i++)
        {
            Transform panel = Panel(i);
            if (!panel)
                break;
            HingeJoint hinge = panel.GetComponent<HingeJoint>();
            if (hinge)
                hinge.breakForce = 1f;
            if (panel.collider)
                panel.collider.isTrigger = false;
        }
        unlockNoticePending = true;
        return true;
    }

    public bool PollUnlockNotice()
    {
        if (!unlockNoticePending)
            return false;
        if (locked)
            return true;
        GameObject manager = GameObject.FindWithTag(GameTags.ManagerTag);
        UseButton use = manager ? manager.GetComponent<UseButton>() : null;
        if (use)
            use.SetCurrentObject(null);
        unlockNoticePending = false;
        return false;
    }

    public void SetUpGate()
    {
        label = label + price;
        for (int i = 0; i < 2; i++)
        {
            Transform panel = Panel(i);
            if (!panel)
                break;
            if (panel.collider)
                panel.collider.isTrigger = true;
        }
        prefsObject = GameObject.FindWithTag(GameTags.GamePrefsTag);
    }
}
