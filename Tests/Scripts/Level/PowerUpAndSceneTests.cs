// Power-up drops and slow motion, the blast volume, and the fading, timed-destroy and attaching helpers.
using System.Collections.Generic;
using TalmarEngine;

namespace TalmarTests
{
    public class PowerUpTests
    {
        static PowerUpManager Manager(params int[] kinds)
        {
            GameObject holder = PlayerFixture.Tagged("PowerUps", GameTags.PowerUpTag);
            holder.active = false;
            PowerUpManager manager = Native.AddScriptTo<PowerUpManager>(holder.transform);
            manager.pickupPrefabs = new GameObject[kinds.Length];
            for (int i = 0; i < kinds.Length; i++)
            {
                GameObject prefab = new GameObject("Pickup" + kinds[i]);
                prefab.active = false;
                Native.AddScriptTo<PowerUpPickup>(prefab.transform).kind = kinds[i];
                manager.pickupPrefabs[i] = prefab;
            }
            manager.slowIndicator = UseFixture.TaggedShown("Slow", GameTags.TurboIndicatorTag);
            manager.boostIndicator = UseFixture.TaggedShown("Boost", GameTags.InteractBoostIndicatorTag);
            holder.active = true;
            Native.RunFrame();
            return manager;
        }

        // A seed whose first drop roll is the given value.
        static int SeedRolling(int roll)
        {
            for (int seed = 0; ; seed++)
            {
                Random.seed = seed;
                if (Random.Range(0, 100) == roll)
                    return seed;
            }
        }

        [Test]
        public void ADropNeedsARollAtMostTheChanceAndOneLivePickupOfAKind()
        {
            // (roll, dropped)
            object[][] cases = { new object[] { 5, true }, new object[] { 6, false }, new object[] { 0, true } };
            foreach (object[] c in cases)
            {
                PowerUpManager manager = Manager(1);
                Random.seed = SeedRolling((int)c[0]);
                manager.TrySpawnPickup(new Vector3(1f, 5.5f, 2f));
                Assert.AreEqual((bool)c[1], manager.pickupKind1 != null, "roll " + c[0]);
                if ((bool)c[1])
                {
                    Assert.AreEqual(new Vector3(1f, 5.5f, 2f), manager.pickupKind1.transform.position);
                    GameObject first = manager.pickupKind1;
                    Random.seed = SeedRolling(0);
                    manager.TrySpawnPickup(Vector3.zero);
                    Assert.IsTrue(manager.pickupKind1 == first, "a live pickup of the kind blocks a second");
                    Assert.AreEqual(1, manager.LiveCount);
                }
                foreach (GameObject o in Object.FindObjectsOfType(typeof(GameObject)))
                    Native.DestroyImmediate(o);
            }
        }

        [Test]
        public void SlowMotionLastsFiveSecondsOfScaledTimeAndRestoresExactlyOne()
        {
            PowerUpManager manager = Manager(1);
            // A timed frame first: the host then has the time manager that holds the scale.
            Native.StepTime(0.05);
            Time.timeScale = 1f;
            try
            {
                manager.StartSlowMotion();
                Assert.AreEqual(PowerUpManager.SlowTimeScale, Time.timeScale);
                Assert.IsTrue(manager.slowIndicator.renderer.enabled);
                float scaled = 0f;
                int frames = 0;
                while (manager.slowActive && frames < 1000)
                {
                    Native.StepTime(0.05);
                    scaled += Time.deltaTime;
                    frames++;
                }
                Assert.IsFalse(manager.slowActive);
                Assert.IsTrue(scaled >= 5f && scaled - Time.deltaTime < 5f, "ended after 5 s of game time: " + scaled);
                Assert.IsTrue(Time.deltaTime < 0.045f, "frames were slowed: " + Time.deltaTime);
                Assert.AreEqual(1.0f, Time.timeScale);
                Assert.IsFalse(manager.slowIndicator.renderer.enabled);
            }
            finally
            {
                // A failed check must not leave the slow motion on for the tests after.
                Time.timeScale = 1f;
                Native.StepTime(-1);
            }
        }

        [Test]
        public void APickupBlinksOnlyInItsLastThreeSecondsAndThenExpires()
        {
            GameObject made = new GameObject("Pickup");
            made.active = false;
            UseFixture.Shown(made);
            PowerUpPickup pickup = Native.AddScriptTo<PowerUpPickup>(made.transform);
            made.active = true;
            var alphas = new List<float>();
            for (int i = 0; i < 100 && pickup; i++)
            {
                Native.StepTime(0.25);
                if (pickup)
                    alphas.Add(pickup.color.a);
            }
            Assert.IsFalse(pickup, "gone after 12 s");
            Assert.AreEqual(12 * 4, alphas.Count, "alive until the 12 s have passed");
            for (int i = 0; i < 36; i++)
                Assert.AreEqual(1f, alphas[i], "no blinking before 9 s");
            Assert.AreEqual(0.75f, alphas[36], "the blink starts after 9 s");
            Assert.IsTrue(alphas.Exists(a => a < 0f) && alphas.Exists(a => a > 1f), "it turns once below 0 and once above 1");
            Assert.IsTrue(alphas[alphas.Count - 1] <= 1f, "and falls again");
        }
    }

