// The use button and what it sells: weapon stations, the purchasable gate, the weapon crate, the
// switch group and the shop items.
using TalmarEngine;

namespace TalmarTests
{
    public class UseButtonTests
    {
        static WeaponStation Station(string key, int cashPrice, int creditPrice)
        {
            GameObject made = PlayerFixture.Tagged("Station", GameTags.WeaponStationReachTag);
            made.active = false;
            WeaponStation station = Native.AddScriptTo<WeaponStation>(made.transform);
            station.weaponName = "Rifle";
            station.unlockKey = key;
            station.weaponIndex = 1;
            station.cashPrice = cashPrice;
            station.creditPrice = creditPrice;
            made.active = true;
            return station;
        }

        static bool Enabled(string tag) { return GameObject.FindWithTag(tag).renderer.enabled; }

        [Test]
        public void LeavingReachHidesButtonAndCaptionAtOnceAndADoneSetIsNeverOffered()
        {
            UseButton use = UseFixture.Button();
            UseFixture.Player(2, 0);
            WeaponStation station = Station("", 50, 0);
            GameObject setObject = PlayerFixture.Tagged("Switches", GameTags.ScoreTriggerReachTag);
            ScoreTrigger set = Native.AddScriptTo<ScoreTrigger>(setObject.transform);
            Native.RunFrame();
            Transform back = use.captionObject.transform.GetChild(0);

            use.SetCurrentObject(station.gameObject);
            Assert.IsTrue(Enabled(GameTags.UseButtonTag) && Enabled(GameTags.UseCaptionTag) && back.renderer.enabled,
                          "in reach: button and caption show");
            use.SetCurrentObject(null);
            Assert.IsFalse(Enabled(GameTags.UseButtonTag), "out of reach: the button hides at once");
            Assert.IsFalse(Enabled(GameTags.UseCaptionTag) || back.renderer.enabled, "and the caption with its child");

            set.active = true;
            use.SetCurrentObject(setObject);
            Assert.IsNull(use.currentObject, "a switched-on set is not current");
            Assert.IsFalse(Enabled(GameTags.UseButtonTag) || Enabled(GameTags.UseCaptionTag));
        }

        [Test]
        public void AReachChildOfTheSwitchGroupOffersAndSellsTheGroupAndItsTrapSwitches()
        {
            // The group keeps the selector tag (its trap switches find it by it); its reach collider
            // is a child with the score-trigger reach tag, which the use button is given.
            UseButton use = UseFixture.Button();
            UseFixture.Player(1, 0);
            GamePrefs store = UseFixture.Store(5f, "none", false, 0f);
            GameObject group = PlayerFixture.Tagged("Switch Group", GameTags.SelectorTag);
            group.active = false;
            ScoreTrigger set = Native.AddScriptTo<ScoreTrigger>(group.transform);
            set.title = "TRAPS";
            set.description = "CREDITS";
            set.price = 2;
            group.active = true;
            GameObject reach = PlayerFixture.Tagged("Reach", GameTags.ScoreTriggerReachTag);
            reach.transform.parent = group.transform;
            GameObject trap = new GameObject("Trap");
            GameObject switchObject = PlayerFixture.Tagged("SwitchA", GameTags.EventRelayReachTag);
            switchObject.transform.parent = trap.transform;
            switchObject.active = false;
            TrapSwitch trapSwitch = Native.AddScriptTo<TrapSwitch>(switchObject.transform);
            trapSwitch.title = "Blades";
            switchObject.active = true;
            Native.RunFrame();
            Assert.IsTrue(set == UseButton.ScoreTriggerOf(reach), "the reach child finds the group on its parent");
            Assert.IsTrue(set == UseButton.ScoreTriggerOf(group), "and the group itself");
            Assert.IsNull(UseButton.ScoreTriggerOf(trap), "an object with neither has none");
            Assert.AreEqual(1, set.parts.Count, "the trap switch registered with the group at its start");

            use.SetCurrentObject(reach);
            Assert.IsTrue(reach == use.currentObject, "the reach is current");
            Assert.IsTrue(use.creditStyle, "the group sells for credits");
            string before = trapSwitch.GetPrompt();
            use.Use();
            Assert.IsTrue(set.active, "bought through its reach child");
            Assert.AreEqual(3f, store.credits);
            Assert.IsTrue(trapSwitch.selected && trapSwitch.GetPrompt() != before, "the trap switch shows its selected label");
            use.SetCurrentObject(reach);
            Assert.IsNull(use.currentObject, "a bought group is no longer offered through its reach");
            Assert.IsFalse(Enabled(GameTags.UseCaptionTag), "and its caption is hidden");
            foreach (GameObject o in Object.FindObjectsOfType(typeof(GameObject)))
                Native.DestroyImmediate(o);
        }

