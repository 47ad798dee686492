using TalmarEngine;

// One item of the in-level shop: its price in credits, the purchase's effect on the player, an
// optional object placed when bought, and its showcase animations.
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

    void Awake()
    {
        playerObject = GameObject.FindWithTag(GameTags.PlayerTag);
        itemKey = itemKey + title + GameTexts.PhaseSeparator + price + GameTexts.PhaseSeparator + description;
    }

    public string GetItemKey() { return itemKey; }

    public bool Buy()
    {
        // The player is spawned at start: look again while it is missing.
        if (!playerObject)
            playerObject = GameObject.FindWithTag(GameTags.PlayerTag);
        GameObject prefsObject = GameObject.FindWithTag(GameTags.GamePrefsTag);
        GamePrefs prefs = prefsObject ? prefsObject.GetComponent<GamePrefs>() : null;
        if (!prefs || !playerObject || prefs.credits < (float)price)
            return false;
        prefs.SubtractCredits(price);
        MoneyLabel.Show(prefs.credits);
        GameController player = playerObject ? playerObject.GetComponent<GameController>() : null;
        if (player)
        {
            if (kind == 0)
                player.AddScore(scoreAmount);
            else if (kind == 1)
            {
                player.SetArmorEnabled(true);
                if (player)
                    player.RefillArmor();
            }
            else if (kind == 2)
                player.SetSpeedBoost(true);
            else if (kind == 3)
                player.SetPowerBoost(true);
        }
        if (this && prefab && anchor)
        {
            GameObject made = Instantiate(prefab, anchor.transform.position, anchor.transform.rotation) as GameObject;
            if (made)
                made.transform.parent = anchor.transform;
        }
        return true;
    }

    public void CrossFadeFirst()
    {
        Animation model = modelObject ? modelObject.animation : null;
        if (model)
            model.CrossFade(GameTexts.ConnectedWord);
    }

    public void CrossFadeSecond()
    {
        Animation model = modelObject ? modelObject.animation : null;
        if (model)
            model.CrossFade(GameTexts.ItemSecondAnimation);
    }
}
