// The player controller: damage and death, the HUD bars, stick input, the sprint, the power-up and
// kill counters, the glow, and the two weapon slots.
using TalmarEngine;

namespace TalmarTests
{
    public class PlayerVitalsTests
    {
        struct DamageCase
        {
            public string what;
            public bool hasArmor, invulnerable;
            public float health, armor, damage;
            public float expectedHealth, expectedArmor;
        }

        [Test]
        public void DamageTakesArmourFirstPassesTheOverflowOnAndOnlyFlashesWhenInvulnerable()
        {
            DamageCase[] cases =
            {
                new DamageCase { what = "armour overflow", hasArmor = true, health = 100, armor = 20, damage = 30,
                                 expectedHealth = 90, expectedArmor = -10 },
                new DamageCase { what = "armour absorbs", hasArmor = true, health = 100, armor = 50, damage = 30,
                                 expectedHealth = 100, expectedArmor = 20 },
                new DamageCase { what = "no armour upgrade", hasArmor = false, health = 100, armor = 50, damage = 30,
                                 expectedHealth = 70, expectedArmor = 50 },
                new DamageCase { what = "invulnerable", hasArmor = true, invulnerable = true, health = 100, armor = 20,
                                 damage = 30, expectedHealth = 100, expectedArmor = 20 },
            };
            GameController player = PlayerFixture.StartedPlayer(0);
            foreach (DamageCase c in cases)
            {
                player.hasArmor = c.hasArmor;
                player.invulnerable = c.invulnerable;
                player.health = c.health;
                player.armor = c.armor;
                player.hurtFlash = 0f;
                player.TakeDamage(c.damage);
                Assert.AreEqual(c.expectedHealth, player.health, c.what + ": health");
                Assert.AreEqual(c.expectedArmor, player.armor, c.what + ": armour");
                Assert.AreEqual(0.35f, player.hurtFlash, c.what + ": hurt flash");
                Assert.IsFalse(player.dead, c.what);
            }
        }

        [Test]
        public void TheHurtFlashIsHiddenWhileTheGameStandsStillAndFadesOnAfter()
        {
            GameController player = PlayerFixture.StartedPlayer(0);
            player.hurtTexture = new Texture2D(2, 2);
            player.hasArmor = false;
            // A timed frame: the host then has the time manager whose scale the game sets.
            Native.StepTime(0.02);
            float savedScale = Time.timeScale;
            try
            {
                Time.timeScale = 1f;
                player.TakeDamage(5f);
                Assert.IsTrue(player.HurtOverlayShown(), "a hit flashes the screen");
                Time.timeScale = 0f;
                PlayerFixture.Frames(10, 0.1);
                Assert.AreEqual(0.35f, player.hurtFlash, "standing still, the flash keeps what is left of it");
                Assert.IsFalse(player.HurtOverlayShown(), "and is not drawn over the panel in front");
                Time.timeScale = 1f;
                Assert.IsTrue(player.HurtOverlayShown(), "play goes on, the flash with it");
                PlayerFixture.Frames(10, 0.1);
                Assert.IsFalse(player.HurtOverlayShown(), "faded in 0.7 s");
                Assert.AreEqual(0f, player.hurtFlash);
            }
            finally
            {
                Time.timeScale = savedScale;
                Native.StepTime(-1.0);
            }
        }

        [Test]
        public void HealthExactlyZeroPlaysNoDeathClipAndTheNextFrameDeclaresDeath()
        {
            GameController player = PlayerFixture.StartedPlayer(0);
            player.hasArmor = false;
            player.health = 30f;
            player.TakeDamage(30f);
            Assert.AreEqual(0f, player.health);
            Assert.IsFalse(player.currentAnimation == GameTexts.DeathClip, "health 0 is not below 0");
            Assert.IsFalse(player.dead);
            PlayerFixture.Frames(1, 0.02);
            Assert.IsTrue(player.dead, "the frame after declares death");
            player.TakeDamage(10f);
            Assert.AreEqual(0f, player.health, "a dead player takes no damage");

            GameController second = PlayerFixture.StartedPlayer(0);
            second.hasArmor = false;
            second.health = 10f;
            second.TakeDamage(30f);
            Assert.AreEqual(0f, second.health, "health below 0 is floored");
            Assert.AreEqual(GameTexts.DeathClip, second.currentAnimation);
            second.PlayAnimation(GameTexts.PlainClipPrefix + GameTexts.IdleAction, true);
            Assert.AreEqual(GameTexts.DeathClip, second.currentAnimation, "the death clip is final");
        }

