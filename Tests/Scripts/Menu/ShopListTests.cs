// The shop lists: rows built from the store's item arrays (owned, special and transient items),
// purchases by a tap on a row's buy button with the balance checked in both lists, owned items
// not sold again, and the buy button's toggle following its item.
using System.Collections.Generic;
using TalmarEngine;

namespace TalmarTests
{
    public class ShopListTests
    {
        sealed class Shop
        {
            public GamePrefs prefs;
            public UnlockableItem locked, owned, special, transient;
            public Dictionary<UnlockableItem, ItemRowLayout> rows = new Dictionary<UnlockableItem, ItemRowLayout>();
            public Material ownedMaterial;
            public SpriteText noticeText;
            public NoticePopup notice;
        }

        static SpriteText Label(string name, Transform parent)
        {
            SpriteText label = TextFixture.Label(name);
            label.dropMissingGlyphs = false;
            Native.SetParent(label.transform, parent);
            return label;
        }

        // The row's mark is a text (shown by its text) in one list kind and a plain mesh (shown by
        // its renderer) in the other.
        static GameObject RowTemplate(string name, Material ownedLook, bool textMark)
        {
            var row = new GameObject(name);
            var layout = Native.AddScriptTo<ItemRowLayout>(row.transform);
            UIPushButton button = ControlFixture.Sprite<UIPushButton>(name + "Buy");
            Native.SetParent(button.transform, row.transform);
            button.text = "BUY";
            var toggle = Native.AddScriptTo<RendererMaterialToggle>(button.transform);
            GameObject mark = textMark ? Label(name + "Mark", row.transform).gameObject : TextFixture.Holder(name + "Mark");
            Native.SetParent(mark.transform, row.transform);
            toggle.unlockedMark = mark;
            toggle.ownedMaterial = ownedLook;
            layout.buyButton = button.gameObject;
            layout.nameLabel = Label(name + "Name", row.transform).gameObject;
            layout.priceLabel = Label(name + "Price", row.transform).gameObject;
            layout.descriptionLabel = Label(name + "Text", row.transform).gameObject;
            return row;
        }

        static UnlockableItem Item(string itemName, string key, float price, bool transient = false)
        {
            var item = Native.AddScriptToNewGameObject<UnlockableItem>();
            item.itemName = itemName;
            item.description = "ABOUT " + itemName;
            item.prefsKey = key;
            item.price = price;
            item.transient = transient;
            return item;
        }

        // A store whose array (unlock or item array, by the list kind) holds a locked item priced
        // 10, an item owned in the preferences, the special item and a transient item, the notice,
        // and the list of the given kind after its first frame.
        static Shop Build<T>(bool unlockArray) where T : ShopList
        {
            DestroyEarlierShop();
            GraphicsNative.SetUp();
            PlayerPrefs.DeleteAll();
            PlayerPrefs.SetInt("ownedItem", 1);
            var s = new Shop();
            s.locked = Item("ROCKET", "lockedItem", 10f);
            s.owned = Item("SHIELD", "ownedItem", 20f);
            s.special = Item(GameTexts.ShopSpecialItemName, "specialItem", 0f);
            s.transient = Item("REFILL", "refillItem", 5f, true);
            var objects = new[] { s.locked.gameObject, s.owned.gameObject, s.special.gameObject, s.transient.gameObject };
            var holder = PlayerFixture.Tagged("Store", GameTags.GamePrefsTag);
            holder.active = false;
            s.prefs = Native.AddScriptTo<GamePrefs>(holder.transform);
            s.prefs.itemObjects = unlockArray ? new GameObject[0] : objects;
            s.prefs.unlockObjects = unlockArray ? objects : new GameObject[0];
            s.prefs.modelGraceEnabled = false;
            holder.active = true;
            var noticeHolder = PlayerFixture.Tagged("Notice", GameTags.NoticeTag);
            s.notice = Native.AddScriptTo<NoticePopup>(noticeHolder.transform);
            s.noticeText = Label("NoticeText", noticeHolder.transform);
            s.notice.textObject = s.noticeText.gameObject;
            Native.RunFrame();

            var shopHolder = new GameObject("Shop");
            shopHolder.active = false;
            var shop = Native.AddScriptTo<T>(shopHolder.transform);
            s.ownedMaterial = TextFixture.Material();
            shop.rowTemplate = RowTemplate("Row", s.ownedMaterial, unlockArray);
            shop.specialRowTemplate = RowTemplate("SpecialRow", s.ownedMaterial, unlockArray);
            shop.ownedMaterial = s.ownedMaterial;
            shopHolder.active = true;
            Native.RunFrame();
            foreach (Object found in Object.FindObjectsOfType(typeof(ItemRowLayout)))
            {
                var layout = (ItemRowLayout)found;
                if (layout.gameObject == shop.rowTemplate || layout.gameObject == shop.specialRowTemplate)
                    continue;
                GameObject sold = layout.buyButton.GetComponent<RendererMaterialToggle>().item;
                UnlockableItem item = sold ? sold.GetComponent<UnlockableItem>() : null;
                if (item == s.locked || item == s.owned || item == s.special || item == s.transient)
                    s.rows[item] = layout;
            }
            return s;
        }

