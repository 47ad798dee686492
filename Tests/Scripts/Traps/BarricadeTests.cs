// Barricades: blows break the intact variant into the broken one at its spawn point, a player in
// the repair zone rebuilds it for a reward, and a repair past half holds the point's enemies back.
using TalmarEngine;

namespace TalmarTests
{
    public class BarricadeTests
    {
        // The two variants as prefabs (inactive, naming each other), with their three sounds.
        static void Variants(out GameObject intact, out GameObject broken, bool withSounds = true)
        {
            DefenceFixture.StartAudio();
            intact = Variant("Intact", false, withSounds);
            broken = Variant("Broken", true, withSounds);
            intact.GetComponent<Barricade>().swapPrefab = broken;
            Barricade brokenBarricade = broken.GetComponent<Barricade>();
            brokenBarricade.swapPrefab = intact;
            brokenBarricade.replacement = intact;
        }

        static GameObject Variant(string name, bool brokenVariant, bool withSounds)
        {
            GameObject prefab = PlayerFixture.Tagged(name, GameTags.BarricadeTag);
            prefab.active = false;
            Barricade barricade = Native.AddScriptTo<Barricade>(prefab.transform);
            barricade.brokenVariant = brokenVariant;
            if (!withSounds)
                return prefab;
            barricade.workSoundObject = DefenceFixture.Sound("Work");
            barricade.doneSoundObject = DefenceFixture.Sound("Done");
            GameObject breakSound = DefenceFixture.Sound("Break");
            RandomSoundPlayer player = Native.AddScriptTo<RandomSoundPlayer>(breakSound.transform);
            player.clips = new[] { breakSound.audio.clip };
            barricade.breakSoundObject = breakSound;
            return prefab;
        }

        // A spawn point with a started copy of the prefab as its barricade (its first child).
        static SpawnPoint PointWith(GameObject prefab)
        {
            SpawnPoint point = Native.AddScriptToNewGameObject<SpawnPoint>();
            GameObject made = (GameObject)Object.Instantiate(prefab, Vector3.zero, Quaternion.identity);
            made.transform.parent = point.transform;
            point.AttachBarricade();
            return Current(point);
        }

        // The point's current barricade, woken as a copy of the game's prefabs is.
        static SpawnPoint Current(SpawnPoint point)
        {
            if (!point.barricadeObject.active)
                point.barricadeObject.active = true;
            Native.RunFrame();
            return point;
        }

        static Barricade BarricadeAt(SpawnPoint point)
        {
            return point.barricadeObject.GetComponent<Barricade>();
        }

        [Test]
        public void BlowsBreakTheIntactVariantAtTheRightBlowAndTheBrokenOneTakesItsPlace()
        {
            GameObject intact, broken;
            Variants(out intact, out broken);
            // (blow, the blow that breaks a barricade of 50)
            float[][] cases = { new[] { 11f, 5f }, new[] { 10f, 5f }, new[] { 12.5f, 4f }, new[] { 49f, 2f },
                                new[] { 50f, 1f }, new[] { 80f, 1f } };
            foreach (float[] c in cases)
            {
                SpawnPoint point = PointWith(intact);
                GameObject first = point.barricadeObject;
                Barricade barricade = BarricadeAt(point);
                Assert.AreEqual(50f, barricade.GetHealth());
                int blows = 0;
                while (point.barricadeObject == first && blows < 10)
                {
                    barricade.TakeDamage(c[0]);
                    blows++;
                }
                Assert.AreEqual((int)c[1], blows, "blows of " + c[0]);
                Assert.IsTrue(barricade.breakSoundObject.GetComponent<RandomSoundPlayer>().lastClip != null, "the break sounds");
                Current(point);
                Assert.IsFalse(first, "the intact variant is gone");
                Barricade now = BarricadeAt(point);
                Assert.IsTrue(now.brokenVariant && now.IsBroken() && now.GetHealth() == 0f, "the broken variant stands in");
                Assert.IsTrue(now.transform.parent == point.transform && now.spawnPointObject == point.gameObject);
                Assert.IsFalse(now.BlocksSpawning(), "a broken barricade lets enemies through");

                GameObject stays = point.barricadeObject;
                now.TakeDamage(100f);
                Assert.IsTrue(point.barricadeObject == stays && now.GetHealth() == 0f, "blows at the broken variant are ignored");
                Native.DestroyImmediate(point.gameObject);
            }
        }