        [Test]
        public void FullBarsAreTenByThreeQuartersAndTenByAQuarterAndArmourBelowZeroShowsAnEmptyBar()
        {
            RecordingBar health = Native.AddScriptToNewGameObject<RecordingBar>();
            health.gameObject.tag = GameTags.HealthBarTag;
            RecordingBar armor = Native.AddScriptToNewGameObject<RecordingBar>();
            armor.gameObject.tag = GameTags.ArmorBarTag;
            GameController player = Native.AddScriptToNewGameObject<GameController>();
            player.hasArmor = true;
            Native.RunFrame();
            Assert.AreEqual(new Vector2(10f, 0.75f), health.Last, "full health");
            Assert.AreEqual(new Vector2(10f, 0.25f), armor.Last, "full armour");

            player.armor = 20f;
            player.TakeDamage(30f);
            Assert.AreEqual(-10f, player.armor);
            Assert.AreEqual(new Vector2(0f, 0.25f), armor.Last, "negative armour draws no bar");
            Assert.AreEqual(new Vector2(9f, 0.75f), health.Last);
            foreach (Vector2 size in armor.sizes)
                Assert.IsTrue(size.x >= 0f, "never a negative width");
        }
    }

    public class PlayerMovementTests
    {
        [Test]
        public void StickLengthScalesTheSpeedUpToTheLimit()
        {
            GameController player = PlayerFixture.StartedPlayer(0);
            float[][] cases = { new[] { 100f, 0.4f }, new[] { 20f, 0.2f }, new[] { 0f, 0f }, new[] { 40f, 0.4f } };
            foreach (float[] c in cases)
            {
                player.SetMoveInput(new Vector3(0f, -c[0], c[0]) * (1f / Mathf.Sqrt(2f)));
                Assert.IsTrue(Mathf.Abs(player.moveSpeed - c[1]) < 1e-6f, "stick " + c[0] + " gives " + player.moveSpeed);
            }
        }

        [Test]
        public void TheSprintStartsOnTheFirstFrameAfterTheDelayAndTurboAddsToTheSprintSpeed()
        {
            // (sprint upgrade, turbo, speed limit once sprinting)
            object[][] cases = { new object[] { true, false, 20f }, new object[] { true, true, 23.5f },
                                 new object[] { false, true, 20f } };
            foreach (object[] c in cases)
            {
                GameController player = PlayerFixture.StartedPlayer(0);
                player.hasSprint = (bool)c[0];
                player.speedBoost = (bool)c[1];
                player.baseAnimation = GameTexts.RunForwardAction;
                PlayerFixture.Frames(3, 0.5);
                Assert.AreEqual(0.4f, player.maxSpeed, "1.5 s of running is not yet a sprint");
                Assert.IsFalse(player.sprinting);
                PlayerFixture.Frames(1, 0.5);
                Assert.IsTrue(player.sprinting);
                Assert.AreEqual((float)c[2], player.maxSpeed);

                player.baseAnimation = GameTexts.IdleAction;
                PlayerFixture.Frames(1, 0.02);
                Assert.IsFalse(player.sprinting, "another action ends the sprint");
                Assert.AreEqual(player.baseMaxSpeed, player.maxSpeed);
                Assert.AreEqual(0f, player.sprintTimer);
            }
        }

        [Test]
        public void ThePlayerMovesAlongItsMoveVectorAtHeightOne()
        {
            GameController player = PlayerFixture.StartedPlayer(0);
            player.transform.position = new Vector3(2f, 5f, 0f);
            player.moveVector = new Vector3(0f, 0f, 3f);
            player.moveSpeed = 2f;
            PlayerFixture.Frames(1, 0.5);
            Vector3 p = player.transform.position;
            Assert.IsTrue(Mathf.Abs(p.x - 2f) < 1e-3f && Mathf.Abs(p.z - 1f) < 1e-3f, "moved to " + p);
            Assert.AreEqual(1f, p.y);
        }