        // A test that builds twice starts the second shop in an empty scene.
        static void DestroyEarlierShop()
        {
            foreach (System.Type type in new[] { typeof(ItemRowLayout), typeof(UnlockableItem), typeof(GamePrefs), typeof(NoticePopup), typeof(ShopList) })
                foreach (Object found in Object.FindObjectsOfType(type))
                    if (found)
                        Object.DestroyImmediate(((Component)found).gameObject);
        }

        static bool MarkShown(ItemRowLayout row)
        {
            GameObject mark = row.buyButton.GetComponent<RendererMaterialToggle>().unlockedMark;
            SpriteText text = mark.GetComponent<SpriteText>();
            return text != null ? text.Text == GameTexts.OwnedMark && mark.renderer.enabled : mark.renderer.enabled;
        }

        static POINTER_INFO Tap(ItemRowLayout row, POINTER_INFO.EVENT_KIND kind = POINTER_INFO.EVENT_KIND.Tap)
        {
            return new POINTER_INFO { inputEvent = kind, target = (IUIObject)row.buyButton.GetComponent(typeof(IUIObject)) };
        }

        static void Press(ItemRowLayout row, POINTER_INFO.EVENT_KIND kind = POINTER_INFO.EVENT_KIND.Tap)
        {
            ((IUIObject)row.buyButton.GetComponent(typeof(IUIObject))).OnInput(Tap(row, kind));
        }

        [Test]
        public void RowsShowOwnedSpecialAndTransientItemsAsTheirKindsWant()
        {
            foreach (bool unlockArray in new[] { true, false })
            {
                Shop s = unlockArray ? Build<ShopList>(true) : Build<ShopListAlt>(false);
                string kind = unlockArray ? "ShopList" : "ShopListAlt";
                Assert.AreEqual(4, s.rows.Count, kind + ": a row per item");
                Assert.AreEqual("ROCKET", ScoreRow.LabelText(s.rows[s.locked].nameLabel), kind);
                Assert.AreEqual("10", ScoreRow.LabelText(s.rows[s.locked].priceLabel), kind);
                Assert.AreEqual("ABOUT ROCKET", ScoreRow.LabelText(s.rows[s.locked].descriptionLabel), kind);
                Assert.AreEqual("Buy.lockedItem", s.rows[s.locked].buyButton.name, kind + ": the buy button is named by its key");
                Assert.AreEqual("Buy.ownedItem", s.rows[s.owned].buyButton.name, kind);

                ItemRowLayout owned = s.rows[s.owned];
                Assert.IsTrue(owned.buyButton.renderer.sharedMaterial == s.ownedMaterial, kind + ": the owned look");
                Native.RunFrame();
                Assert.IsFalse(owned.buyButton.renderer.enabled, kind + ": the owned button is hidden");
                Assert.AreEqual("", owned.buyButton.GetComponent<UIPushButton>().Text, kind + ": with its caption");
                Assert.IsTrue(MarkShown(owned), kind + ": the owned mark");
                Assert.IsFalse(MarkShown(s.rows[s.locked]), kind + ": no mark on a locked row");
                // A page hidden and shown again switches its toggles off and on: a locked row keeps its caption.
                var lockedToggle = s.rows[s.locked].buyButton.GetComponent<RendererMaterialToggle>();
                lockedToggle.Active = false;
                Native.RunFrame();
                lockedToggle.Active = true;
                Native.RunFrame();
                Assert.AreEqual("BUY", s.rows[s.locked].buyButton.GetComponent<UIPushButton>().Text, kind + ": a locked row's caption after its page came back");
                Assert.IsFalse(MarkShown(s.rows[s.locked]), kind);
                Assert.IsFalse(((IUIObject)owned.buyButton.GetComponent(typeof(IUIObject))).inputEnabled, kind + ": and disabled");
                s.prefs.credits = 100f;
                Press(owned);
                Assert.AreEqual(100f, s.prefs.credits, kind + ": no handler on an owned row");

                ItemRowLayout special = s.rows[s.special];
                Assert.IsFalse(special.buyButton.GetComponent<RendererMaterialToggle>().buttonActive, kind + ": the special button is off");
                Assert.AreEqual("", ScoreRow.LabelText(special.nameLabel), kind);
                Assert.AreEqual("", ScoreRow.LabelText(special.priceLabel), kind);
                Assert.IsTrue(special.name.StartsWith("SpecialRow"), kind + ": the special template");

                // A transient item is not read from or written to the preferences, and its
                // button stays as the template made it.
                ItemRowLayout transient = s.rows[s.transient];
                Press(transient);
                Press(transient);
                Assert.AreEqual(90f, s.prefs.credits, kind + ": a transient item sells each time");
                Assert.IsFalse(PlayerPrefs.HasKey("refillItem"), kind);
                Native.RunFrame();
                Assert.IsTrue(transient.buyButton.renderer.enabled, kind + ": the transient button stays");
            }
        }