        [Test]
        public void ARepairRunsWhileThePlayerStaysInRangeAndPaysOnceRebuilt()
        {
            GameObject intact, broken;
            Variants(out intact, out broken);
            GameController player = PlayerFixture.StartedPlayer(0);
            int cash = player.cash;
            SpawnPoint point = PointWith(broken);
            Barricade barricade = BarricadeAt(point);
            barricade.playersInRange.Add(player.gameObject);
            PlayerFixture.Frames(10, 0.1);
            Assert.IsTrue(Mathf.Abs(barricade.GetRepairProgress() - 15f) < 0.01f, "15 power a second: " + barricade.GetRepairProgress());
            Assert.IsTrue(barricade.working && DefenceFixture.Playing(barricade.workSoundObject), "working, with its sound");

            barricade.playersInRange.Remove(player.gameObject);
            Native.StepTime(0.1);
            Assert.IsFalse(barricade.working || DefenceFixture.Playing(barricade.workSoundObject), "leaving stops the work at once");
            Assert.IsTrue(Mathf.Abs(barricade.GetRepairProgress() - 15f) < 0.01f, "and keeps the progress");

            GameObject pauseObject = PlayerFixture.Tagged("Pause", GameTags.PauseTag);
            PauseController pause = Native.AddScriptTo<PauseController>(pauseObject.transform);
            pause.isPaused = true;
            barricade.pauseObject = pauseObject;
            barricade.playersInRange.Add(player.gameObject);
            PlayerFixture.Frames(5, 0.1);
            Assert.IsFalse(barricade.working || DefenceFixture.Playing(barricade.workSoundObject), "a pause halts the repair");
            Assert.IsTrue(Mathf.Abs(barricade.GetRepairProgress() - 15f) < 0.01f, "without losing it");

            pause.isPaused = false;
            GameObject first = point.barricadeObject;
            int frames = 0;
            while (point.barricadeObject == first && frames++ < 60)
                Native.StepTime(0.1);
            Assert.IsTrue(frames > 20 && frames < 30, "the rest of 50 at 15 a second: " + frames + " frames");
            Assert.AreEqual(cash + 25, player.cash, "the reward is paid once");
            Assert.IsTrue(DefenceFixture.Playing(barricade.doneSoundObject), "the done sound plays");
            Current(point);
            Barricade rebuilt = BarricadeAt(point);
            Assert.IsTrue(!rebuilt.brokenVariant && rebuilt.GetHealth() == 50f && rebuilt.spawnPointObject == point.gameObject,
                          "the intact variant is back at the point");
            PlayerFixture.Frames(5, 0.1);
            Assert.AreEqual(cash + 25, player.cash);
            Native.DestroyImmediate(pauseObject);
        }

        [Test]
        public void ARepairPastHalfHoldsThePointsEnemiesBack()
        {
            GameObject intact, broken;
            Variants(out intact, out broken);
            WaveSpawner spawner = EnemyFixture.Spawner(EnemyFixture.EnemyPrefab("Enemy"));
            spawner.enemiesPerWave = 100;
            spawner.maxTrackedEnemies = 100;
            // (working, progress, blocks)
            object[][] cases = { new object[] { true, 26f, true }, new object[] { true, 25f, false },
                                 new object[] { false, 40f, false }, new object[] { true, 0f, false } };
            foreach (object[] c in cases)
            {
                SpawnPoint point = PointWith(broken);
                point.FindWaveSpawner();
                Barricade barricade = BarricadeAt(point);
                barricade.working = (bool)c[0];
                barricade.SetRepairProgress((float)c[1]);
                bool blocks = (bool)c[2];
                Assert.AreEqual(blocks, barricade.BlocksSpawning(), c[0] + " at " + c[1]);
                point.spawnTimer = 5f;
                point.SpawnTick();
                Assert.AreEqual(blocks ? 0 : 1, point.spawnedObjects.Count, "spawns at " + c[1]);
                if (blocks)
                    Assert.AreEqual(0f, point.spawnTimer, "the burst timer restarts");
                foreach (object made in point.spawnedObjects)
                    Native.DestroyImmediate((GameObject)made);
                Native.DestroyImmediate(point.gameObject);
            }
            Assert.IsTrue(BarricadeAt(PointWith(intact)).BlocksSpawning(), "an intact barricade holds them");
        }

        [Test]
        public void ABarricadeWithoutItsSoundsSaysSoOnceAndStillBreaks()
        {
            GameObject intact, broken;
            Variants(out intact, out broken, false);
            Native.StartLogCapture();
            SpawnPoint point = PointWith(intact);
            string log = Native.TakeLog();
            Assert.Contains("barricade \"Intact(Clone)\" lacks its sound objects: workSoundObject doneSoundObject breakSoundObject", log);
            Assert.AreEqual(log.IndexOf("lacks its sound"), log.LastIndexOf("lacks its sound"), "once");
            BarricadeAt(point).TakeDamage(60f);
            Current(point);
            Assert.IsTrue(BarricadeAt(point).IsBroken(), "it works silently");
        }
    }
}