        [Test]
        public void AFailedPurchaseFlashesOnlyItsCurrencyAndASecondFailureRestartsTheSecond()
        {
            // (station's unlock key: locked → credits are due; empty → cash; the display that flashes)
            object[][] cases =
            {
                new object[] { "rifle", GameTags.MoneyLabelTag, GameTags.ScoreLabelTag },
                new object[] { "", GameTags.ScoreLabelTag, GameTags.MoneyLabelTag },
            };
            Color red = new Color(1f, 0f, 0f, 1f);
            foreach (object[] c in cases)
            {
                UseButton use = UseFixture.Button();
                UseFixture.Player(2, 10);
                UseFixture.Store(1f, "rifle", false, 20f);
                WeaponStation station = Station((string)c[0], 50, 5);
                Native.RunFrame();
                GameObject flashed = GameObject.FindWithTag((string)c[1]);
                GameObject other = GameObject.FindWithTag((string)c[2]);
                string what = (string)c[0] == "" ? "cash price" : "credits price";

                use.SetCurrentObject(station.gameObject);
                Assert.AreEqual((string)c[0] != "", use.creditStyle, what);
                use.Use();
                Assert.AreEqual(red, UseFixture.ColorOf(flashed, GameTexts.FlashColorProperty), what);
                Assert.AreEqual(red, UseFixture.ColorOf(flashed, GameTexts.FlashColorPropertySecond), what);
                Assert.IsFalse(UseFixture.ColorOf(other, GameTexts.FlashColorProperty) == red, what + ": the other display stays");
                PlayerFixture.Frames(6, 0.1);
                use.Use();
                PlayerFixture.Frames(6, 0.1);
                Assert.IsTrue(use.flashing, what + ": the second failure started a new second");
                Assert.AreEqual(red, UseFixture.ColorOf(flashed, GameTexts.FlashColorProperty), what);
                PlayerFixture.Frames(5, 0.1);
                Assert.IsFalse(use.flashing, what);
                Assert.AreEqual(use.normalColor, UseFixture.ColorOf(flashed, GameTexts.FlashColorProperty), what);
                Assert.AreEqual(use.normalColorSecond, UseFixture.ColorOf(flashed, GameTexts.FlashColorPropertySecond), what);
                foreach (GameObject o in Object.FindObjectsOfType(typeof(GameObject)))
                    Native.DestroyImmediate(o);
            }
        }
    }

    public class WeaponStationTests
    {
        static WeaponStation Station(string key, int weaponIndex)
        {
            GameObject made = new GameObject("Station");
            made.active = false;
            ColorPulse rootTint = Native.AddScriptTo<ColorPulse>(made.transform);
            GameObject part = new GameObject("Part");
            part.transform.parent = made.transform;
            Native.AddScriptTo<ColorPulse>(part.transform);
            WeaponStation station = Native.AddScriptTo<WeaponStation>(made.transform);
            station.weaponName = "Rifle";
            station.unlockKey = key;
            station.weaponIndex = weaponIndex;
            station.cashPrice = 100;
            station.creditPrice = 4;
            station.ammoCashPrice = 30;
            station.ammoCreditPrice = 2;
            made.active = true;
            rootTint.pulseColor = Color.white;
            return station;
        }

