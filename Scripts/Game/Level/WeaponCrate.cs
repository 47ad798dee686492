using TalmarEngine;

// The level's weapon crate: sold for credits (or cash on one level), it gives a random new weapon
// and leaves after a number of purchases.
[ContractShell]
public class WeaponCrate : MonoBehaviour
{
    public string label;
    public GameObject managerObject;
    public GameObject player;
    public GameObject spinner;
    public string currentAnimation = "";
    public GameObject openEffect;
    public GameObject crateSound;
    public string upgradeKey;
    public GameObject prefsObject;
    public int creditPrice;
    public int cashPrice = 200;
    public bool opened;
    public float riseSpeed = 25.0f;
    public Vector3 topPosition;
    public int minUses = 3;
    public int maxUses = 9;
    public int uses = 1;
    public int useCount;

    void Start() { ContractShellAttribute.NotBuilt("WeaponCrate.Start"); }
    void Update() { ContractShellAttribute.NotBuilt("WeaponCrate.Update"); }
    public void PlayAnimation(string name) { ContractShellAttribute.NotBuilt("WeaponCrate.PlayAnimation"); }
    public string GetLabel() { return ContractShellAttribute.NotBuilt<string>("WeaponCrate.GetLabel"); }
    public bool TryBuy() { return ContractShellAttribute.NotBuilt<bool>("WeaponCrate.TryBuy"); }
    public void Open() { ContractShellAttribute.NotBuilt("WeaponCrate.Open"); }
}
