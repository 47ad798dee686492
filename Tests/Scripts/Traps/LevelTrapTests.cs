// The level's traps (the tick shared among the occupants, the player's own damage, the first tick
// of a trap on from the start, the turret's choice of target), their switches and the turret gun.
using System.Globalization;
using System.Threading;
using TalmarEngine;

namespace TalmarTests
{
    public class LevelTrapTests
    {
        // A trap of the kind (on from the start when asked) whose Awake and Start have run; kind 1003
        // carries its turret gun on the focus child.
        static Trap LevelTrap(int kind, bool onFromStart)
        {
            PhysicsNative.StartPhysics();
            GameObject root = new GameObject("Trap");
            root.active = false;
            if (kind == GameTexts.TrapKindTurret)
            {
                GameObject focus = new GameObject(GameTexts.TrapFocusAltName);
                focus.transform.parent = root.transform;
                Native.AddScriptTo<TurretGun>(focus.transform);
            }
            Trap trap = Native.AddScriptTo<Trap>(root.transform);
            trap.kind = kind;
            trap.active = onFromStart;
            root.active = true;
            // (a frame of no time, whatever the step of the frame before)
            Native.StepTime(0.0);
            return trap;
        }

        static float Vitals(GameController player)
        {
            return player.health + player.armor;
        }

        [Test]
        public void ATickSharesTheDamageAmongTheEnemiesAndHurtsAPlayerInsideApart()
        {
            // (enemies inside, the player inside, damage to each enemy, damage to the player)
            object[][] cases = { new object[] { 1, false, 16f, 0f }, new object[] { 2, false, 8f, 0f },
                                 new object[] { 1, true, 8f, 10f }, new object[] { 0, true, 0f, 10f } };
            foreach (object[] c in cases)
            {
                GameController player = PlayerFixture.StartedPlayer(0);
                // (armour takes the blow whole, so the health stays full and does not heal meanwhile)
                player.hasArmor = true;
                player.armor = 50f;
                Trap trap = LevelTrap(GameTexts.TrapKindParts, false);
                trap.Activate();
                Assert.IsTrue(trap.active && trap.rigidbody, "on, with a body for its trigger");
                ActorController[] enemies = DefenceFixture.Enemies((int)c[0], 100f);
                foreach (ActorController enemy in enemies)
                    trap.occupants.Add(enemy.gameObject);
                if ((bool)c[1])
                    trap.occupants.Add(player.gameObject);
                float before = Vitals(player);
                PlayerFixture.Frames(4, 0.3);
                foreach (ActorController enemy in enemies)
                    Assert.IsTrue(Mathf.Abs(enemy.health - (100f - (float)c[2])) < 1e-3f, c[0] + " enemies, player " + c[1] + ": " + enemy.health);
                Assert.IsTrue(Mathf.Abs(before - Vitals(player) - (float)c[3]) < 1e-3f, "the player takes " + (before - Vitals(player)));
                foreach (ActorController enemy in enemies)
                    Native.DestroyImmediate(enemy.gameObject);
                Native.DestroyImmediate(trap.gameObject);
                Native.DestroyImmediate(player.gameObject);
            }
        }

        [Test]
        public void ATrapOnFromTheStartTicksAfterHalfAnIntervalAndABoughtOneAfterAWhole()
        {
            foreach (bool onFromStart in new[] { true, false })
            {
                Trap trap = LevelTrap(GameTexts.TrapKindParts, onFromStart);
                if (!onFromStart)
                    trap.Activate();
                Assert.IsTrue(trap.active && trap.rigidbody, "on");
                ActorController enemy = DefenceFixture.Enemies(1, 100f)[0];
                trap.occupants.Add(enemy.gameObject);
                float quiet = onFromStart ? 0.4f : 0.8f;
                PlayerFixture.Frames((int)(quiet / 0.2f + 0.5f), 0.2);
                Assert.AreEqual(100f, enemy.health, "no tick by " + quiet + " s");
                PlayerFixture.Frames(2, 0.2);
                Assert.AreEqual(84f, enemy.health, "a tick by " + (quiet + 0.4f) + " s");
                Native.DestroyImmediate(enemy.gameObject);
                Native.DestroyImmediate(trap.gameObject);
            }
        }

