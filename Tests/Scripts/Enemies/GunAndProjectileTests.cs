// The player's gun (aiming, the hit ray, magazine and reserve) and the projectiles it launches.
using TalmarEngine;

namespace TalmarTests
{
    public class PlayerGunTests
    {
        // A started, active gun held by a started player at the origin facing +z; its projectile
        // prefab (inactive) carries the given magazine and reserve limit.
        static PlayerGun Gun(out GameController player, int clip, int maxReserve)
        {
            PhysicsNative.StartPhysics();
            player = PlayerFixture.StartedPlayer(0);
            player.transform.position = new Vector3(0f, 1f, 0f);
            GameObject prefab = new GameObject("Shot");
            prefab.active = false;
            ProjectileBase shot = Native.AddScriptTo<ProjectileA>(prefab.transform);
            shot.clipSize = clip;
            shot.maxReserveAmmo = maxReserve;
            shot.itemKey = GameTexts.AmmoUpgradeKey;
            shot.reloadTime = 0f;
            GameObject muzzle = new GameObject("Muzzle");
            PlayerGun gun = Native.AddScriptToNewGameObject<PlayerGun>();
            muzzle.transform.parent = gun.transform;
            gun.muzzle = muzzle;
            gun.projectilePrefab = prefab;
            gun.range = 1f;
            gun.roundsLoaded = clip;
            gun.active = true;
            gun.owner = player.gameObject;
            Native.RunFrame();
            return gun;
        }

        static ActorController Enemy(Vector3 at)
        {
            ActorController actor = EnemyFixture.Actor(100f, 0f);
            actor.gameObject.layer = GameTexts.EnemyLayer;
            actor.transform.position = at;
            actor.gameObject.AddComponent<BoxCollider>().size = new Vector3(2f, 2f, 2f);
            return actor;
        }

        static void Shoot(PlayerGun gun, GameController player, GameObject target)
        {
            gun.shotClock = 10f;
            PhysicsNative.FixedStep();
            gun.Fire(player.gameObject, target);
        }

        [Test]
        public void ANearTargetIsNotAimedAtAndAFarOneIsHitEvenBehindNothing()
        {
            GameController player;
            PlayerGun gun = Gun(out player, 15, -1);
            // (target position, hit queued on it, a second enemy straight ahead takes the hit)
            ActorController ahead = Enemy(new Vector3(0f, 1f, 15f));
            ActorController near = Enemy(new Vector3(15f, 1f, 0f));
            ActorController far = Enemy(new Vector3(-30f, 1f, 0f));
            Shoot(gun, player, near.gameObject);
            Assert.AreEqual(0, near.pendingHits.Count, "a target within 20 is not aimed at");
            Assert.AreEqual(1, ahead.pendingHits.Count, "the shot goes along the facing");
            QueuedHit hit = (QueuedHit)ahead.pendingHits[0];
            Assert.IsTrue(Mathf.Abs(hit.delay - 0.14f) < 0.011f, "farther hits land later: " + hit.delay);
            Shoot(gun, player, far.gameObject);
            Assert.AreEqual(1, far.pendingHits.Count, "a target beyond 20 is aimed at and takes the hit");
            Assert.AreEqual(1, ahead.pendingHits.Count);
            Assert.AreEqual(13, gun.roundsLoaded);
        }

        [Test]
        public void TheHitLineRunsFromTheShooterAlongItsFacing()
        {
            GameController player;
            PlayerGun gun = Gun(out player, 15, -1);
            // The ray is (0, 0, 100): its end is (50, 1, 100), not the world point (0, 0, 100).
            player.transform.position = new Vector3(50f, 1f, 0f);
            ActorController ahead = Enemy(new Vector3(50f, 1f, 20f));
            ActorController offLine = Enemy(new Vector3(25f, 1f, 50f));
            Shoot(gun, player, null);
            Assert.AreEqual(1, ahead.pendingHits.Count, "the line ends at the shooter + the ray");
            Assert.AreEqual(0, offLine.pendingHits.Count, "not towards the ray taken as a world point");
        }

