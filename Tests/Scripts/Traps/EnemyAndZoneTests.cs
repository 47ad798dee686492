// Special enemies' own deaths, an enemy's attack zone and its line of sight, the player zone
// spawner, help panels and markers.
using TalmarEngine;

namespace TalmarTests
{
    public class SpecialActorTests
    {
        // A started special actor with a body (rigid body and collider) and a model holding the three
        // special deaths only.
        static SpecialActorController SpecialActor()
        {
            GraphicsNative.SetUp();
            PhysicsNative.StartPhysics();
            SpecialActorController actor = Native.AddScriptToNewGameObject<SpecialActorController>();
            actor.gameObject.tag = GameTags.EnemyTag;
            actor.gameObject.AddComponent<BoxCollider>();
            actor.gameObject.AddComponent<Rigidbody>().useGravity = false;
            GameObject model = new GameObject("Model");
            model.transform.parent = actor.transform;
            Animation anim = model.AddComponent<Animation>();
            foreach (string clip in new[] { GameTexts.SpecialDeathAnimationA, GameTexts.SpecialDeathAnimationB, GameTexts.SpecialDeathAnimationC })
            {
                AnimationClip still = new AnimationClip();
                still.SetCurve("", typeof(Transform), "localPosition.y", AnimationCurve.LineBetween(0, 0, 10, 0));
                anim.AddClip(still, clip);
            }
            actor.animatedObject = model;
            actor.health = 10f;
            Native.RunFrame();
            return actor;
        }

        [Test]
        public void EachStandardDeathPlaysItsSpecialOneUntilItHasRunAndTheBodyDrops()
        {
            // (death animation, special clip played, seconds it runs)
            object[][] cases = { new object[] { GameTexts.ActorDeathAnimation, GameTexts.SpecialDeathAnimationA, 3f },
                                 new object[] { GameTexts.ActorImpaledDeathAnimation, GameTexts.SpecialDeathAnimationB, 4f },
                                 new object[] { GameTexts.ActorPinnedDeathAnimation, GameTexts.SpecialDeathAnimationC, 3f },
                                 new object[] { "other", null, 0f } };
            foreach (object[] c in cases)
            {
                SpecialActorController actor = SpecialActor();
                actor.target = new GameObject("Goal");
                actor.transform.position = new Vector3(2f, 4f, 3f);
                actor.deathAnimation = (string)c[0];
                actor.health = 0f;
                Native.StepTime(0.1);
                Native.RunFrame();
                Animation anim = actor.animatedObject.animation;
                string special = (string)c[1];
                Assert.IsTrue(actor.deathHandled && !actor.rigidbody && !actor.collider && !actor.target, c[0] + ": the body drops");
                Assert.AreEqual(new Vector3(2f, 1f, 3f), actor.transform.position);
                if (special == null)
                {
                    Assert.IsFalse(anim.isPlaying, "no special death");
                }
                else
                {
                    Assert.IsTrue(anim.IsPlaying(special), special + " plays");
                    // (the host runs no animation clock: the clip's time is set as it would run)
                    anim[special].time = (float)c[2] - 0.05f;
                    Native.StepTime(0.1);
                    Assert.IsTrue(anim.IsPlaying(special), special + " still plays");
                    anim[special].time = (float)c[2];
                    Native.StepTime(0.1);
                    Assert.IsFalse(anim.isPlaying, special + " stops after " + c[2] + " s");
                }
                Native.DestroyImmediate(actor.gameObject);
            }
        }
    }

    public class EnemyAttackZoneTests
    {
        // A started player six units ahead of the origin, where the fixture's enemies stand, with a
        // box collider for the zone to be told of.
        static Collider PlayerWithBody(out GameController player)
        {
            PhysicsNative.StartPhysics();
            player = PlayerFixture.StartedPlayer(0);
            player.transform.position = new Vector3(0f, 1f, 6f);
            return player.gameObject.AddComponent<BoxCollider>();
        }

