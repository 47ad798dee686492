// Spawn points, spawn zones and the wave spawner's cycle of waves and breaks.
using System.Collections.Generic;
using TalmarEngine;

namespace TalmarTests
{
    public class SpawnPointTests
    {
        // A started direct spawn point beside a spawner that allows many enemies.
        static SpawnPoint DirectPoint(WaveSpawner spawner)
        {
            spawner.enemiesPerWave = 1000;
            spawner.maxTrackedEnemies = 1000;
            SpawnPoint point = Native.AddScriptToNewGameObject<SpawnPoint>();
            point.spawnDirect = true;
            Native.RunFrame();
            return point;
        }

        [Test]
        public void LongIntervalsShrinkByATenthPerSpawnUntilBelowFive()
        {
            // (start interval, spawns, interval after them)
            float[][] cases = { new[] { 7f, 1f, 6.9f }, new[] { 7f, 2f, 6.8f }, new[] { 7f, 21f, 4.9f },
                                new[] { 7f, 30f, 4.9f }, new[] { 3f, 10f, 3f } };
            WaveSpawner spawner = EnemyFixture.Spawner(EnemyFixture.EnemyPrefab("Enemy"));
            foreach (float[] c in cases)
            {
                SpawnPoint point = DirectPoint(spawner);
                point.spawnInterval = c[0];
                for (int i = 0; i < (int)c[1]; i++)
                    point.SpawnOne();
                Assert.IsTrue(Mathf.Abs(point.spawnInterval - c[2]) < 1e-3f, c[0] + " s after " + c[1] + " spawns: " + point.spawnInterval);
                Assert.AreEqual((int)c[1], point.spawnedObjects.Count);
                foreach (object made in point.spawnedObjects)
                    Native.DestroyImmediate((GameObject)made);
                Native.DestroyImmediate(point.gameObject);
            }
        }

        [Test]
        public void TwoPrefabsAlternateAndOneNeverLoops()
        {
            GameObject a = EnemyFixture.EnemyPrefab("A");
            GameObject b = EnemyFixture.EnemyPrefab("B");
            WaveSpawner spawner = EnemyFixture.Spawner(a, b);
            SpawnPoint point = DirectPoint(spawner);
            for (int i = 0; i < 10; i++)
                point.SpawnOne();
            string order = "";
            foreach (object made in point.spawnedObjects)
                order += ((GameObject)made).name.Substring(0, 1);
            Assert.IsTrue(order == "ABABABABAB" || order == "BABABABABA", order);
            Assert.AreEqual(10, spawner.spawnedThisWave);
            Assert.AreEqual(10, spawner.TrackedCount);

            spawner.enemyPrefabs = new[] { a };
            for (int i = 0; i < 3; i++)
                point.SpawnOne();
            Assert.AreEqual(13, point.spawnedObjects.Count, "one prefab spawns every time");
        }

        [Test]
        public void AnActivePointConfiguresItsActorsFromTheWave()
        {
            GameController player = PlayerFixture.StartedPlayer(0);
            GameObject prefab = EnemyFixture.EnemyPrefab("Enemy");
            prefab.active = true;
            Native.AddScriptTo<ActorTargetHolder>(prefab.transform);
            prefab.active = false;
            WaveSpawner spawner = EnemyFixture.Spawner(prefab);
            SpawnPoint point = DirectPoint(spawner);
            spawner.waveFactorA = 0.5f;
            spawner.waveFactorB = 2f;
            spawner.enemyTimerMin = 3f;
            spawner.enemyTimerMax = 3f;
            point.actorTargetObject = new GameObject("Goal");
            point.SetActive(true);
            point.SpawnOne();
            GameObject enemy = (GameObject)point.spawnedObjects[0];
            ActorController actor = enemy.GetComponent<ActorController>();
            Assert.IsTrue(actor.target == player.gameObject, "activated: it chases the player");
            Assert.AreEqual(6f, actor.health, "health x the health factor");
            Assert.AreEqual(5f, actor.attackDamage, "attack damage x the damage factor");
            Assert.AreEqual(3f, actor.speed);
            Assert.IsTrue(enemy.GetComponent<ActorTargetHolder>().targetObject == point.actorTargetObject);
        }