        static Color Tint(WeaponStation station, int child)
        {
            Transform at = child < 0 ? station.transform : station.transform.GetChild(child);
            return at.GetComponent<ColorPulse>().pulseColor;
        }

        [Test]
        public void WithoutAKeyTheStationIsGreenAndSellsForCashWhateverTheCredits()
        {
            GameController player = UseFixture.Player(3, 100);
            UseFixture.Store(0f, "rifle", false, 20f);
            WeaponStation station = Station("", 2);
            Native.RunFrame();
            Assert.IsFalse(station.IsLocked());
            Assert.AreEqual(new Color(0f, 1f, 0f, 1f), Tint(station, -1));
            Assert.AreEqual(new Color(0f, 1f, 0f, 1f), Tint(station, 0), "the whole tree is tinted");
            Assert.AreEqual("Rifle" + GameTexts.StationPriceSeparator + "100", station.GetPrompt());
            Assert.IsTrue(station.Use(), "cash equal to the price buys");
            Assert.AreEqual(0, player.cash);
            Assert.AreEqual(2, player.GetWeaponKind());
        }

        [Test]
        public void ALockedStationIsRedAndSellsForCreditsDownToZero()
        {
            GameController player = UseFixture.Player(3, 1000);
            GamePrefs store = UseFixture.Store(4f, "rifle", false, 20f);
            WeaponStation station = Station("rifle", 2);
            Native.RunFrame();
            Assert.IsTrue(station.IsLocked());
            Assert.AreEqual(new Color(1f, 0f, 0f, 1f), Tint(station, 0));
            Assert.AreEqual("Rifle" + GameTexts.StationLockedFirst + "4" + GameTexts.StationLockedSecond + "20" +
                            GameTexts.StationLockedThird, station.GetPrompt());
            Assert.IsTrue(station.Use());
            Assert.AreEqual(0f, store.credits);
            Assert.AreEqual(1000, player.cash, "no cash is taken while credits are due");
            Assert.AreEqual(2, player.GetWeaponKind());
        }

        [Test]
        public void ARefillIsRefusedWhileFullAndSoldOnceRoundsAreUsed()
        {
            GameController player = UseFixture.Player(2, 500);
            WeaponStation station = Station("", 0);
            Native.RunFrame();
            UseFixture.FillHand(player, true);
            Assert.AreEqual(station.ammoPrompt, station.GetPrompt(), "the held weapon is offered as a refill");
            Assert.IsFalse(station.Use(), "full: nothing is sold");
            Assert.AreEqual(500, player.cash);
            UseFixture.FillHand(player, false);
            Assert.IsTrue(station.Use());
            Assert.AreEqual(470, player.cash, "a refill costs the ammunition price");
        }

        [Test]
        public void AWeaponOnlyInTheInactiveSecondSlotIsOfferedAtTheBuyPrice()
        {
            GameController player = UseFixture.Player(2, 500);
            WeaponStation station = Station("", 0);
            Native.RunFrame();
            player.EquipWeapon(1);
            Assert.AreEqual(1, player.GetWeaponKind());
            Assert.AreEqual(0, player.GetSecondWeaponKind());
            Assert.IsFalse(player.IsSecondWeaponActive());
            Assert.AreEqual(station.buyPrompt, station.GetPrompt());
            Assert.IsTrue(station.Use());
            Assert.AreEqual(400, player.cash, "sold as a new weapon");
        }
    }