        [Test]
        public void APiercingGunHitsAtMostTwoAndLandsOneHitAShot()
        {
            LevelState level = EnemyFixture.Spawner(EnemyFixture.EnemyPrefab("Enemy")).GetComponent<LevelState>();
            GameController player;
            PlayerGun gun = Gun(out player, 15, -1);
            gun.weaponType = 8;
            ActorController[] row = { Enemy(new Vector3(0f, 1f, 10f)), Enemy(new Vector3(0f, 1f, 14f)), Enemy(new Vector3(0f, 1f, 18f)) };
            int cash = player.cash;
            Shoot(gun, player, null);
            int hit = 0;
            foreach (ActorController actor in row)
                hit += actor.pendingHits.Count;
            Assert.AreEqual(2, hit);
            for (int i = 0; i < 10; i++)
                Native.StepTime(0.1);
            Native.StepTime(-1);
            int struck = 0;
            foreach (ActorController actor in row)
                struck += actor.health < 100f ? 1 : 0;
            Assert.AreEqual(2, struck, "two are struck");
            Assert.AreEqual(cash + 2, player.cash, "both hits score");
            Assert.AreEqual(1, level.shotsFired);
            Assert.AreEqual(1, level.hitsLanded, "one shot lands one hit: the accuracy stays at most 100 %");
        }

        [Test]
        public void AHitOnAnObjectWithoutAnActorStillFinishesTheShot()
        {
            GameController player;
            PlayerGun gun = Gun(out player, 15, -1);
            GameObject crate = new GameObject("Crate");
            crate.layer = GameTexts.EnemyLayer;
            crate.transform.position = new Vector3(0f, 1f, 8f);
            crate.AddComponent<BoxCollider>();
            LevelState level = EnemyFixture.Spawner(EnemyFixture.EnemyPrefab("Enemy")).GetComponent<LevelState>();
            gun.managerObject = level.gameObject;
            Shoot(gun, player, null);
            Assert.AreEqual(14, gun.roundsLoaded, "the round is used");
            Assert.AreEqual(0f, gun.shotClock, "the clock is reset");
            Assert.AreEqual(1, level.shotsFired);
            gun.Fire(player.gameObject, null);
            Assert.AreEqual(14, gun.roundsLoaded, "no second shot before the interval");
        }

        [Test]
        public void TheMagazineRefillsFromTheReserveAndAnEmptyGunStops()
        {
            // (reserve, magazine after the last round, reserve after, out of ammunition)
            int[][] cases = { new[] { -1, 3, -1, 0 }, new[] { 2, 2, 0, 0 }, new[] { 0, 0, 0, 1 }, new[] { 10, 3, 7, 0 } };
            foreach (int[] c in cases)
            {
                GameController player;
                PlayerGun gun = Gun(out player, 3, 30);
                gun.reserveAmmo = c[0];
                for (int i = 0; i < 3; i++)
                    Shoot(gun, player, null);
                Assert.AreEqual(c[1], gun.roundsLoaded, "reserve " + c[0]);
                Assert.AreEqual(c[2], gun.reserveAmmo, "reserve " + c[0]);
                Assert.AreEqual(c[3] == 1, gun.outOfAmmo, "reserve " + c[0]);
                Native.DestroyImmediate(gun.gameObject);
                Native.DestroyImmediate(player.gameObject);
            }
        }

        [Test]
        public void TheUpgradeDoublesAReserveButNotAnUnlimitedOne()
        {
            GamePrefs store = EnemyFixture.StoreOwning(GameTexts.AmmoUpgradeKey);
            int[][] cases = { new[] { 40, 80 }, new[] { -1, -1 } };
            foreach (int[] c in cases)
            {
                PlayerGun gun = Native.AddScriptToNewGameObject<PlayerGun>();
                gun.reserveAmmo = c[0];
                Native.RunFrame();
                Assert.AreEqual(c[1], gun.reserveAmmo, "reserve " + c[0]);
                Native.DestroyImmediate(gun.gameObject);
            }
            ProjectileBase shot = Native.AddScriptToNewGameObject<ProjectileBase>();
            shot.maxReserveAmmo = 15;
            shot.itemKey = GameTexts.AmmoUpgradeKey;
            Assert.AreEqual(30, shot.GetMaxReserveAmmo(), "doubled for an owner");
            shot.itemKey = "somethingElse";
            Assert.AreEqual(15, shot.GetMaxReserveAmmo(), "not doubled for a key not owned");
            Native.DestroyImmediate(store.gameObject);
            shot.itemKey = GameTexts.AmmoUpgradeKey;
            Assert.AreEqual(15, shot.GetMaxReserveAmmo(), "not doubled without a store");
            shot.maxReserveAmmo = -1;
            Assert.AreEqual(-1, shot.GetMaxReserveAmmo(), "unlimited stays unlimited");
        }