        [Test]
        public void AClipMissingFromTheModelIsReportedOnceAndDoesNotThrow()
        {
            GameController player = PlayerFixture.StartedPlayer(0);
            GameObject model = new GameObject("Figure");
            model.AddComponent<Animation>();
            model.transform.parent = player.transform;
            player.animationChild = player.transform.childCount - 1;
            Native.StartLogCapture();
            player.PlayAnimation("walkabout", true);
            player.PlayAnimation("other", true);
            player.PlayAnimation("walkabout", false);
            string log = Native.TakeLog();
            Assert.Contains("has no clip \"walkabout\"", log);
            Assert.AreEqual(log.IndexOf("\"walkabout\""), log.LastIndexOf("\"walkabout\""), "reported once: " + log);
            Assert.Contains("Figure", log);
        }
    }

    public class PlayerCountersTests
    {
        [Test]
        public void PowerBoostDoublesTheCurrentValueAndOffRestoresTheBase()
        {
            GameController player = PlayerFixture.StartedPlayer(0);
            player.SetPowerBoost(true);
            player.SetPowerBoost(true);
            Assert.AreEqual(60f, player.powerValue, "twice on quadruples");
            Assert.IsTrue(player.powerBoost);
            player.SetPowerBoost(false);
            Assert.AreEqual(15f, player.powerValue);
        }

        [Test]
        public void TheTwentiethKillReportsTheAchievementAndTheNineteenthDoesNot()
        {
            GameObject store = PlayerFixture.Tagged("Store", GameTags.AchievementStoreTag);
            Native.AddScriptTo<AchievementRecorder>(store.transform);
            GameController player = PlayerFixture.StartedPlayer(0);
            PlayerPrefs.DeleteKey(AchievementRecorder.KeyOf(GameTexts.KillAchievementA));
            for (int i = 0; i < 19; i++)
                player.CountKillA();
            Assert.IsFalse(PlayerPrefs.HasKey(AchievementRecorder.KeyOf(GameTexts.KillAchievementA)), "19 kills report nothing");
            player.CountKillA();
            Assert.IsTrue(PlayerPrefs.HasKey(AchievementRecorder.KeyOf(GameTexts.KillAchievementA)), "the 20th records the achievement");
            Assert.AreEqual(20, player.killCounterA);
        }

        [Test]
        public void TheGlowClimbsToItsCapIn0235SecondsAndDropsWhenOff()
        {
            GameController player = PlayerFixture.StartedPlayer(0);
            player.UpdateGlow(false);
            Assert.AreEqual(0.15f, player.glowColor.a);
            Native.StepTime(0.047);
            for (int i = 0; i < 4; i++)
                player.UpdateGlow(true);
            Assert.IsTrue(player.glowColor.a < 0.62f - 0.05f, "0.188 s is not there yet: " + player.glowColor.a);
            player.UpdateGlow(true);
            Assert.IsTrue(Mathf.Abs(player.glowColor.a - 0.62f) < 1e-4f, "0.235 s reaches the cap: " + player.glowColor.a);
            player.UpdateGlow(true);
            Assert.AreEqual(0.62f, player.glowColor.a, "and stays there");
            player.UpdateGlow(false);
            Assert.AreEqual(0.15f, player.glowColor.a);
        }
    }

    public class PlayerWeaponTests
    {
        [Test]
        public void ANewKindBecomesThePrimaryAndTheOldOneIsParked()
        {
            GameController player = PlayerFixture.StartedPlayer(3);
            GameObject first = player.weaponSlots[0];
            Assert.AreEqual(0, PlayerFixture.KindIn(first));
            Assert.IsTrue(first.GetComponent<PlayerGun>().owner == player.gameObject, "the weapon knows its owner");
            player.EquipWeapon(2);
            Assert.AreEqual(2, player.GetWeaponKind());
            Assert.AreEqual(0, player.GetSecondWeaponKind());
            Assert.IsTrue(player.weaponSlots[1] == first, "the old weapon is carried");
            Assert.AreEqual(new Vector3(-9999f, -9999f, -9999f), first.transform.position);
            Assert.IsTrue(player.weaponSlots[0].GetComponent<PlayerGun>().active);
            Assert.IsFalse(first.GetComponent<PlayerGun>().active);
            Assert.IsFalse(player.IsSecondWeaponActive());

            GameObject primary = player.weaponSlots[0];
            player.EquipWeapon(1);
            Assert.AreEqual(1, player.GetWeaponKind(), "with two carried another kind replaces the primary");
            Assert.IsTrue(player.weaponSlots[1] == first);
            Assert.IsTrue(player.weaponSlots[0] != primary);
        }

