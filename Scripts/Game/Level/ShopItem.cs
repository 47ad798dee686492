using TalmarEngine;

// One item of the in-level shop: its price, the purchase's effect on the player and its showcase animations.
[ContractShell]
public class ShopItem : MonoBehaviour
{
    public string title = "";
    public string description = "";
    public string itemKey = "";
    public GameObject playerObject;
    public GameObject modelObject;
    public GameObject prefab;
    public GameObject anchor;
    public int kind;
    public int price = 3;
    public int scoreAmount = 100;

    void Awake() { ContractShellAttribute.NotBuilt("ShopItem.Awake"); }
    public string GetItemKey() { return ContractShellAttribute.NotBuilt<string>("ShopItem.GetItemKey"); }
    public bool Buy() { return ContractShellAttribute.NotBuilt<bool>("ShopItem.Buy"); }
    public void CrossFadeFirst() { ContractShellAttribute.NotBuilt("ShopItem.CrossFadeFirst"); }
    public void CrossFadeSecond() { ContractShellAttribute.NotBuilt("ShopItem.CrossFadeSecond"); }
}