    public class PurchasableGateTests
    {
        [Test]
        public void CashEqualToThePriceBuysItOnceAndTheHingesBreakFree()
        {
            PhysicsNative.StartPhysics();
            GameController player = UseFixture.Player(1, 250);
            GameObject gateObject = new GameObject("Gate");
            gateObject.active = false;
            var panels = new GameObject[2];
            for (int i = 0; i < 2; i++)
            {
                panels[i] = new GameObject("Panel" + i);
                panels[i].AddComponent<BoxCollider>();
                panels[i].AddComponent<Rigidbody>();
                panels[i].AddComponent<HingeJoint>();
                panels[i].transform.parent = gateObject.transform;
            }
            PurchasableGate gate = Native.AddScriptTo<PurchasableGate>(gateObject.transform);
            gate.price = 250;
            gateObject.active = true;
            Native.RunFrame();
            Assert.AreEqual(GameTexts.GateLabel + "250", gate.GetLabel());
            Assert.IsTrue(panels[0].collider.isTrigger && panels[1].collider.isTrigger, "locked panels let the player through to reach them");

            Assert.IsTrue(gate.TryBuy());
            Assert.AreEqual(0, player.cash);
            Assert.IsFalse(gate.IsLocked());
            foreach (GameObject panel in panels)
            {
                Assert.IsFalse(panel.collider.isTrigger, panel.name + " is solid");
                Assert.AreEqual(1f, panel.GetComponent<HingeJoint>().breakForce, panel.name);
            }
            player.cash = 1000;
            Assert.IsFalse(gate.TryBuy(), "a bought gate is not sold again");
            Assert.AreEqual(1000, player.cash);
        }

        // A locked gate at the origin whose blocker, as the prefab's, is 0.3 m thick with its near face
        // at x = 0.45 and spans z = -2 to 2; a mover of radius 0.4 is held at x = 0.05.
        [Test]
        public void ALockedGateHoldsAMoveOfAnyLengthOnItsSideAndABoughtOneNone()
        {
            PhysicsNative.StartPhysics();
            GameController player = UseFixture.Player(1, 250);
            GameObject gateObject = new GameObject("Gate");
            gateObject.active = false;
            GameObject blocker = new GameObject("Blocker");
            blocker.AddComponent<BoxCollider>();
            blocker.transform.parent = gateObject.transform;
            blocker.transform.localPosition = new Vector3(0.6f, 0.4f, 0f);
            blocker.transform.localScale = new Vector3(0.3f, 0.8f, 4f);
            PurchasableGate gate = Native.AddScriptTo<PurchasableGate>(gateObject.transform);
            gate.removeOnUnlock = new GameObject[] { blocker };
            gate.price = 250;
            gateObject.active = true;
            Native.RunFrame();

            // from, to, where the move ends
            Vector3[][] cases = {
                new[] { new Vector3(-1, 1, 0), new Vector3(-0.5f, 1, 0), new Vector3(-0.5f, 1, 0) },  // short of it
                new[] { new Vector3(-1, 1, 0), new Vector3(0.3f, 1, 0.5f), new Vector3(0.05f, 1, 0.5f) },  // into it
                new[] { new Vector3(-1, 1, 0), new Vector3(40, 1, 1), new Vector3(0.05f, 1, 1) },  // far past it in one step
                new[] { new Vector3(-1, 1, 2.3f), new Vector3(3, 1, 2.3f), new Vector3(0.05f, 1, 2.3f) },  // grazing its end
                new[] { new Vector3(-1, 1, -3), new Vector3(3, 1, 3), new Vector3(0.05f, 1, 3) },  // across it, crossing its middle
                new[] { new Vector3(-1, 1, 2.5f), new Vector3(3, 1, 2.5f), new Vector3(3, 1, 2.5f) },  // beside it
                new[] { new Vector3(0.2f, 1, 0), new Vector3(1, 1, 0), new Vector3(0.2f, 1, 0) },  // already in it: no deeper
                new[] { new Vector3(0.2f, 1, 0), new Vector3(-1, 1, 0), new Vector3(-1, 1, 0) },  // and out again
                new[] { new Vector3(2, 1, 0), new Vector3(-1, 1, 0), new Vector3(-1, 1, 0) },  // from its far side
            };
            foreach (Vector3[] c in cases)
            {
                Vector3 held = PurchasableGate.HoldBack(c[0], c[1], 0.4f);
                Assert.IsTrue((held - c[2]).magnitude < 1e-4f, c[0] + " to " + c[1] + " ended at " + held);
            }

            Assert.IsTrue(gate.TryBuy());
            Vector3 open = PurchasableGate.HoldBack(new Vector3(-1, 1, 0), new Vector3(3, 1, 0), 0.4f);
            Assert.IsTrue((open - new Vector3(3, 1, 0)).magnitude < 1e-4f, "bought, the gate holds nothing: " + open);
        }
    }