        [Test]
        public void TheSpawnerLimitsStopSpawningAndNoPrefabsIsSaidOnce()
        {
            WaveSpawner spawner = EnemyFixture.Spawner(EnemyFixture.EnemyPrefab("Enemy"));
            SpawnPoint point = DirectPoint(spawner);
            spawner.maxTrackedEnemies = 2;
            for (int i = 0; i < 4; i++)
                point.SpawnOne();
            Assert.AreEqual(2, point.spawnedObjects.Count, "tracking full");
            spawner.maxTrackedEnemies = 100;
            spawner.enemiesPerWave = 3;
            for (int i = 0; i < 4; i++)
                point.SpawnOne();
            Assert.AreEqual(3, point.spawnedObjects.Count, "all of the wave spawned");

            WaveSpawner empty = EnemyFixture.Spawner();
            empty.gameObject.name = "Empty Manager";
            Native.DestroyImmediate(spawner.gameObject);
            Native.StartLogCapture();
            SpawnPoint idle = DirectPoint(empty);
            idle.SetActive(true);
            idle.startDelay = 0f;
            PlayerFixture.Frames(3, 0.1);
            string log = Native.TakeLog();
            Assert.AreEqual(0, idle.spawnedObjects.Count);
            Assert.Contains("WaveSpawner on Empty Manager: no enemy prefabs; no enemy is spawned\n", log);
            Assert.AreEqual(log.IndexOf("no enemy prefabs"), log.LastIndexOf("no enemy prefabs"), "said once: " + log);
            Native.StepTime(-1);
        }
    }

    public class SpawnZoneTests
    {
        [Test]
        public void ADistantPointMustBeFartherThanTheMinimum()
        {
            SpawnZone zone = Native.AddScriptToNewGameObject<SpawnZone>();
            GameObject from = new GameObject("From");
            // (candidate distances, index found or -1)
            object[][] cases = { new object[] { new[] { 10f, 75f }, -1 }, new object[] { new[] { 75f, 75.01f, 80f }, 1 },
                                 new object[] { new[] { 90f, 80f }, 0 }, new object[] { new float[0], -1 } };
            foreach (object[] c in cases)
            {
                float[] distances = (float[])c[0];
                zone.distantPoints = new GameObject[distances.Length];
                for (int i = 0; i < distances.Length; i++)
                {
                    zone.distantPoints[i] = new GameObject("Candidate" + i);
                    zone.distantPoints[i].transform.position = new Vector3(0f, 0f, distances[i]);
                }
                GameObject found = zone.FindDistantPoint(from);
                int expected = (int)c[1];
                Assert.IsTrue(expected < 0 ? !found : found == zone.distantPoints[expected], string.Join(",", System.Array.ConvertAll(distances, d => d.ToString())));
            }
        }

        [Test]
        public void OnlyThePlayerEntersAZoneAndTheZoneArmsItsPoints()
        {
            WaveSpawner spawner = EnemyFixture.Spawner(EnemyFixture.EnemyPrefab("Enemy"));
            GameController player = PlayerFixture.StartedPlayer(0);
            SpawnZone zone = Native.AddScriptToNewGameObject<SpawnZone>();
            SpawnPoint point = Native.AddScriptToNewGameObject<SpawnPoint>();
            zone.spawnPoints = new[] { point.gameObject };
            spawner.zones = new[] { zone.gameObject };
            Native.RunFrame();
            spawner.zoneTimer = 10f;
            GameObject other = new GameObject("Crate");
            Collider crate = other.AddComponent<BoxCollider>();
            zone.OnPlayerInZone(crate);
            Assert.IsNull(spawner.lastZoneEntered, "a crate enters nothing");
            zone.OnPlayerInZone(player.gameObject.AddComponent<BoxCollider>());
            Assert.IsTrue(spawner.lastZoneEntered == zone.gameObject);
            Assert.IsTrue(player.linkedTrigger == zone.gameObject);
            Assert.IsFalse(point.active, "in a break the zone stays unarmed");
            zone.SetActive(true);
            Assert.IsTrue(point.active && zone.zoneActive);
        }
    }