        [Test]
        public void ASwitchBuysItsTrapWithEnoughMoneyOnlyWhileSelected()
        {
            // (credits, selected, bought, credits after)
            object[][] cases = { new object[] { 3f, true, true, 0f }, new object[] { 5f, true, true, 2f },
                                 new object[] { 2f, true, false, 2f }, new object[] { 9f, false, false, 9f } };
            GameController player = PlayerFixture.StartedPlayer(0);
            GamePrefs prefs = EnemyFixture.StoreOwning("none");
            foreach (object[] c in cases)
            {
                Trap trap = LevelTrap(GameTexts.TrapKindAnchors, false);
                GameObject switchObject = new GameObject(GameTexts.TrapSwitchAName);
                switchObject.transform.parent = trap.transform;
                TrapSwitch control = Native.AddScriptTo<TrapSwitch>(switchObject.transform);
                control.title = "Spikes";
                control.label = "Buy";
                Native.RunFrame();
                trap.switchA = switchObject;
                Assert.AreEqual("Spikes?", control.GetPrompt());
                prefs.credits = (float)c[0];
                if ((bool)c[1])
                    control.Select();
                Assert.AreEqual((bool)c[2], control.TryBuy(), c[0] + " credits, selected " + c[1]);
                Assert.AreEqual((float)c[3], prefs.credits);
                Assert.AreEqual((bool)c[2], trap.active, "the trap goes on with the purchase");
                Assert.AreEqual((bool)c[2], control.IsOpen(), "and the switch opens with it");
                if ((bool)c[1])
                    Assert.AreEqual("Buy - Spikes: 3 credits", control.GetPrompt(), "a selected switch offers its label");
                Native.DestroyImmediate(trap.gameObject);
            }
        }

        [Test]
        public void ASwitchPurchaseShowsTheBalanceWithAPointInEveryCulture()
        {
            GameController player = PlayerFixture.StartedPlayer(0);
            GamePrefs prefs = EnemyFixture.StoreOwning("none");
            SpriteText money = TextFixture.Label("Money");
            money.gameObject.tag = GameTags.MoneyLabelTag;
            Trap trap = LevelTrap(GameTexts.TrapKindAnchors, false);
            GameObject switchObject = new GameObject(GameTexts.TrapSwitchAName);
            switchObject.transform.parent = trap.transform;
            TrapSwitch control = Native.AddScriptTo<TrapSwitch>(switchObject.transform);
            Native.RunFrame();
            trap.switchA = switchObject;
            prefs.credits = 5.5f;
            control.Select();
            CultureInfo saved = Thread.CurrentThread.CurrentCulture;
            Thread.CurrentThread.CurrentCulture = new CultureInfo("de-DE");
            try
            {
                Assert.IsTrue(control.TryBuy(), "bought");
                Assert.AreEqual(GameTexts.CreditsLabelPrefix + "2.5", money.Text, "the balance after the purchase");
                MoneyLabel.Show(1234.5f);
                Assert.AreEqual(GameTexts.CreditsLabelPrefix + "1234.5", money.Text, "the level's purchases show it alike");
            }
            finally
            {
                Thread.CurrentThread.CurrentCulture = saved;
            }
            Native.DestroyImmediate(trap.gameObject);
            Native.DestroyImmediate(player.gameObject);
        }

        [Test]
        public void TheTurretAimsAtTheFirstEnemyAndNeverAtThePlayer()
        {
            GameController player = PlayerFixture.StartedPlayer(0);
            Trap trap = LevelTrap(GameTexts.TrapKindTurret, true);
            TurretGun gun = trap.focus.GetComponent<TurretGun>();
            Assert.IsTrue(gun && gun.gunEnabled && gun.enabled, "a trap on from the start switches its gun on");
            ActorController[] enemies = DefenceFixture.Enemies(3, 100f);
            // A killed enemy still listed: the trap drops it only at its own update, after the aim.
            enemies[2].SetHealth(0f, -1);
            GameObject corpse = enemies[2].gameObject;
            for (int e = 0; e < enemies.Length; e++)
                enemies[e].name = "Enemy" + e;
            // (occupants in order, the target)
            GameObject[][] cases = { new[] { player.gameObject }, new[] { player.gameObject, enemies[1].gameObject, enemies[0].gameObject },
                                     new[] { enemies[0].gameObject, player.gameObject }, new GameObject[0],
                                     new[] { corpse, player.gameObject, enemies[1].gameObject }, new[] { corpse } };
            GameObject[] targets = { null, enemies[1].gameObject, enemies[0].gameObject, null, enemies[1].gameObject, null };
            for (int i = 0; i < cases.Length; i++)
            {
                trap.occupants.Clear();
                trap.occupants.AddRange(cases[i]);
                Native.StepTime(0.05);
                Assert.IsTrue(trap.turretTarget == targets[i] && gun.target == targets[i], "case " + i + ": " + (trap.turretTarget ? trap.turretTarget.name : "none") + " " + (gun.target ? gun.target.name : "none"));
            }
            trap.Deactivate();
            Assert.IsFalse(gun.gunEnabled, "the gun goes off with the trap");
        }
    }