    public class WeaponCrateTests
    {
        static WeaponCrate Crate(int creditPrice)
        {
            GameObject made = new GameObject("Crate");
            made.active = false;
            WeaponCrate crate = Native.AddScriptTo<WeaponCrate>(made.transform);
            crate.creditPrice = creditPrice;
            made.active = true;
            return crate;
        }

        static bool IsCashLevel() { return Application.loadedLevelName == GameTexts.CrateCashLevelName; }

        [Test]
        public void WithoutTheUpgradeTheCrateOpensAfterOnePurchase()
        {
            GameController player = UseFixture.Player(4, 200);
            GamePrefs store = UseFixture.Store(5f, GameTexts.CrateUpgradeKey, false, 0f);
            WeaponCrate crate = Crate(5);
            Native.RunFrame();
            Assert.AreEqual(1, crate.uses);
            Assert.IsTrue(crate.TryBuy());
            Assert.IsTrue(crate.opened);
            Assert.IsTrue(player.GetWeaponKind() != 0, "a weapon other than the one held");
            if (IsCashLevel())
                Assert.AreEqual(0, player.cash);
            else
                Assert.AreEqual(0f, store.credits, "credits equal to the price leave 0");
            Assert.IsFalse(crate.TryBuy(), "an opened crate sells nothing");
        }

        [Test]
        public void TheCrateHandsOverAKindNotCarriedAndNeverAnEmptySlot()
        {
            // (weapon kinds with kinds 1 and 0 carried; null marks an empty slot of the weapon list;
            // the kind expected, -1 for either carried one when nothing else is there)
            var cases = new[]
            {
                new { kinds = 3, empty = -1, expected = 2 },
                new { kinds = 5, empty = 2, expected = -2 },
                new { kinds = 3, empty = 2, expected = -1 },
                new { kinds = 2, empty = -1, expected = -1 },
            };
            foreach (var c in cases)
            {
                for (int seed = 1; seed <= 6; seed++)
                {
                    GameController player = UseFixture.Player(c.kinds, 200);
                    player.EquipWeapon(1);
                    if (c.empty >= 0)
                        player.weaponPrefabs[c.empty] = null;
                    UseFixture.Store(5f, GameTexts.CrateUpgradeKey, false, 0f);
                    WeaponCrate crate = Crate(5);
                    Native.RunFrame();
                    Random.seed = seed;
                    Assert.IsTrue(crate.TryBuy(), c.kinds + " kinds");
                    int kind = player.GetWeaponKind();
                    string name = c.kinds + " kinds, slot " + c.empty + " empty, seed " + seed + ": kind " + kind;
                    if (c.expected >= 0)
                        Assert.AreEqual(c.expected, kind, name);
                    else if (c.expected == -2)
                        Assert.IsTrue(kind == 3 || kind == 4, name);
                    else
                        Assert.IsTrue(kind == 0 || kind == 1, name);
                    foreach (GameObject o in Object.FindObjectsOfType(typeof(GameObject)))
                        Native.DestroyImmediate(o);
                }
            }
        }

