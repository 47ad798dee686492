using TalmarEngine;

// A weapon station: sells its weapon or a refill, in cash, or in credits while the weapon is locked.
[ContractShell]
public class WeaponStation : MonoBehaviour
{
    public string weaponName = "";
    public string buyPrompt;
    public string ammoPrompt;
    public GameObject levelObject;
    public GameObject playerObject;
    public string unlockKey = "";
    public GameObject prefsObject;
    public int cashPrice;
    public int creditPrice;
    public int ammoCashPrice;
    public int ammoCreditPrice;
    public int weaponIndex;
    public bool locked = true;
    public Color unlockedTint = new Color(0f, 1f, 0f, 1f);
    public Color lockedTint = new Color(1f, 0f, 0f, 1f);

    public bool IsLocked() { return ContractShellAttribute.NotBuilt<bool>("WeaponStation.IsLocked"); }
    public string GetPrompt() { return ContractShellAttribute.NotBuilt<string>("WeaponStation.GetPrompt"); }
    public bool Use() { return ContractShellAttribute.NotBuilt<bool>("WeaponStation.Use"); }
    public void TintTree(GameObject root, Color tint) { ContractShellAttribute.NotBuilt("WeaponStation.TintTree"); }
}
