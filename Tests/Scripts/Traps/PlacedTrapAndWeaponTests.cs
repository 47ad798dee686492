// The placed trap (its tick shared among the enemies inside, its achievements, its list of
// enemies), the trap launcher's stock, the fuel weapon's fuel, and what each weapon does in the
// hand.
using TalmarEngine;

namespace TalmarTests
{
    public class PlacedTrapTests
    {
        // A trap of the kind, set up, armed and firing, with a long life.
        static PlacedTrap FiringTrap(int kind)
        {
            PhysicsNative.StartPhysics();
            PlacedTrap trap = Native.AddScriptToNewGameObject<PlacedTrap>();
            Assert.AreEqual(GameTexts.TrapIdleState, trap.GetState(), "a trap starts idle");
            trap.SetTrapType(kind);
            trap.lifeTime = 100f;
            trap.Activate();
            Assert.IsTrue(trap.armed && trap.GetComponent<SphereCollider>().isTrigger, "armed, it is a trigger sphere");
            trap.SetState(GameTexts.TrapFiringState);
            return trap;
        }

        static void Enter(PlacedTrap trap, ActorController[] enemies)
        {
            foreach (ActorController enemy in enemies)
                trap.OnEnemyEnter(enemy.collider);
        }

        // A tick comes once the charge passes half a second.
        static void Tick()
        {
            Native.StepTime(0.3);
            Native.StepTime(0.3);
        }

        [Test]
        public void EachTickSharesTheDamageAmongTheEnemiesInside()
        {
            foreach (int count in new[] { 1, 2, 3 })
            {
                PlacedTrap trap = FiringTrap(GameTexts.PlacedTrapKindA);
                ActorController[] enemies = DefenceFixture.Enemies(count, 100f);
                Enter(trap, enemies);
                Tick();
                foreach (ActorController enemy in enemies)
                    Assert.IsTrue(Mathf.Abs(enemy.health - (100f - 10f / count)) < 1e-3f, count + " inside: " + enemy.health);
                Tick();
                foreach (ActorController enemy in enemies)
                    Assert.IsTrue(Mathf.Abs(enemy.health - (100f - 20f / count)) < 1e-3f, "every tick: " + enemy.health);
                foreach (ActorController enemy in enemies)
                    Native.DestroyImmediate(enemy.gameObject);
                Native.DestroyImmediate(trap.gameObject);
            }
        }

        [Test]
        public void FiveEnemiesInsideUnlockTheKindsAchievement()
        {
            // (kind, enemies inside, achievement, unlocked)
            int[][] cases = { new[] { 12, 4, GameTexts.PlacedTrapAchievementA, 0 }, new[] { 12, 5, GameTexts.PlacedTrapAchievementA, 1 },
                              new[] { 13, 5, GameTexts.PlacedTrapAchievementB, 1 }, new[] { 13, 6, GameTexts.PlacedTrapAchievementA, 0 } };
            foreach (int[] c in cases)
            {
                AchievementRecorder store = DefenceFixture.Achievements(GameTexts.PlacedTrapAchievementA, GameTexts.PlacedTrapAchievementB);
                PlacedTrap trap = FiringTrap(c[0]);
                ActorController[] enemies = DefenceFixture.Enemies(c[1], 100f);
                Enter(trap, enemies);
                Tick();
                Assert.AreEqual(c[3] == 1, DefenceFixture.Recorded(c[2]), "kind " + c[0] + ", " + c[1] + " inside, " + c[2]);
                foreach (ActorController enemy in enemies)
                    Native.DestroyImmediate(enemy.gameObject);
                Native.DestroyImmediate(trap.gameObject);
                Native.DestroyImmediate(store.gameObject);
            }
        }

        [Test]
        public void AnEnemyIsListedOnceWhateverItsCollidersAndGoneOnesAreDropped()
        {
            PlacedTrap trap = FiringTrap(GameTexts.PlacedTrapKindB);
            ActorController[] enemies = DefenceFixture.Enemies(2, 100f);
            Collider second = enemies[0].gameObject.AddComponent<SphereCollider>();
            Enter(trap, enemies);
            trap.OnEnemyEnter(second);
            Assert.AreEqual(2, trap.enemiesInside.Count, "two colliders, one entry");
            GameObject stranger = new GameObject("Crate");
            trap.OnEnemyEnter(stranger.AddComponent<BoxCollider>());
            Assert.AreEqual(2, trap.enemiesInside.Count, "only enemies are collected");

            Native.DestroyImmediate(enemies[1].gameObject);
            Tick();
            Assert.AreEqual(1, trap.enemiesInside.Count, "a destroyed enemy is dropped");
            Assert.IsTrue(Mathf.Abs(enemies[0].health - 90f) < 1e-3f, "the one left takes the whole tick: " + enemies[0].health);
            trap.OnEnemyExit(second);
            Assert.AreEqual(0, trap.enemiesInside.Count);
        }
    }