        [Test]
        public void ACrateWithNoWeaponToHandOverSellsNothing()
        {
            GameController player = UseFixture.Player(2, 200);
            for (int kind = 0; kind < player.weaponPrefabs.Length; kind++)
                player.weaponPrefabs[kind] = null;
            GamePrefs store = UseFixture.Store(5f, GameTexts.CrateUpgradeKey, false, 0f);
            WeaponCrate crate = Crate(5);
            Native.RunFrame();
            int before = WeaponCrate.purchasesThisRun;
            Assert.IsFalse(crate.TryBuy());
            Assert.AreEqual(200, player.cash);
            Assert.AreEqual(5f, store.credits);
            Assert.AreEqual(before, WeaponCrate.purchasesThisRun, "no purchase is counted");
            Assert.IsFalse(crate.opened);
        }

        [Test]
        public void ThePlacerWaitsForItsSpotsAndNeverRepeatsTheFirstSpotByChance()
        {
            GameObject placerObject = PlayerFixture.Tagged("Placer", GameTags.PlacerTag);
            placerObject.active = false;
            RandomPlacer placer = Native.AddScriptTo<RandomPlacer>(placerObject.transform);
            GameObject prefab = new GameObject("CratePrefab");
            prefab.active = false;
            placer.cratePrefab = prefab;
            placerObject.active = true;
            Native.RunFrame();
            Assert.IsNull(placer.currentCrate, "no spot yet: nothing placed, nothing thrown");

            var spots = new RandomPlacerChild[4];
            for (int i = 0; i < spots.Length; i++)
            {
                spots[i] = Native.AddScriptToNewGameObject<RandomPlacerChild>();
                spots[i].transform.position = new Vector3(10f * i, 0f, 0f);
            }
            Native.RunFrame();
            Native.RunFrame();
            Assert.AreEqual(4, placer.spots.Count);
            Assert.IsTrue(placer.currentCrate != null, "placed once the spots registered");
            Assert.AreEqual(placer.currentSpot.transform.position, placer.currentCrate.transform.position);
            Random.seed = 3;
            for (int i = 0; i < 40; i++)
            {
                int last = placer.lastSpotIndex;
                placer.PlaceRandom();
                // Five redraws that all hit the last spot would be needed to repeat it.
                Assert.IsTrue(placer.spotIndex != last, "placement " + i);
                Assert.AreEqual(placer.spots[placer.spotIndex], placer.currentSpot);
            }
        }
    }

    public class MoneyPurchaseTests
    {
        [Test]
        public void MoneyEqualToThePriceBuysASetOrAnItemAndLeavesZero()
        {
            // (the buyer: a switch group or a shop item of each kind; the effect it leaves)
            string[] buyers = { "set", "kind0", "kind1", "kind2", "kind3", "kind5" };
            foreach (string buyer in buyers)
            {
                GameController player = UseFixture.Player(1, 0);
                player.maxArmor = 50f;
                GamePrefs store = UseFixture.Store(3f, "none", false, 0f);
                SpriteText text = TextFixture.Label("Credits");
                text.gameObject.tag = GameTags.MoneyLabelTag;
                bool bought;
                if (buyer == "set")
                {
                    ScoreTrigger set = Native.AddScriptToNewGameObject<ScoreTrigger>();
                    set.price = 3;
                    Native.RunFrame();
                    bought = set.TryBuy();
                    Assert.IsTrue(set.active, buyer);
                }
                else
                {
                    ShopItem item = Native.AddScriptToNewGameObject<ShopItem>();
                    item.kind = buyer[4] - '0';
                    item.scoreAmount = 100;
                    Native.RunFrame();
                    bought = item.Buy();
                }
                Assert.IsTrue(bought, buyer);
                Assert.AreEqual(0f, store.credits, buyer);
                Assert.AreEqual(GameTexts.CreditsLabelPrefix + "0", text.Text, buyer + ": the label shows the balance");
                Assert.AreEqual(buyer == "kind0" ? 100 : 0, player.cash, buyer + ": score");
                Assert.AreEqual(buyer == "kind1", player.hasArmor, buyer + ": armour");
                Assert.AreEqual(buyer == "kind2", player.speedBoost, buyer + ": speed");
                Assert.AreEqual(buyer == "kind3", player.powerBoost, buyer + ": power");
                foreach (GameObject o in Object.FindObjectsOfType(typeof(GameObject)))
                    Native.DestroyImmediate(o);
            }
        }

