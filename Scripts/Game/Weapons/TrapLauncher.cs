using TalmarEngine;

// The player's trap-laying weapon: holds one trap at the launcher and, on each use, puts it down
// at the player's feet with a random heading, arms it, hands it to the player controller's list of
// its kind and takes the next one from a limited stock (doubled by the upgrade). The last placement
// switches weapon.
public class TrapLauncher : MonoBehaviour
{
    public GameObject trapPrefab;
    public GameObject heldTrap;
    public GameObject playerObject;
    public GameObject managerObject;
    public string upgradeKey = GameTexts.TrapStockUpgradeKey;
    public int trapType;
    public float capacity = 3f;
    public float remaining;
    public bool unusedFlag = true;
    public bool exhausted;
    public bool placementLocked;
    public Vector3 startOffset;
    public Vector3 baseOffset;
    // The weapon's active flag as the player controller reads and writes it.
    public bool flag;
    public float hudValue;

    public float GetRemaining() { return remaining; }
    public void SetTrapKind(int kind) { trapType = kind; }
    public int GetTrapKind() { return trapType; }
    public void SetPlayer(GameObject player) { playerObject = player; }
    public void SetFlag(bool value) { flag = value; }
    public bool GetFlag() { return flag; }
    public bool IsExhausted() { return remaining <= 0f; }
    public bool IsFull() { return remaining == capacity; }

    void Start()
    {
        SetUpLauncher();
    }

    void Update()
    {
        UpdateLauncher();
    }

    public void Equip()
    {
        HeldWeapon.ApplyOffset(transform, startOffset, baseOffset);
        PushHudValue();
    }

    public void PushHudValue()
    {
        HeldWeapon.SetStickFireDelay(hudValue);
        GameObject hudObject = GameObject.FindWithTag(GameTags.HudTag);
        HudStatus hud = hudObject ? hudObject.GetComponent<HudStatus>() : null;
        if (hud)
            hud.value = hudValue;
    }

    public void SetUpLauncher()
    {
        Equip();
        managerObject = GameObject.FindWithTag(GameTags.ManagerTag);
        if (HeldWeapon.UpgradeOwned(upgradeKey))
        {
            capacity *= 2f;
            HeldWeapon.RefreshHud(GameObject.FindWithTag(GameTags.PlayerTag));
            if (!this)
                return;
        }
        remaining = capacity;
        playerObject = GameObject.FindWithTag(GameTags.PlayerTag);
        HoldNextTrap();
        HeldWeapon.RefreshHud(playerObject);
    }

    void HoldNextTrap()
    {
        if (!trapPrefab)
            return;
        heldTrap = Instantiate(trapPrefab, transform.position, transform.rotation) as GameObject;
        if (heldTrap)
            heldTrap.transform.parent = transform;
    }

    public void PlaceTrap(GameObject player, int unused)
    {
        if (exhausted)
            return;
        playerObject = player;
        if (!placementLocked && trapPrefab && heldTrap && player)
        {
            GameObject placed = heldTrap;
            Vector3 feet = player.transform.position;
            placed.transform.position = new Vector3(feet.x, 1f, feet.z);
            placed.transform.rotation = Quaternion.identity;
            placed.transform.Rotate(Vector3.up, Random.Range(0, 360));
            PlacedTrap trap = placed.GetComponent<PlacedTrap>();
            if (trap)
            {
                trap.SetTrapType(trapType);
                trap.Activate();
            }
            if (!this || !placed)
                return;
            placed.transform.parent = null;
            GameController controller = player.GetComponent<GameController>();
            if (controller)
            {
                if (trapType == GameTexts.PlacedTrapKindA)
                    controller.AddEffectA(placed);
                else if (trapType == GameTexts.PlacedTrapKindB)
                    controller.AddEffectB(placed);
            }
            if (!this)
                return;
            heldTrap = null;
            remaining -= 1f;
            if (remaining > 0f)
            {
                HoldNextTrap();
            }
            else
            {
                remaining = 0f;
                exhausted = true;
                if (controller)
                    controller.SwapWeapons(true, true);
                if (!this)
                    return;
            }
        }
        placementLocked = true;
        HeldWeapon.RefreshHud(playerObject);
    }

    public void UpdateLauncher()
    {
        LevelState level = managerObject ? managerObject.GetComponent<LevelState>() : null;
        if (level && level.fireReleased && placementLocked)
            placementLocked = false;
        PlacedTrap trap = heldTrap ? heldTrap.GetComponent<PlacedTrap>() : null;
        if (trap && trap.GetState() == GameTexts.TrapIdleState)
            heldTrap.transform.position = transform.position;
    }
}