        [Test]
        public void AnEnemyAttacksThePlayerInItsZoneOnlyInPlainSight()
        {
            GameController player;
            Collider body = PlayerWithBody(out player);
            // (the layer of a wall between them or -1 for none, the enemy attacks)
            int[][] cases = { new[] { 9, 0 }, new[] { 0, 1 }, new[] { GameTexts.ObstacleLayer, 1 }, new[] { -1, 1 } };
            foreach (int[] c in cases)
            {
                ActorController actor = EnemyFixture.Actor(100f, 3f);
                actor.SetTarget(player.gameObject, false);
                actor.attackTimer = 10f;
                EnemyAttackZone zone = Native.AddScriptToNewGameObject<EnemyAttackZone>();
                zone.actorObject = actor.gameObject;
                GameObject wall = null;
                if (c[0] >= 0)
                {
                    wall = new GameObject("Wall");
                    wall.layer = c[0];
                    wall.transform.position = new Vector3(0f, 1f, 3f);
                    wall.AddComponent<BoxCollider>().size = new Vector3(4f, 4f, 0.5f);
                }
                PhysicsNative.FixedStep();
                float before = player.health + player.armor;
                zone.OnPlayerEnterZone(body);
                zone.OnPlayerStayZone(body);
                bool attacks = c[1] == 1;
                Assert.AreEqual(attacks, player.health + player.armor < before, "wall on layer " + c[0]);
                Assert.AreEqual(attacks ? 0f : 3f, actor.speed, "an attacking enemy stands");
                zone.OnPlayerExitZone(body);
                Assert.AreEqual(3f, actor.speed, "and walks on when the player leaves");
                if (wall)
                    Native.DestroyImmediate(wall);
                Native.DestroyImmediate(zone.gameObject);
                Native.DestroyImmediate(actor.gameObject);
            }
        }

        [Test]
        public void AKilledEnemyNeitherAttacksNorWalksOn()
        {
            GameController player;
            Collider body = PlayerWithBody(out player);
            ActorController actor = EnemyFixture.Actor(100f, 3f);
            actor.SetTarget(player.gameObject, false);
            EnemyAttackZone zone = Native.AddScriptToNewGameObject<EnemyAttackZone>();
            zone.actorObject = actor.gameObject;
            zone.OnPlayerEnterZone(body);
            actor.health = 0f;
            actor.speed = 0f;
            actor.attackTimer = 10f;
            float before = player.health + player.armor;
            zone.OnPlayerStayZone(body);
            zone.OnPlayerExitZone(body);
            Assert.AreEqual(before, player.health + player.armor, "no blow");
            Assert.AreEqual(0f, actor.speed, "no speed back");
        }

        [Test]
        public void TheZoneStrikesOnlyThePlayerAndForTheActorItHoldsNow()
        {
            GameController player;
            Collider body = PlayerWithBody(out player);
            GameObject ground = new GameObject("Ground");
            Collider groundCollider = ground.AddComponent<BoxCollider>();
            ActorController first = EnemyFixture.Actor(100f, 3f);
            ActorController second = EnemyFixture.Actor(100f, 3f);
            foreach (ActorController actor in new[] { first, second })
            {
                actor.SetTarget(player.gameObject, false);
                actor.attackTimer = 10f;
            }
            EnemyAttackZone zone = Native.AddScriptToNewGameObject<EnemyAttackZone>();
            zone.actorObject = first.gameObject;
            PhysicsNative.FixedStep();

            float before = player.health + player.armor;
            zone.OnPlayerStayZone(groundCollider);
            Assert.AreEqual(before, player.health + player.armor, "the ground is not struck");
            Assert.AreEqual(3f, first.speed, "nor does the enemy stop for it");
            zone.OnPlayerStayZone(body);
            Assert.AreEqual(0f, first.speed, "the player is");

            zone.actorObject = second.gameObject;
            before = player.health + player.armor;
            zone.OnPlayerStayZone(body);
            Assert.IsTrue(player.health + player.armor < before, "the zone's new enemy strikes");
            Assert.AreEqual(0f, second.speed, "and stands");

            GameObject holder = second.gameObject;
            Native.DestroyImmediate(second);
            before = player.health + player.armor;
            zone.OnPlayerStayZone(body);
            Assert.AreEqual(before, player.health + player.armor, "an enemy object without its controller strikes nothing");
            Native.DestroyImmediate(zone.gameObject);
            Native.DestroyImmediate(holder);
            Native.DestroyImmediate(first.gameObject);
            Native.DestroyImmediate(ground);
        }
    }