    public class TrapLauncherTests
    {
        // A started launcher of kind 12 for a started player, beside a level state; an owned upgrade
        // when asked.
        static TrapLauncher Launcher(bool upgraded, out GameController player, out LevelState level)
        {
            PhysicsNative.StartPhysics();
            if (upgraded)
                EnemyFixture.StoreOwning(GameTexts.TrapStockUpgradeKey);
            level = EnemyFixture.Spawner().GetComponent<LevelState>();
            level.fireReleased = false;
            player = PlayerFixture.StartedPlayer(0);
            GameObject prefab = new GameObject("Trap");
            Native.AddScriptTo<PlacedTrap>(prefab.transform);
            prefab.transform.position = new Vector3(0f, -50f, 0f);
            TrapLauncher launcher = Native.AddScriptToNewGameObject<TrapLauncher>();
            launcher.trapPrefab = prefab;
            launcher.SetTrapKind(GameTexts.PlacedTrapKindA);
            Native.RunFrame();
            return launcher;
        }

        static void Release(LevelState level)
        {
            level.fireReleased = true;
            Native.RunFrame();
            level.fireReleased = false;
        }

        [Test]
        public void TheStockIsSixWithTheUpgradeAndThreeWithoutAndTheLastPlacementExhaustsIt()
        {
            foreach (bool upgraded in new[] { false, true })
            {
                GameController player;
                LevelState level;
                TrapLauncher launcher = Launcher(upgraded, out player, out level);
                float stock = upgraded ? 6f : 3f;
                Assert.IsTrue(launcher.GetRemaining() == stock && launcher.IsFull(), "stock " + launcher.GetRemaining());
                player.transform.position = new Vector3(4f, 1f, -2f);
                for (int i = 1; i <= (int)stock; i++)
                {
                    GameObject held = launcher.heldTrap;
                    launcher.PlaceTrap(player.gameObject, 0);
                    Assert.IsTrue(held.transform.parent == null && Vector3.Distance(held.transform.position, new Vector3(4f, 1f, -2f)) < 1e-3f,
                                  "placed at the player's feet: " + held.transform.position);
                    PlacedTrap placed = held.GetComponent<PlacedTrap>();
                    Assert.IsTrue(placed.armed && placed.GetTrapType() == 12, "armed with the launcher's kind");
                    Assert.IsTrue(player.effectsA.Contains(held), "handed to the player");
                    Assert.AreEqual(stock - i, launcher.GetRemaining());
                    Assert.AreEqual(i == (int)stock, launcher.IsExhausted() && launcher.exhausted, "exhausted after " + i);
                    Assert.AreEqual(i == (int)stock, launcher.heldTrap == null, "a next trap is held while any are left");
                    if (i == 1)
                    {
                        GameObject next = launcher.heldTrap;
                        launcher.PlaceTrap(player.gameObject, 0);
                        Assert.IsTrue(launcher.heldTrap == next && launcher.GetRemaining() == stock - 1, "no second placement before the release");
                    }
                    Release(level);
                }
                int live = player.effectsA.Count;
                launcher.PlaceTrap(player.gameObject, 0);
                Assert.AreEqual(live, player.effectsA.Count, "an exhausted launcher places nothing");
                Assert.AreEqual(0f, launcher.GetRemaining());
                foreach (GameObject made in new[] { launcher.gameObject, player.gameObject, level.gameObject })
                    Native.DestroyImmediate(made);
                GameObject store = GameObject.FindWithTag(GameTags.GamePrefsTag);
                if (store)
                    Native.DestroyImmediate(store);
            }
        }
    }

    public class FuelWeaponTests
    {
        [Test]
        public void AnEnemyKilledInTheFlameCountsOneKillHoweverLongItsBodyStaysInIt()
        {
            LevelState level = EnemyFixture.Spawner().GetComponent<LevelState>();
            GameController player = PlayerFixture.StartedPlayer(0);
            FuelWeapon weapon = Native.AddScriptToNewGameObject<FuelWeapon>();
            weapon.active = true;
            Native.RunFrame();
            level.fireReleased = false;
            ActorController enemy = EnemyFixture.Actor(2f, 0f);
            Collider body = enemy.gameObject.AddComponent<BoxCollider>();
            for (int tick = 0; tick < 12; tick++)
            {
                weapon.Fire(player.gameObject);
                Native.StepTime(0.15);
                Assert.IsTrue(weapon.running, "the flame runs");
                if (enemy)
                    weapon.SendMessage("OnTriggerStay", body);
            }
            Native.StepTime(-1);
            Assert.IsTrue(!enemy || enemy.health <= 0f, "the enemy died in the flame");
            Assert.AreEqual(1, weapon.killCount, "one kill, not one a tick while the body stays");
        }