    public class WaveSpawnerTests
    {
        // Ends the current break (if any) and then the wave: all spawned and as many dead.
        static void NextWave(WaveSpawner spawner)
        {
            if (spawner.inBreak)
            {
                spawner.breakTimer = spawner.breakDuration;
                Native.StepTime(0.01);
            }
            Assert.IsFalse(spawner.inBreak, "wave " + spawner.waveNumber + " started");
        }

        static void EndWave(WaveSpawner spawner)
        {
            // The last of the wave's enemies spawned, not yet dead.
            spawner.spawnedThisWave = spawner.enemiesPerWave - 1;
            spawner.registeredThisWave = spawner.enemiesPerWave - 1;
            GameObject last = new GameObject("Last");
            spawner.CountSpawned(last);
            Native.StepTime(0.01);
            Assert.IsFalse(spawner.inBreak, "one death short keeps the wave going");
            spawner.RegisterEnemy(last);
            Native.StepTime(0.01);
            Assert.IsTrue(spawner.inBreak, "wave " + spawner.waveNumber + " ended");
            Native.DestroyImmediate(last);
        }

        [Test]
        public void TheLevelOpensWithABreakAndWavesGrowAndHardenToTheirCaps()
        {
            WaveSpawner spawner = EnemyFixture.Spawner(EnemyFixture.EnemyPrefab("Enemy"));
            Native.RunFrame();
            Assert.AreEqual(1, spawner.waveNumber);
            Assert.IsTrue(spawner.inBreak);
            Assert.AreEqual(10f, spawner.breakDuration);
            var perWave = new Dictionary<int, int>();
            for (int wave = 1; wave <= 22; wave++)
            {
                NextWave(spawner);
                perWave[spawner.waveNumber] = spawner.enemiesPerWave;
                if (wave == 20)
                    Assert.AreEqual(7f, spawner.enemyTimerMin, "7.0 after 20 waves");
                EndWave(spawner);
            }
            Assert.AreEqual(12, perWave[1]);
            Assert.AreEqual(13, perWave[2]);
            Assert.AreEqual(13, perWave[3]);
            Assert.AreEqual(14, perWave[4]);
            Assert.AreEqual(7f, spawner.enemyTimerMin, "stays at its cap");
            Assert.IsTrue(spawner.waveFactorA <= 10f && spawner.waveFactorC <= 9f && spawner.waveFactorB >= 1f);
            Native.StepTime(-1);
        }

        [Test]
        public void ZoneChangesComeAtMostEveryThreeSecondsAndArmOnlyInAWave()
        {
            WaveSpawner spawner = EnemyFixture.Spawner(EnemyFixture.EnemyPrefab("Enemy"));
            PlayerFixture.StartedPlayer(0);
            SpawnZone first = Native.AddScriptToNewGameObject<SpawnZone>();
            SpawnZone second = Native.AddScriptToNewGameObject<SpawnZone>();
            spawner.zones = new[] { first.gameObject, second.gameObject };
            Native.RunFrame();
            NextWave(spawner);
            Native.StepTime(0.01);
            spawner.EnterZone(first.gameObject);
            Assert.IsTrue(first.zoneActive, "the first entry is taken at once");
            PlayerFixture.Frames(2, 1.0);
            spawner.EnterZone(second.gameObject);
            Assert.IsTrue(first.zoneActive && !second.zoneActive, "within 3 s nothing changes");
            spawner.EnterZone(first.gameObject);
            Assert.IsTrue(first.zoneActive, "the same zone again changes nothing");
            PlayerFixture.Frames(2, 1.0);
            spawner.EnterZone(second.gameObject);
            Assert.IsTrue(!first.zoneActive && second.zoneActive, "after 3 s the change is taken");
            Native.StepTime(-1);
        }