    public class ZoneAndHookTests
    {
        [Test]
        public void AFullSpawnerGivesTheZoneNoActorYetTheZoneIsTriggered()
        {
            NetworkNative.StartSession(0);
            try
            {
                NetworkNative.UsePeer(0);
                Assert.IsTrue(Network.isServer, "the session's first peer serves");
                GameController player = PlayerFixture.StartedPlayer(0);
                Collider body = player.gameObject.AddComponent<BoxCollider>();
                WaveSpawner spawner = EnemyFixture.Spawner();
                GameObject prefab = EnemyFixture.EnemyPrefab("Visitor");
                // The network makes copies of the session's registered prefabs only.
                ActorController prefabActor = prefab.GetComponent<ActorController>();
                NetworkNative.AddView(prefabActor, 0, 0);
                NetworkNative.MakePrefab(prefabActor);
                NetworkNative.RegisterPrefab(0, 77, prefabActor);
                // (spawner full, an actor comes, the zone removes itself after use)
                object[][] cases = { new object[] { true, false, true }, new object[] { false, true, true },
                                     new object[] { false, true, false } };
                foreach (object[] c in cases)
                {
                    spawner.maxTrackedEnemies = (bool)c[0] ? 0 : 10;
                    PlayerZoneSpawner zone = Native.AddScriptToNewGameObject<PlayerZoneSpawner>();
                    zone.actorPrefab = prefab;
                    zone.removeAfterUse = (bool)c[2];
                    zone.SendMessage("OnTriggerEnter", body);
                    Assert.IsTrue(zone.triggered, "triggered, full " + c[0]);
                    Assert.AreEqual((bool)c[1], zone.spawnedActor != null, "an actor, full " + c[0]);
                    if ((bool)c[1])
                    {
                        Assert.IsTrue(spawner.trackedEnemies.Contains(zone.spawnedActor), "tracked");
                        Assert.AreEqual(0, spawner.registeredTotal, "not counted as a kill");
                    }
                    GameObject made = zone.spawnedActor;
                    Native.RunFrame();
                    Assert.AreEqual(!(bool)c[2], (bool)zone, "removed after use: " + c[2]);
                    if (zone)
                    {
                        zone.SendMessage("OnTriggerExit", body);
                        Native.RunFrame();
                        Assert.IsTrue(!made && !zone.triggered && !spawner.trackedEnemies.Contains(made), "the actor leaves with the player");
                        Native.DestroyImmediate(zone.gameObject);
                    }
                    else if (made)
                    {
                        Native.DestroyImmediate(made);
                    }
                    spawner.trackedEnemies.Clear();
                }
            }
            finally
            {
                NetworkNative.EndSession();
            }
        }

        [Test]
        public void AHelpPanelHidesFarAwayOnceAndAMarkerNotifiesOnce()
        {
            HelpPanel panel = Native.AddScriptToNewGameObject<HelpPanel>();
            panel.transform.localPosition = new Vector3(1f, 2f, 3f);
            Native.RunFrame();
            panel.SetShown(true);
            panel.SendMessage("OnTap");
            Assert.IsTrue(!panel.IsShown() && panel.transform.localPosition == new Vector3(999f, 0f, 0f), "tapped away");
            panel.transform.localPosition = new Vector3(5f, 5f, 5f);
            panel.Dismiss();
            Assert.AreEqual(new Vector3(5f, 5f, 5f), panel.transform.localPosition, "a hidden panel is not dismissed again");
            panel.SetShown(true);
            Assert.AreEqual(new Vector3(1f, 2f, 3f), panel.transform.localPosition, "shown where it started");

            Marker marker = Native.AddScriptToNewGameObject<Marker>();
            marker.NotifyAll(true);
            Assert.IsFalse(marker.notified, "a marker without targets waits");
            marker.targets = new[] { Native.AddScriptToNewGameObject<MarkerHook>().gameObject, new GameObject("Plain") };
            marker.NotifyAll(true);
            Assert.IsTrue(marker.notified);
        }
    }
}