        [Test]
        public void BothListsBuyWithTheBalanceAtThePriceAndRefuseOneBelow()
        {
            // (list kind, balance, bought)
            object[][] cases =
            {
                new object[] { true, 10f, true }, new object[] { true, 9f, false },
                new object[] { false, 10f, true }, new object[] { false, 9f, false },
                new object[] { false, float.NaN, false },
            };
            foreach (object[] c in cases)
            {
                bool unlockArray = (bool)c[0];
                float balance = (float)c[1];
                bool bought = (bool)c[2];
                string what = (unlockArray ? "ShopList" : "ShopListAlt") + " with " + balance;
                Shop s = unlockArray ? Build<ShopList>(true) : Build<ShopListAlt>(false);
                s.prefs.credits = balance;
                ItemRowLayout row = s.rows[s.locked];
                Press(row, POINTER_INFO.EVENT_KIND.Release);
                Assert.IsFalse(s.locked.unlocked, what + ": a release does not buy");
                Press(row);
                Assert.AreEqual(bought, s.locked.unlocked, what);
                Assert.AreEqual(bought ? 0f : balance, s.prefs.credits, what + ": the balance");
                Assert.AreEqual(bought ? 1 : 0, PlayerPrefs.GetInt("lockedItem"), what + ": the saved flag");
                Assert.AreEqual(bought ? "ROCKET" + GameTexts.UnlockSuffix : GameTexts.NotEnoughCreditsText, s.noticeText.Text, what);
                if (!bought)
                    continue;
                // Next frame the toggle shows the mark and takes the button out, caption and all.
                Assert.AreEqual("BUY", row.buyButton.GetComponent<UIPushButton>().Text, what + ": the caption before");
                Assert.IsFalse(MarkShown(row), what + ": no mark before");
                Native.RunFrame();
                Assert.IsTrue(MarkShown(row), what + ": the mark");
                Assert.IsFalse(row.buyButton.renderer.enabled, what + ": the button hidden");
                Assert.AreEqual("", row.buyButton.GetComponent<UIPushButton>().Text, what + ": no caption on the hidden button");
                Assert.IsTrue(row.buyButton.renderer.sharedMaterial == s.ownedMaterial, what + ": the owned look");
                // Owned now: a second purchase spends nothing and shows nothing.
                s.prefs.credits = 50f;
                s.noticeText.Text = "";
                s.locked.Buy();
                Assert.AreEqual(50f, s.prefs.credits, what + ": an owned item is not sold again");
                Assert.AreEqual("", s.noticeText.Text, what);
            }
        }
    }
}