        [Test]
        public void FuelBurnsTenASecondWhileRunningAndAnEmptyWeaponNeverRunsAgain()
        {
            // (upgrade owned, fuel, seconds of running until empty)
            object[][] cases = { new object[] { true, 200f, 20f }, new object[] { false, 100f, 10f } };
            foreach (object[] c in cases)
            {
                if ((bool)c[0])
                    EnemyFixture.StoreOwning(GameTexts.FuelUpgradeKey);
                LevelState level = EnemyFixture.Spawner().GetComponent<LevelState>();
                GameController player = PlayerFixture.StartedPlayer(0);
                FuelWeapon weapon = Native.AddScriptToNewGameObject<FuelWeapon>();
                weapon.active = true;
                Native.RunFrame();
                float full = (float)c[1];
                Assert.IsTrue(weapon.Fuel == full && weapon.IsFullyFuelled(), "starts with " + weapon.Fuel);
                level.fireReleased = false;
                float seconds = 0f;
                while (!weapon.Empty && seconds < 60f)
                {
                    weapon.Fire(player.gameObject);
                    Native.StepTime(0.25);
                    seconds += 0.25f;
                    if (seconds == 5f)
                        Assert.IsTrue(Mathf.Abs(weapon.Fuel - (full - 50f)) < 0.01f, "10 a second: " + weapon.Fuel);
                }
                float expected = (float)c[2];
                Assert.IsTrue(seconds >= expected && seconds <= expected + 0.25f, "runs " + seconds + " s");
                Assert.AreEqual(0f, weapon.Fuel);

                level.fireReleased = true;
                Native.StepTime(0.25);
                Assert.IsFalse(weapon.running, "the release ends the run");
                level.fireReleased = false;
                for (int i = 0; i < 4; i++)
                {
                    weapon.Fire(player.gameObject);
                    Native.StepTime(0.25);
                    Assert.IsTrue(!weapon.running && weapon.Fuel == 0f && weapon.Empty, "an empty weapon never runs again");
                }
                foreach (GameObject made in new[] { weapon.gameObject, player.gameObject, level.gameObject })
                    Native.DestroyImmediate(made);
                GameObject store = GameObject.FindWithTag(GameTags.GamePrefsTag);
                if (store)
                    Native.DestroyImmediate(store);
            }
        }
    }

    public class HeldWeaponTests
    {
        // Each weapon put in the hand moves by its offset when it differs from its reference and
        // hands its value to the fire controls: the guns their control factor to the right stick
        // and the pad scheme, the trap launcher its display value to the right stick and the HUD.
        [Test]
        public void EachWeaponInTheHandMovesByItsOffsetAndHandsItsValueToTheFireControls()
        {
            VirtualStickRight stick = Native.AddScriptTo<VirtualStickRight>(PlayerFixture.Tagged("Right", GameTags.RightStickTag).transform);
            Native.SetEnabled(stick, false);
            PlayerPadScheme scheme = Native.AddScriptTo<PlayerPadScheme>(PlayerFixture.Tagged("Pad", GameTags.PadSchemeTag).transform);
            Native.SetEnabled(scheme, false);
            HudStatus hud = Native.AddScriptTo<HudStatus>(PlayerFixture.Tagged("Hud", GameTags.HudTag).transform);
            Vector3 offset = new Vector3(0.5f, -0.25f, 1f);
            // (the weapon, whether its offset equals its reference, the value it hands on)
            object[,] cases = { { "gun", false, 0.75f }, { "gun", true, 0.5f }, { "fuel", false, 0.25f }, { "launcher", false, 1.5f }, { "launcher", true, 2f } };
            for (int i = 0; i < cases.GetLength(0); i++)
            {
                string kind = (string)cases[i, 0];
                bool same = (bool)cases[i, 1];
                float value = (float)cases[i, 2];
                Vector3 reference = same ? offset : Vector3.zero;
                stick.fireDelay = scheme.fireInterval = hud.value = -1f;
                GameObject holder = new GameObject("Weapon " + i);
                if (kind == "gun")
                {
                    PlayerGun gun = Native.AddScriptTo<PlayerGun>(holder.transform);
                    gun.positionOffset = offset;
                    gun.offsetReference = reference;
                    gun.controlFactor = value;
                    gun.ApplyPositionOffset();
                }
                else if (kind == "fuel")
                {
                    FuelWeapon fuel = Native.AddScriptTo<FuelWeapon>(holder.transform);
                    fuel.positionOffset = offset;
                    fuel.offsetReference = reference;
                    fuel.controlFactor = value;
                    fuel.ApplyPositionOffset();
                }
                else
                {
                    TrapLauncher launcher = Native.AddScriptTo<TrapLauncher>(holder.transform);
                    launcher.startOffset = offset;
                    launcher.baseOffset = reference;
                    launcher.hudValue = value;
                    launcher.Equip();
                }
                string what = kind + ", case " + i;
                Assert.AreEqual(same ? Vector3.zero : offset, holder.transform.localPosition, what + ": the place in the hand");
                Assert.AreEqual(value, stick.fireDelay, what + ": the stick's fire delay");
                Assert.AreEqual(kind == "launcher" ? -1f : value, scheme.fireInterval, what + ": the pad's fire interval");
                Assert.AreEqual(kind == "launcher" ? value : -1f, hud.value, what + ": the HUD's value");
                Native.DestroyImmediate(holder);
            }
        }
    }
}