        [Test]
        public void TooLittleMoneyChangesNothingAndTheTextsJoinTitlePriceAndDescription()
        {
            UseFixture.Player(1, 0);
            GamePrefs store = UseFixture.Store(2.5f, "none", false, 0f);
            GameObject setObject = new GameObject("Switches");
            GameObject itemObject = new GameObject("Item");
            setObject.active = itemObject.active = false;
            ScoreTrigger set = Native.AddScriptTo<ScoreTrigger>(setObject.transform);
            ShopItem item = Native.AddScriptTo<ShopItem>(itemObject.transform);
            set.title = item.title = "A";
            set.description = item.description = "B";
            set.price = 1;
            item.price = 3;
            setObject.active = itemObject.active = true;
            Native.RunFrame();
            string sep = GameTexts.PhaseSeparator;
            Assert.AreEqual("A" + sep + "1" + sep + "B", set.GetLabel());
            Assert.AreEqual("A" + sep + "3" + sep + "B", item.GetItemKey());
            Assert.IsFalse(item.Buy(), "2.5 does not cover 3");
            Assert.AreEqual(2.5f, store.credits);
        }
    }
}

namespace TalmarTests
{
    public class UsePlayLogTests
    {
        [Test]
        public void TheStateLineNamesTheOfferTheLightingThePowerUpsAndTheGate()
        {
            UseButton use = UseFixture.Button();
            SpriteText caption = Native.AddScriptTo<SpriteText>(GameObject.FindWithTag(GameTags.UseCaptionTag).transform);
            // A label shows texts once it has a font, as the level's caption has.
            caption.SetFont(TextFixture.Asset("CaptionFont", TextFixture.Definition(TextFixture.Glyphs + "-")), TextFixture.Material());
            LightingSwitcher lighting = Native.AddScriptTo<LightingSwitcher>(use.transform);
            UseFixture.Player(1, 500);
            GameObject gateObject = PlayerFixture.Tagged("Gate", GameTags.GateReachTag);
            PurchasableGate gate = Native.AddScriptTo<PurchasableGate>(gateObject.transform);
            gate.price = 400;
            GameObject panel = PlayerFixture.Tagged("Panel", GameTags.GateReachTag);
            panel.transform.parent = gateObject.transform;
            GameObject powerObject = PlayerFixture.Tagged("PowerUps", GameTags.PowerUpTag);
            PowerUpManager powerUps = Native.AddScriptTo<PowerUpManager>(powerObject.transform);
            LightmapSettings.lightmaps = new[] { new LightmapData() };
            // A timed frame: the host then has the time manager whose scale the line shows.
            Native.StepTime(0.02);
            try
            {
                use.SetCurrentObject(panel);
                lighting.SwitchLighting(GameTexts.DarkLightingPreset);
                powerUps.pickupKind2 = new GameObject("Refill");
                powerUps.StartSlowMotion();
                string line = PlayLog.StateLine();
                Assert.Contains(" use=" + (GameTexts.GateLabel + "400").Replace(' ', '_') + " lighting=" + GameTexts.DarkLightingPreset +
                                " powerups=1 slowmo=1 gate=0 crateBuys=", line);
                Assert.Contains(" timeScale=0.4 ", line, "slow motion shows in the time scale");
                Assert.AreEqual(GameTexts.GateLabel + "400", caption.Text);
                use.Use();
                use.SetCurrentObject(null);
                Assert.Contains(" use=- ", PlayLog.StateLine(), "the caption is hidden out of reach");
                Assert.Contains(" cash=100 ", PlayLog.StateLine());
                Assert.Contains(" gate=1 ", PlayLog.StateLine());
            }
            finally
            {
                // Slow motion must not outlast the test.
                Time.timeScale = 1f;
                Native.StepTime(-1);
            }
        }
    }
}