        [Test]
        public void AnInactiveGunNeverFires()
        {
            GameController player;
            PlayerGun gun = Gun(out player, 15, -1);
            gun.active = false;
            PlayerFixture.Frames(10, 0.5);
            gun.Fire(player.gameObject, null);
            Assert.AreEqual(15, gun.roundsLoaded);
            Native.StepTime(-1);
        }
    }

    public class ProjectileTests
    {
        static ProjectileBase Flying(Vector3 targetPoint)
        {
            ProjectileBase shot = Native.AddScriptToNewGameObject<ProjectileA>();
            shot.direction = new Vector3(0f, 0f, 1f);
            shot.targetPoint = targetPoint;
            Native.RunFrame();
            return shot;
        }

        [Test]
        public void WithoutATargetPointAProjectileExplodesInTheFirstFramePastItsLifetime()
        {
            GameObject impactPrefab = new GameObject("Impact");
            impactPrefab.active = false;
            ProjectileBase shot = Flying(Vector3.zero);
            shot.impactPrefab = impactPrefab;
            GameObject flying = shot.gameObject;
            float start = shot.transform.position.z;
            for (int frame = 1; frame <= 12; frame++)
            {
                Native.StepTime(0.125);
                Assert.IsTrue(flying, "still flying at " + (frame * 0.125));
            }
            Assert.IsTrue(Mathf.Abs(flying.transform.position.z - start - 150f) < 0.01f, "100 units per second");
            Native.StepTime(0.01);
            Assert.IsFalse(flying, "gone in the frame past 1.5 s");
            Native.StepTime(-1);
        }

        [Test]
        public void AProjectileEndsNearItsTargetPointAndOnWallsButNotOnAnUnsetPlayer()
        {
            ProjectileBase arriving = Flying(new Vector3(0f, 0f, 25f));
            GameObject arrivingObject = arriving.gameObject;
            PlayerFixture.Frames(2, 0.1);
            Assert.IsTrue(arrivingObject, "the test comes before the step: 15 units short");
            Native.StepTime(0.1);
            Assert.IsFalse(arrivingObject, "within 10 of its point");

            ProjectileBase touched = Flying(Vector3.zero);
            GameObject player = PlayerFixture.Tagged("Player", GameTags.PlayerTag);
            touched.playerObject = null;
            touched.SendMessage("OnTriggerEnter", player.AddComponent<BoxCollider>());
            Assert.IsFalse(touched.finished, "a player contact ends nothing while no player is set");
            GameObject wall = new GameObject("Wall");
            wall.layer = GameTexts.ObstacleLayer;
            touched.SendMessage("OnTriggerEnter", wall.AddComponent<BoxCollider>());
            Assert.IsTrue(touched.finished);
            Native.StepTime(-1);
        }
    }

    public class RandomTexturePairTests
    {
        [Test]
        public void TwoPicturesAlwaysDiffer()
        {
            GraphicsNative.SetUp();
            Texture[] textures = { new Texture2D(2, 2), new Texture2D(2, 2) };
            int firstOnA = 0;
            for (int i = 0; i < 40; i++)
            {
                RandomTexturePair pair = Native.AddScriptToNewGameObject<RandomTexturePair>();
                pair.objectA = Dressed("A");
                pair.objectB = Dressed("B");
                pair.textures = textures;
                pair.AssignTextures();
                Texture a = pair.objectA.renderer.material.mainTexture;
                Texture b = pair.objectB.renderer.material.mainTexture;
                Assert.IsTrue(a != b && a && b, "draw " + i);
                if (a == textures[0])
                    firstOnA++;
            }
            Assert.IsTrue(firstOnA > 5 && firstOnA < 35, "both arrangements come up: " + firstOnA);
        }

        static GameObject Dressed(string name)
        {
            GameObject made = new GameObject(name);
            ((Renderer)made.AddComponent("MeshRenderer")).sharedMaterial = new Material(GraphicsNative.ShaderSource);
            return made;
        }
    }
}
