using TalmarEngine;

// The trigger volume that travels with a player: it tells a barricade who stands in its repair
// zone, offers the buyable and usable objects in reach to the use button, and revives a downed
// player the owner stands beside for a while.
public class PlayerInteractionSensor : MonoBehaviour
{
    public GameObject ownerPlayer;
    public GameObject currentBarricade;
    public GameObject pauseObject;
    public GameObject managerObject;
    public GameObject hintObject;
    public GameObject extraObjectA;
    public GameObject extraObjectB;
    public bool atBarricade;
    public float reviveProgress;
    public float reviveTime = 100f;

    public bool IsAtBarricade() { return atBarricade; }

    void Start()
    {
        FindSensorObjects();
    }

    public void FindSensorObjects()
    {
        pauseObject = GameObject.FindWithTag(GameTags.PauseTag);
        managerObject = GameObject.FindWithTag(GameTags.ManagerTag);
        hintObject = GameObject.FindWithTag(GameTags.RepairHintTag);
    }

    void OnTriggerEnter(Collider other) { OnReachEnter(other); }
    void OnTriggerExit(Collider other) { OnReachExit(other); }
    void OnTriggerStay(Collider other) { OnPlayerNearby(other); }

    // The barricade behind a repair zone: on the zone itself or on its parent.
    static Barricade BarricadeOf(GameObject zone)
    {
        Barricade barricade = zone.GetComponent<Barricade>();
        if (!barricade && zone.transform.parent)
            barricade = zone.transform.parent.GetComponent<Barricade>();
        return barricade;
    }

    bool IsHalted() { return PlayHalt.Halted(ownerPlayer, pauseObject, managerObject); }

    LevelState Level()
    {
        return managerObject ? managerObject.GetComponent<LevelState>() : null;
    }

    bool OwnerIsCurrentPlayer()
    {
        LevelState level = Level();
        return level && ownerPlayer && level.playerObject == ownerPlayer;
    }

    UseButton Picker()
    {
        return managerObject ? managerObject.GetComponent<UseButton>() : null;
    }

    static bool IsReachTag(GameObject target)
    {
        return target.CompareTag(GameTags.GateReachTag) || target.CompareTag(GameTags.WeaponStationReachTag) ||
               target.CompareTag(GameTags.WeaponCrateReachTag) || target.CompareTag(GameTags.AnimatedPartReachTag) ||
               target.CompareTag(GameTags.EventRelayReachTag) || target.CompareTag(GameTags.ScoreTriggerReachTag);
    }

    public void OnReachEnter(Collider other)
    {
        GameObject target = other ? other.gameObject : null;
        if (!target || IsHalted())
            return;
        if (target.CompareTag(GameTags.BarricadeZoneTag))
        {
            atBarricade = true;
            currentBarricade = target;
            Barricade barricade = BarricadeOf(target);
            if (barricade && ownerPlayer)
                barricade.playersInRange.Add(ownerPlayer);
            RepairHint hint = hintObject ? hintObject.GetComponent<RepairHint>() : null;
            if (hint)
            {
                hint.watchedObject = target;
                hint.Evaluate();
            }
            return;
        }
        if (!IsReachTag(target) || !OwnerIsCurrentPlayer())
            return;
        if (target.CompareTag(GameTags.GateReachTag) && !GateOffered(target))
            return;
        UseButton picker = Picker();
        if (picker)
            picker.SetCurrentObject(target);
        if (!target)
            return;
        if (target.CompareTag(GameTags.WeaponCrateReachTag))
        {
            WeaponCrate crate = target.GetComponent<WeaponCrate>();
            if (crate)
                crate.PlayAnimation(GameTexts.CrateOpenAnimation);
        }
        else if (target.CompareTag(GameTags.AnimatedPartReachTag))
        {
            ShopItem part = target.GetComponent<ShopItem>();
            if (part)
                part.CrossFadeFirst();
        }
    }

    // A gate panel is offered while its gate is locked and its parent lets it be selected.
    static bool GateOffered(GameObject panel)
    {
        Transform parent = panel.transform.parent;
        if (!parent)
            return false;
        UseSelectable flag = parent.GetComponent<UseSelectable>();
        if (flag && !flag.selectable)
            return false;
        PurchasableGate gate = parent.GetComponent<PurchasableGate>();
        return gate && gate.locked;
    }

    public void OnReachExit(Collider other)
    {
        GameObject target = other ? other.gameObject : null;
        if (!target)
            return;
        if (target.CompareTag(GameTags.BarricadeZoneTag))
        {
            atBarricade = false;
            currentBarricade = null;
            Barricade barricade = BarricadeOf(target);
            if (barricade)
                barricade.playersInRange.Remove(ownerPlayer);
            RepairHint hint = hintObject ? hintObject.GetComponent<RepairHint>() : null;
            if (hint)
            {
                hint.watchedObject = null;
                hint.Hide();
            }
            return;
        }
        if (IsReachTag(target))
        {
            if (!OwnerIsCurrentPlayer())
                return;
            UseButton picker = Picker();
            if (picker)
                picker.SetCurrentObject(null);
            if (!target)
                return;
            if (target.CompareTag(GameTags.WeaponCrateReachTag))
            {
                WeaponCrate crate = target.GetComponent<WeaponCrate>();
                if (crate)
                    crate.PlayAnimation(GameTexts.CrateCloseAnimation);
            }
            else if (target.CompareTag(GameTags.AnimatedPartReachTag))
            {
                ShopItem part = target.GetComponent<ShopItem>();
                if (part)
                    part.CrossFadeSecond();
            }
            return;
        }
        if (target.CompareTag(GameTags.PlayerTag))
            reviveProgress = 0f;
    }

    public void OnPlayerNearby(Collider other)
    {
        GameObject target = other ? other.gameObject : null;
        if (!target || !target.CompareTag(GameTags.PlayerTag))
            return;
        GameController downed = target.GetComponent<GameController>();
        if (downed && downed.dead)
        {
            reviveProgress += 25f * Time.deltaTime;
            if (reviveProgress >= reviveTime)
            {
                downed.ResetVitals();
                reviveProgress = 0f;
            }
        }
        LevelState level = Level();
        if (level && level.levelFinished)
            reviveProgress = 0f;
    }
}
