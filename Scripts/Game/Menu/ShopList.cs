using System.Globalization;
using TalmarEngine;

// Fills its scrolling list with one row per unlockable item of the progress store, each buy button
// named "Buy.<prefsKey>"; a tap on a row's buy button buys the item when the balance covers the price.
public class ShopList : MonoBehaviour
{
    public GameObject rowTemplate;
    public GameObject specialRowTemplate;
    public Material ownedMaterial;

    void Start()
    {
        BuildList();
    }

    protected virtual GameObject[] Items(GamePrefs prefs) { return prefs.unlockObjects; }
    // The list stands on the Extras page (false) or on the page behind its MORE (true): its buy
    // buttons join that screen of the pad navigator.
    protected virtual bool ShowsBehindMore { get { return false; } }

    // Builds one row per item, in the store's order; owned items get the owned look and no handler,
    // the special item a deactivated button and no name or price.
    public void BuildList()
    {
        GamePrefs prefs = ServiceLookup.Prefs();
        GameObject rigObject = GameObject.FindWithTag(GameTags.CameraRigTag);
        if (rowTemplate == null || prefs == null)
            return;
        var list = (UIScrollingList)GetComponent(typeof(UIScrollingList));
        GameObject[] items = Items(prefs);
        if (items == null)
            return;
        foreach (GameObject itemObject in items)
        {
            UnlockableItem item = itemObject ? itemObject.GetComponent<UnlockableItem>() : null;
            if (item == null)
                continue;
            bool special = item.itemName == GameTexts.ShopSpecialItemName;
            GameObject template = special && specialRowTemplate ? specialRowTemplate : rowTemplate;
            var row = (GameObject)Instantiate(template, template.transform.position, template.transform.rotation);
            var layout = row.GetComponent<ItemRowLayout>();
            if (layout == null)
            {
                Debug.Log("shop list " + name + ": the row template " + template.name + " has no ItemRowLayout");
                Destroy(row);
                return;
            }
            ScoreRow.SetLabel(layout.nameLabel, special ? "" : item.itemName);
            ScoreRow.SetLabel(layout.priceLabel, special ? "" : item.price.ToString(CultureInfo.InvariantCulture));
            ScoreRow.SetLabel(layout.descriptionLabel, item.description);
            if (layout.iconObject && layout.iconObject.renderer && item.icon)
                layout.iconObject.renderer.material = item.icon;
            GameObject button = layout.buyButton;
            if (button)
                button.name = GameTexts.ShopBuyButtonPrefix + item.prefsKey;
            RendererMaterialToggle toggle = button ? button.GetComponent<RendererMaterialToggle>() : null;
            if (toggle)
                toggle.item = itemObject;
            if (item.unlocked)
            {
                if (ownedMaterial && button && button.renderer)
                    button.renderer.material = ownedMaterial;
            }
            else
            {
                var control = button ? (IUIObject)button.GetComponent(typeof(IUIObject)) : null;
                if (control != null)
                    control.AddInputDelegate(OnRowTapped);
            }
            if (special)
            {
                if (toggle)
                    toggle.Deactivate();
            }
            else
            {
                CameraRigB rig = rigObject ? rigObject.GetComponent<CameraRigB>() : null;
                if (rig && button && ShowsBehindMore)
                    rig.RegisterSecondListButton(button);
                else if (rig && button)
                    rig.RegisterListButton(button);
                if (!this)
                    return;
            }
            if (list != null)
                list.AddItem(row);
        }
    }

    public void OnRowTapped(ref POINTER_INFO ptr)
    {
        if (ptr.inputEvent != POINTER_INFO.EVENT_KIND.Tap || ptr.target == null)
            return;
        GameObject button = ptr.target.gameObject;
        RendererMaterialToggle toggle = button ? button.GetComponent<RendererMaterialToggle>() : null;
        UnlockableItem item = toggle && toggle.item ? toggle.item.GetComponent<UnlockableItem>() : null;
        GamePrefs prefs = ServiceLookup.Prefs();
        if (item == null || prefs == null)
            return;
        if (!Affordable(prefs, item))
        {
            ServiceLookup.ShowNotice(GameTexts.NotEnoughCreditsText, 5f);
            return;
        }
        item.Buy();
    }

    // A balance equal to the price buys; a price or balance that is not a number does not.
    public static bool Affordable(GamePrefs prefs, UnlockableItem item)
    {
        return !float.IsNaN(prefs.credits) && !float.IsNaN(item.price) && prefs.credits >= item.price;
    }
}