    public class BlastVolumeTests
    {
        [Test]
        public void TheBlastSplitsItsDamageAndBigBlastsEarnTheirAchievements()
        {
            // (enemies inside, achievements recorded: 3 or more, 5 or more, 7 or more)
            object[][] cases =
            {
                new object[] { 2, new[] { false, false, false } },
                new object[] { 4, new[] { true, false, false } },
                new object[] { 7, new[] { true, true, true } },
            };
            int[] ids = { GameTexts.BlastAchievementThree, GameTexts.BlastAchievementFive, GameTexts.BlastAchievementSeven };
            foreach (object[] c in cases)
            {
                PlayerPrefs.DeleteAll();
                int count = (int)c[0];
                Native.AddScriptTo<AchievementRecorder>(PlayerFixture.Tagged("Achievements", GameTags.AchievementStoreTag).transform);
                GameObject shell = new GameObject("Shell");
                BlastVolume volume = Native.AddScriptToNewGameObject<BlastVolume>();
                volume.transform.parent = shell.transform;
                volume.blastDamage = 100f;
                var actors = new List<ActorController>();
                for (int i = 0; i < count; i++)
                {
                    ActorController actor = EnemyFixture.Actor(1000f, 0f);
                    actors.Add(actor);
                    volume.insideObjects.Add(actor.gameObject);
                }
                int blasts = BlastVolume.blastsThisRun;
                volume.Explode();
                Assert.AreEqual(blasts + 1, BlastVolume.blastsThisRun, count + " inside: the blast counts once");
                foreach (ActorController actor in actors)
                {
                    Assert.IsTrue(Mathf.Abs(1000f - 100f / count - actor.health) < 0.001f, count + " inside: " + actor.health);
                    Assert.IsTrue(actor.lastAttacker == shell, "the projectile is the attacker");
                }
                bool[] expected = (bool[])c[1];
                for (int i = 0; i < ids.Length; i++)
                    Assert.AreEqual(expected[i], PlayerPrefs.HasKey(AchievementRecorder.KeyOf(ids[i])), count + " inside: " + ids[i]);
                foreach (GameObject o in Object.FindObjectsOfType(typeof(GameObject)))
                    Native.DestroyImmediate(o);
            }
            // A blast that catches only the dead still strikes them but is no blast of the play log's.
            BlastVolume late = Native.AddScriptToNewGameObject<BlastVolume>();
            ActorController corpse = EnemyFixture.Actor(1000f, 0f);
            corpse.health = 0f;
            late.insideObjects.Add(corpse.gameObject);
            int before = BlastVolume.blastsThisRun;
            late.Explode();
            Assert.AreEqual(before, BlastVolume.blastsThisRun, "only the dead inside");
            foreach (GameObject o in Object.FindObjectsOfType(typeof(GameObject)))
                Native.DestroyImmediate(o);
        }
    }

    public class SceneHelperLifetimeTests
    {
        [Test]
        public void AFadeEndsInTheFirstFrameBelowZeroAndTimedDestroysInTheFirstFrameAfterTheirLifetime()
        {
            // Frames of 1/8 s: a fade from 2 × 0.3/8 reaches exactly 0 in frame 2 and goes below in 3;
            // 3 s and 4 s pass exactly at frames 24 and 32, and the objects go in the frame after.
            var fadeObject = new GameObject("Fading");
            UseFixture.Shown(fadeObject);
            FadeOutDestroy fade = Native.AddScriptTo<FadeOutDestroy>(fadeObject.transform);
            fade.alpha = 2f * (0.3f * 0.125f);
            fade.StartFade();
            TimedDestroyShort shortLived = Native.AddScriptToNewGameObject<TimedDestroyShort>();
            TimedDestroyLong longLived = Native.AddScriptToNewGameObject<TimedDestroyLong>();
            GameObject shortObject = shortLived.gameObject, longObject = longLived.gameObject;
            // (object, the frame it is first gone in)
            var goneIn = new Dictionary<GameObject, int> { { fadeObject, 3 }, { shortObject, 25 }, { longObject, 33 } };
            for (int frame = 1; frame <= 34; frame++)
            {
                Native.StepTime(0.125);
                foreach (KeyValuePair<GameObject, int> entry in goneIn)
                    Assert.AreEqual(frame >= entry.Value, entry.Key == null, entry.Value + ": frame " + frame);
            }
        }

        [Test]
        public void AnAttacherPutsACopyOnItsAnchorAndWithoutOneKeepsThePrefab()
        {
            foreach (bool withAnchor in new[] { true, false })
            {
                GameObject prefab = new GameObject("Lamp");
                prefab.active = false;
                GameObject anchor = new GameObject("Anchor");
                anchor.transform.position = new Vector3(3f, 4f, 5f);
                GameObject holder = new GameObject("Holder");
                holder.active = false;
                PrefabAttacher attacher = Native.AddScriptTo<PrefabAttacher>(holder.transform);
                attacher.attachPrefab = prefab;
                attacher.attachAnchor = withAnchor ? anchor : null;
                holder.active = true;
                Native.RunFrame();
                if (withAnchor)
                {
                    Assert.IsTrue(attacher.attachPrefab != prefab, "the copy replaces the prefab");
                    Assert.IsTrue(attacher.attachPrefab.transform.parent == anchor.transform);
                    Assert.AreEqual(anchor.transform.position, attacher.attachPrefab.transform.position);
                }
                else
                    Assert.IsTrue(attacher.attachPrefab == prefab, "no anchor: nothing made");
            }
        }
    }
}