        [Test]
        public void AKindWithoutPrefabOrIconLogsOneErrorAndEquipsNothing()
        {
            GameController player = PlayerFixture.StartedPlayer(2);
            player.weaponIcons = new Texture[1];
            GameObject held = player.weaponSlots[0];
            foreach (int kind in new[] { 1, 7, -1 })
            {
                Native.StartLogCapture();
                player.EquipWeapon(kind);
                string log = Native.TakeLog();
                Assert.Contains("weapon kind " + kind + " of player " + player.name, log);
                Assert.AreEqual(1, log.Split('\n').Length - 1, "one line: " + log);
                Assert.IsTrue(player.weaponSlots[0] == held && player.weaponSlots[1] == null, "nothing equipped");
            }
        }

        [Test]
        public void EquippingWhileSwapsAreBlockedKeepsThePrimary()
        {
            GameObject pause = PlayerFixture.Tagged("Pause", GameTags.PauseTag);
            PauseController controls = Native.AddScriptTo<PauseController>(pause.transform);
            GameController player = PlayerFixture.StartedPlayer(2);
            controls.isPaused = true;
            player.EquipWeapon(1);
            Assert.AreEqual(1, player.GetWeaponKind(), "the new weapon comes to the hand while paused");
            Assert.AreEqual(0, player.GetSecondWeaponKind());

            player.weaponSlots[1].GetComponent<PlayerGun>().outOfAmmo = true;
            player.EquipWeapon(0);
            Assert.AreEqual(0, player.GetWeaponKind(), "the empty secondary comes forward fresh");
            Assert.AreEqual(1, player.GetSecondWeaponKind(), "and the primary is kept, not destroyed");

            player.SwapWeapons(true, false);
            Assert.AreEqual(0, player.GetWeaponKind(), "a plain swap request stays blocked");
        }

        [Test]
        public void FireDoesNothingWithinHalfASecondOfASwap()
        {
            PhysicsNative.StartPhysics();
            GameController player = PlayerFixture.StartedPlayer(2);
            player.EquipWeapon(1);
            PlayerGun gun = player.weaponSlots[0].GetComponent<PlayerGun>();
            GameObject shot = new GameObject("Shot");
            shot.active = false;
            Native.AddScriptTo<ProjectileA>(shot.transform);
            gun.projectilePrefab = shot;
            gun.roundsLoaded = 5;
            PlayerFixture.Frames(2, 0.2);
            gun.shotClock = 10f;
            player.Fire(true);
            Assert.AreEqual(5, gun.roundsLoaded, "0.4 s after the swap the gun is not asked");
            PlayerFixture.Frames(1, 0.2);
            gun.shotClock = 10f;
            player.Fire(true);
            Assert.AreEqual(4, gun.roundsLoaded, "0.6 s after it the gun fires");
        }
    

        [Test]
        public void TheAmmunitionLabelShowsTheCountAndTheReserveAndAnUnlimitedOneAsSuch()
        {
            // (rounds loaded, reserve, label)
            object[][] cases =
            {
                new object[] { 12, 40, "12/40" },
                new object[] { 12, -1, "12/" + GameTexts.UnlimitedAmmoText },
                new object[] { -1, 5, GameTexts.UnlimitedAmmoText + "/5" },
                new object[] { 0, 0, "0/0" },
            };
            GameController player = PlayerFixture.StartedPlayer(1);
            SpriteText label = TextFixture.Label("AmmoLabel");
            label.dropMissingGlyphs = false;
            player.displayA = label.gameObject;
            player.displayB = TextFixture.Holder("PrimaryIcon");
            PlayerGun gun = player.weaponSlots[0].GetComponent<PlayerGun>();
            foreach (object[] c in cases)
            {
                gun.roundsLoaded = (int)c[0];
                gun.reserveAmmo = (int)c[1];
                player.UpdateWeaponHud();
                Assert.AreEqual((string)c[2], label.Text, c[0] + " rounds, " + c[1] + " in reserve");
            }
        }
    }
}
