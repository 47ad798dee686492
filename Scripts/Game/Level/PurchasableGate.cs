using System.Collections.Generic;
using TalmarEngine;

// A gate that blocks part of a level until the player buys it with cash. Its first two children are
// the hinged door panels: triggers while locked, solid and torn off by the slightest push once bought.
// While locked, its first blocker (removed once bought) holds the player on the gate's side of it.
public class PurchasableGate : MonoBehaviour
{
    // The player's move sets its position outright, and the physics pushes a body out of a static
    // collider only part of the way each step: a step long enough (a fast player, a long frame) ended
    // past the thin blocker and was pushed out on its far side. So the player's move asks the locked
    // gates to hold it instead (HoldBack).
    static readonly List<PurchasableGate> s_Locked = new List<PurchasableGate>();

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

    void OnEnable()
    {
        if (locked && !s_Locked.Contains(this))
            s_Locked.Add(this);
    }

    void OnDisable()
    {
        s_Locked.Remove(this);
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
        s_Locked.Remove(this);
        if (locked && enabled)
            s_Locked.Add(this);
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

    // Where a mover of the radius going from one point to the other ends, held by the locked gates.
    public static Vector3 HoldBack(Vector3 from, Vector3 to, float radius)
    {
        for (int i = s_Locked.Count - 1; i >= 0; i--)
        {
            PurchasableGate gate = s_Locked[i];
            if (!gate)
                s_Locked.RemoveAt(i);
            else
                to = gate.Hold(from, to, radius);
        }
        return to;
    }

    // A move that starts on the gate's half of the blocker ends no further than touching its face
    // (no deeper than it started, when it starts inside) where it reaches the face within the
    // blocker's length; along the face it goes on.
    Vector3 Hold(Vector3 from, Vector3 to, float radius)
    {
        BoxCollider box = null;
        if (removeOnUnlock != null && removeOnUnlock.Length > 0 && removeOnUnlock[0])
            box = removeOnUnlock[0].GetComponent<BoxCollider>();
        if (!box)
            return to;
        Transform blocker = box.transform;
        Vector3 scale = blocker.lossyScale;
        if (scale.x == 0f || scale.z == 0f)
            return to;
        Vector3 a = blocker.InverseTransformPoint(from), b = blocker.InverseTransformPoint(to);
        Vector3 centre = box.center, size = box.size;
        // The face towards the gate's own origin, pushed out by the radius.
        float side = blocker.InverseTransformPoint(transform.position).x < centre.x ? -1f : 1f;
        if (side * (a.x - centre.x) <= 0f)
            return to;
        float line = centre.x + side * (0.5f * Mathf.Abs(size.x) + radius / Mathf.Abs(scale.x));
        float clearA = side * (a.x - line), clearB = side * (b.x - line);
        float stop = Mathf.Min(clearA, 0f);
        if (clearB >= stop)
            return to;
        float z = clearA > 0f ? a.z + (b.z - a.z) * clearA / (clearA - clearB) : a.z;
        if (Mathf.Abs(z - centre.z) > 0.5f * Mathf.Abs(size.z) + radius / Mathf.Abs(scale.z))
            return to;
        b.x = line + side * stop;
        return blocker.TransformPoint(b);
    }
}