    public class TurretGunTests
    {
        // An enabled gun with two muzzles apart and an inactive projectile prefab.
        static TurretGun Gun()
        {
            TurretGun gun = Native.AddScriptToNewGameObject<TurretGun>();
            gun.muzzleA = new GameObject("MuzzleA");
            gun.muzzleA.transform.position = new Vector3(-1f, 1f, 0f);
            gun.muzzleB = new GameObject("MuzzleB");
            gun.muzzleB.transform.position = new Vector3(1f, 1f, 0f);
            GameObject prefab = new GameObject("Shell");
            prefab.active = false;
            Native.AddScriptTo<ProjectileA>(prefab.transform);
            gun.projectilePrefab = prefab;
            gun.SetEnabled(true);
            return gun;
        }

        [Test]
        public void AShotNeedsAFullIntervalAndTheMuzzlesTakeTurns()
        {
            TurretGun gun = Gun();
            ActorController enemy = DefenceFixture.Enemies(1, 100f)[0];
            enemy.transform.position = new Vector3(0f, 1f, 20f);
            // (fire time before the request, a hit is queued)
            object[][] cases = { new object[] { 0.1499f, false }, new object[] { 0.15f, true }, new object[] { 0.4f, true },
                                 new object[] { 0.15f, true } };
            int queued = 0;
            foreach (object[] c in cases)
            {
                gun.fireTime = (float)c[0];
                gun.Fire(enemy.gameObject, 16f, GameTexts.DamageKindStandard);
                if ((bool)c[1])
                    queued++;
                Assert.AreEqual(queued, enemy.pendingHits.Count, "fire time " + c[0]);
                Assert.AreEqual((bool)c[1] ? 0f : (float)c[0], gun.fireTime, "a request at the interval resets the clock");
            }
            string muzzles = "";
            foreach (object entry in enemy.pendingHits)
            {
                QueuedHit hit = (QueuedHit)entry;
                muzzles += hit.projectileObject.transform.position.x < 0f ? "A" : "B";
                Assert.AreEqual(16f, hit.damage);
                Assert.IsFalse(hit.creditPlayer, "the turret's hits earn the player nothing");
            }
            Assert.AreEqual("ABA", muzzles);
            ProjectileBase shot = ((QueuedHit)enemy.pendingHits[0]).projectileObject.GetComponent<ProjectileBase>();
            Assert.IsTrue(shot.direction.y == 0f && shot.direction.z > 0f, "the shot flies level toward the target");
        }

        [Test]
        public void NoShotGoesToATargetWithoutAnActorNorFromADisabledGun()
        {
            TurretGun gun = Gun();
            GameObject crate = new GameObject("Crate");
            gun.fireTime = 1f;
            gun.Fire(crate, 16f, GameTexts.DamageKindStandard);
            Assert.IsTrue(gun.useMuzzleA && gun.fireTime == 0f, "no shot, the clock still resets");
            ActorController enemy = DefenceFixture.Enemies(1, 100f)[0];
            gun.SetEnabled(false);
            gun.fireTime = 1f;
            gun.Fire(enemy.gameObject, 16f, GameTexts.DamageKindStandard);
            Assert.AreEqual(0, enemy.pendingHits.Count, "a disabled gun does not shoot");
            gun.SetEnabled(true);
            gun.fireTime = 0f;
            gun.SetTarget(null);
            PlayerFixture.Frames(5, 0.1);
            Assert.AreEqual(0f, gun.fireTime, "without a target the clock stands still");
        }
    }
}