        [Test]
        public void AWaveCountsEachOfItsOwnEnemiesOnceWhetherItDiesOrLeavesPlay()
        {
            // How the second of the wave's two enemies leaves play: it dies, it is removed (the
            // corpse trim's removal), its object is destroyed.
            foreach (string leaving in new[] { "dies", "removed", "destroyed" })
            {
                // The spawn point clones a live actor; the original stands in the level as a zone's
                // visitor would, tracked like a live enemy but no part of the wave.
                ActorController visitor = EnemyFixture.Actor(1f, 0f);
                WaveSpawner spawner = EnemyFixture.Spawner(visitor.gameObject);
                PlayerFixture.StartedPlayer(0);
                SpawnPoint point = Native.AddScriptToNewGameObject<SpawnPoint>();
                point.spawnDirect = true;
                Native.RunFrame();
                NextWave(spawner);
                spawner.enemiesPerWave = 2;
                point.SpawnOne();
                point.SpawnOne();
                Assert.AreEqual(2, point.spawnedObjects.Count, leaving + ": the wave's two enemies spawned");
                Native.RunFrame();
                var own = new List<ActorController>();
                foreach (object made in point.spawnedObjects)
                    own.Add(((GameObject)made).GetComponent<ActorController>());
                ActorController first = own[0], second = own[1];

                spawner.TrackEnemy(visitor.gameObject);
                visitor.TakeDamage(5f, null, GameTexts.DamagePlain, 4);
                PlayerFixture.Frames(3, 0.05);
                Assert.IsTrue(visitor.dead && spawner.registeredThisWave == 0 && spawner.registeredTotal == 0, leaving + ": the visitor's death counts nothing");

                first.TakeDamage(5f, null, GameTexts.DamagePlain, 4);
                PlayerFixture.Frames(3, 0.05);
                Assert.IsTrue(!spawner.inBreak && spawner.registeredTotal == 1, leaving + ": one of two dead, the wave goes on");

                if (leaving == "dies")
                    second.TakeDamage(5f, null, GameTexts.DamagePlain, 4);
                else if (leaving == "removed")
                    second.Remove();
                else
                    Native.DestroyImmediate(second.gameObject);
                PlayerFixture.Frames(3, 0.05);
                Assert.IsTrue(spawner.inBreak, leaving + ": the wave ends");
                Assert.AreEqual(leaving == "dies" ? 2 : 1, spawner.registeredTotal, leaving + ": kills only are scored");
                foreach (Object made in Object.FindObjectsOfType(typeof(GameObject)))
                    Native.DestroyImmediate(made);
            }
            Native.StepTime(-1);
        }

        [Test]
        public void ASeventhCorpseRemovesTheOldest()
        {
            WaveSpawner spawner = EnemyFixture.Spawner(EnemyFixture.EnemyPrefab("Enemy"));
            var actors = new List<ActorController>();
            for (int i = 0; i < 7; i++)
            {
                ActorController actor = EnemyFixture.Actor(1f, 0f);
                actors.Add(actor);
                spawner.TrackEnemy(actor.gameObject);
                spawner.CountSpawned(actor.gameObject);
                spawner.RegisterEnemy(actor.gameObject);
            }
            Assert.AreEqual(6, spawner.aliveEnemies.Count);
            Assert.IsTrue(actors[0].dead && actors[0].fading, "the oldest is removed");
            Assert.IsFalse(actors[1].fading);
            Assert.AreEqual(6, spawner.TrackedCount);
            Assert.AreEqual(7, spawner.registeredTotal);
        }
    }
}
