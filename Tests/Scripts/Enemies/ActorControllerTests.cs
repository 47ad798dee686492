// The enemy actor: tints, walk speeds, chasing, contact attacks, queued hits, decals and deaths.
using System.Collections.Generic;
using TalmarEngine;

namespace TalmarTests
{
    public class ActorControllerTests
    {
        static readonly Color White = new Color(1f, 1f, 1f, 1f);

        [Test]
        public void ATintLastsItsFramesAndKeepsItsLengthForLaterHits()
        {
            // (damage kind, tint shown, frames it lasts: the length stays for a later plain hit)
            object[][] cases = {
                new object[] { GameTexts.DamagePlain, new Color(1f, 0f, 0f, 1f), 10 },
                new object[] { GameTexts.DamageBurn, new Color(0f, 0f, 0f, 1f), 400 },
                new object[] { GameTexts.DamageGreen, new Color(0f, 1f, 0f, 1f), 400 },
                new object[] { GameTexts.DamageGreenShort, new Color(0f, 1f, 0f, 1f), 100 } };
            foreach (object[] c in cases)
            {
                ActorController actor = EnemyFixture.Actor(1000f, 0f);
                string kind = (string)c[0];
                int frames = (int)c[2];
                for (int hit = 0; hit < 2; hit++)
                {
                    actor.TakeDamage(1f, null, hit == 0 ? kind : GameTexts.DamagePlain, -1);
                    Color shown = hit == 0 ? (Color)c[1] : new Color(1f, 0f, 0f, 1f);
                    for (int frame = 1; frame <= frames; frame++)
                    {
                        Native.StepTime(0.001);
                        if (frame == frames)
                            Assert.AreEqual(shown, EnemyFixture.Tint(actor), kind + ": hit " + hit + ", still tinted on frame " + frame);
                    }
                    Native.StepTime(0.001);
                    Assert.AreEqual(White, EnemyFixture.Tint(actor), kind + ": hit " + hit + " white after " + frames + " frames");
                    Assert.IsFalse(actor.flashing);
                }
                Native.DestroyImmediate(actor.gameObject);
            }
            Native.StepTime(-1);
        }

        // Unhurt enemies share their model's material (a crowd is drawn in a few batches); a hurt one
        // shows its tint on one copy it keeps for every later hit, and is back on the shared
        // material once the tint is over.
        [Test]
        public void UnhurtEnemiesShareTheirMaterialAndAHurtOneKeepsOneCopyForItsTints()
        {
            ActorController hurt = EnemyFixture.Actor(1000f, 0f);
            ActorController other = EnemyFixture.Actor(1000f, 0f);
            Material shared = hurt.model.renderer.sharedMaterial;
            shared.color = White; // as the game's enemy materials are
            other.model.renderer.sharedMaterial = shared;
            Native.RunFrame();
            Assert.IsTrue(shared == hurt.originalMaterial, "the model's own material");
            Material copy = null;
            for (int hit = 0; hit < 2; hit++)
            {
                hurt.TakeDamage(1f, null, GameTexts.DamagePlain, -1);
                Material shown = hurt.model.renderer.sharedMaterial;
                Assert.IsTrue(shown != shared, "hit " + hit + " is tinted on a copy");
                if (copy != null)
                    Assert.IsTrue(shown == copy, "the same copy for hit " + hit);
                copy = shown;
                Assert.AreEqual(new Color(1f, 0f, 0f, 1f), shown.color);
                Assert.AreEqual(White, shared.color, "the shared material keeps its colour");
                Assert.IsTrue(other.model.renderer.sharedMaterial == shared, "the unhurt one shares it");
                for (int frame = 0; frame <= 10; frame++)
                    Native.StepTime(0.001);
                Assert.IsTrue(hurt.model.renderer.sharedMaterial == shared, "back on the shared material after hit " + hit);
            }
            Native.DestroyImmediate(hurt.gameObject);
            Native.DestroyImmediate(other.gameObject);
            Native.StepTime(-1);
        }

        [Test]
        public void AChillSlowsFiveSecondsAndHoldsThePlainTint()
        {
            ActorController actor = EnemyFixture.Actor(1000f, 5f);
            actor.TakeDamage(1f, null, GameTexts.DamageChill, -1);
            Assert.AreEqual(0.2f, actor.speedFactor);
            Assert.AreEqual(0.2f, actor.model.animation[GameTexts.WalkStateA].speed);
            Color chilled = EnemyFixture.Tint(actor);
            actor.chillEffect = new GameObject("Chill");
            actor.TakeDamage(1f, null, GameTexts.DamagePlain, -1);
            Assert.AreEqual(chilled, EnemyFixture.Tint(actor), "a plain hit while chilled does not tint");
            Assert.IsFalse(actor.flashing);
            PlayerFixture.Frames(49, 0.1);
            Assert.IsTrue(actor.slowed, "still slowed at 4.9 s");
            PlayerFixture.Frames(2, 0.1);
            Assert.IsFalse(actor.slowed);
            Assert.AreEqual(1f, actor.speedFactor);
            Assert.AreEqual(1f, actor.model.animation[GameTexts.WalkStateB].speed);
            Assert.AreEqual(White, EnemyFixture.Tint(actor));
            Native.StepTime(-1);
        }

        [Test]
        public void TheWalkSpeedFollowsTheChaseSpeedUpToOneAndAHalf()
        {
            ActorController actor = EnemyFixture.Actor(3f, 0f);
            float[][] cases = { new[] { 20f, 1.5f }, new[] { 4f, 0.6f }, new[] { 10f, 1.5f } };
            foreach (float[] c in cases)
            {
                actor.SetWalkSpeed(c[0]);
                foreach (string state in new[] { GameTexts.WalkStateA, GameTexts.WalkStateB })
                    Assert.IsTrue(Mathf.Abs(actor.model.animation[state].speed - c[1]) < 1e-5f, state + " at " + c[0]);
            }
        }

        [Test]
        public void TheActorChasesAtHeightOneAndAttacksTheTouchingPlayerOncePerInterval()
        {
            GameController player = PlayerFixture.StartedPlayer(0);
            player.transform.position = new Vector3(10f, 4f, 0f);
            ActorController actor = EnemyFixture.Actor(3f, 2f);
            actor.transform.position = new Vector3(0f, 0f, 0f);
            actor.Activate();
            Assert.IsTrue(actor.target == player.gameObject);
            Assert.AreEqual(GameTexts.WalkStateA, actor.currentAnimation);
            Native.StepTime(0.5);
            Vector3 at = actor.transform.position;
            Assert.AreEqual(1f, at.y, "height 1 whatever the target's height");
            Assert.IsTrue(at.x > 0.9f && at.x <= 1.0001f && Mathf.Abs(at.z) < 1e-4f, "speed x time towards the player: " + at);

            actor.SetContactObject(player.gameObject);
            Assert.AreEqual(1, Blows(player, 1, 0.01), "the first frame of contact hits");
            Assert.AreEqual(0, Blows(player, 9, 0.1), "no second attack within the interval");
            Assert.AreEqual(1, Blows(player, 2, 0.1));
            actor.SetBlocker(new GameObject("Blocker"));
            Assert.AreEqual(0, Blows(player, 12, 0.1), "a blocker stops attacks");
            actor.OnPlayerDied();
            Assert.IsNull(actor.target);
            Native.StepTime(-1);
        }

        // An enemy sets its place only when it changes, told by its bits: a stopped one is still
        // lifted to height 1, and one whose steps are too small for Vector3's nearly-equal still
        // creeps on.
        [Test]
        public void AStoppedActorIsStillLiftedAndASlowOneStillCreeps()
        {
            GameController player = PlayerFixture.StartedPlayer(0);
            player.transform.position = new Vector3(10f, 1f, 0f);
            // (speed, x after ten frames of 0.1 s)
            float[][] cases = { new[] { 0f, 0f }, new[] { 1e-5f, 1e-5f } };
            foreach (float[] c in cases)
            {
                ActorController actor = EnemyFixture.Actor(3f, c[0]);
                actor.transform.position = new Vector3(0f, 0f, 0f);
                actor.Activate();
                for (int frame = 0; frame < 10; frame++)
                    Native.StepTime(0.1);
                Vector3 at = actor.transform.position;
                Assert.AreEqual(1f, at.y, "speed " + c[0] + ": lifted to height 1");
                Assert.IsTrue(Mathf.Abs(at.x - c[1]) <= c[1] * 0.01f + 1e-9f && Mathf.Abs(at.z) < 1e-9f,
                              "speed " + c[0] + ": at " + at.x.ToString("R") + ", " + at.z.ToString("R"));
                Native.DestroyImmediate(actor.gameObject);
            }
            Native.StepTime(-1);
        }

        // Frames in which the player lost a blow's worth (10) of health and armour.
        static int Blows(GameController player, int frames, double seconds)
        {
            int blows = 0;
            for (int i = 0; i < frames; i++)
            {
                float before = player.health + player.armor;
                Native.StepTime(seconds);
                if (before - (player.health + player.armor) > 5f)
                    blows++;
            }
            return blows;
        }

        [Test]
        public void AQueuedHitLandsAfterItsDelayScoresAndCountsTheHit()
        {
            GameController player = PlayerFixture.StartedPlayer(0);
            WaveSpawner spawner = EnemyFixture.Spawner(EnemyFixture.EnemyPrefab("Enemy"));
            ActorController actor = EnemyFixture.Actor(3f, 0f);
            ProjectileBase shot = Native.AddScriptToNewGameObject<ProjectileBase>();
            shot.kind = 4;
            int cash = player.cash;
            actor.QueueHit(1f, shot.gameObject, GameTexts.DamagePlain, 20f, true);
            actor.QueueHit(1f, shot.gameObject, GameTexts.DamagePlain, 10f, false);
            Assert.AreEqual(4, ((QueuedHit)actor.pendingHits[0]).projectileKind, "the code comes from the projectile");
            Native.StepTime(0.15);
            Assert.AreEqual(3f, actor.health, "0.2 s not yet passed");
            Native.StepTime(0.1);
            Assert.AreEqual(2f, actor.health);
            Assert.AreEqual(cash + 1, player.cash, "a scored hit pays the actor's score value");
            Assert.AreEqual(1, spawner.GetComponent<LevelState>().hitsLanded);
            Native.StepTime(0.11);
            Assert.AreEqual(1f, actor.health);
            Assert.AreEqual(cash + 1, player.cash, "an unscored hit pays nothing");
            Assert.IsTrue(actor.noScore);
            Assert.AreEqual(1, spawner.GetComponent<LevelState>().hitsLanded);
            Native.StepTime(-1);
        }

        [Test]
        public void AtMostThreeDecalsLiveAndTheOldestFades()
        {
            GameController player = PlayerFixture.StartedPlayer(0);
            ActorController actor = EnemyFixture.Actor(1000f, 0f);
            actor.target = player.gameObject;
            actor.transform.position = new Vector3(0f, 1f, -10f);
            actor.hitEffectPrefab = new GameObject("Hit effect");
            GameObject decalPrefab = new GameObject("Decal");
            Native.AddScriptTo<FadeOutDestroy>(decalPrefab.transform);
            actor.bloodDecalPrefab = decalPrefab;
            var made = new List<GameObject>();
            for (int i = 0; i < 5; i++)
            {
                actor.TakeDamage(1f, null, GameTexts.DamagePlain, -1);
                made.Add((GameObject)actor.bloodDecals[actor.bloodDecals.Count - 1]);
                if (i == 1)
                    Native.DestroyImmediate(made[0]);
            }
            Assert.AreEqual(3, actor.bloodDecals.Count);
            Assert.IsTrue((GameObject)actor.bloodDecals[0] == made[2], "a destroyed decal does not hold a live one back");
            Assert.IsTrue(made[1].GetComponent<FadeOutDestroy>().fading, "the fourth live one fades");
            Assert.IsFalse(made[2].GetComponent<FadeOutDestroy>().fading);
            Vector3 p = made[4].transform.position;
            Assert.AreEqual(0.3f, p.y);
            Assert.IsTrue(Mathf.Abs(p.x) <= 2f && p.z >= -9.5f && p.z <= -5.5f, "beside the point 2.5 units towards the target: " + p);
        }

        [Test]
        public void ACodeZeroKillRagdollsExactlyWhenTheDrawIsAtMostTwentyFive()
        {
            GameObject ragdollPrefab = new GameObject("Ragdoll");
            ragdollPrefab.active = false;
            int ragdolls = 0;
            var seen = new HashSet<int>();
            for (int seed = 0; seed < 100; seed++)
            {
                Random.seed = seed;
                int draw = Random.Range(0, 100);
                seen.Add(draw);
                ActorController actor = EnemyFixture.Actor(1f, 0f);
                actor.ragdollPrefab = ragdollPrefab;
                Random.seed = seed;
                actor.TakeDamage(5f, null, GameTexts.DamagePlain, 0);
                bool made = actor.ragdoll;
                Assert.AreEqual(draw <= 25, made, "seed " + seed + " draws " + draw);
                if (made)
                {
                    ragdolls++;
                    Assert.AreEqual(1f, actor.remainsDelay);
                    Native.DestroyImmediate(actor.ragdoll);
                }
                Native.DestroyImmediate(actor.gameObject);
            }
            Assert.IsTrue(ragdolls > 10 && ragdolls < 45, ragdolls + " ragdolls in 100 draws");
            Assert.IsTrue(seen.Contains(25) || seen.Contains(26), "the seeds reach the boundary");
        }

        [Test]
        public void AFirstDeathPaysOnceTellsTheSpawnerAndEndsInRemainsAndDestruction()
        {
            GameController player = PlayerFixture.StartedPlayer(0);
            WaveSpawner spawner = EnemyFixture.Spawner(EnemyFixture.EnemyPrefab("Enemy"));
            ActorController actor = EnemyFixture.Actor(2f, 0f);
            spawner.TrackEnemy(actor.gameObject);
            spawner.CountSpawned(actor.gameObject);
            actor.burnEffect = new GameObject("Burning");
            actor.burnInterval = 0f;
            int cash = player.cash;
            actor.TakeDamage(3f, null, GameTexts.DamagePlain, 4);
            Assert.AreEqual(0f, actor.health);
            Assert.AreEqual(cash + player.cashPerKill, player.cash, "the kill is paid");
            Assert.AreEqual(0, spawner.TrackedCount, "no longer tracked");
            Assert.IsFalse(actor.spawnRemains, "a burning actor dies the burn death, without remains");
            Native.StepTime(0.1);
            Assert.AreEqual(cash + player.cashPerKill, player.cash, "a burn tick after the death pays nothing more");
            Assert.AreEqual(1, spawner.registeredTotal, "the dead frame counts the death once");
            Assert.IsTrue(actor.dead);
            Assert.AreEqual(GameTexts.ActorImpaledDeathAnimation, actor.currentAnimation, "the burn death's animation");
            PlayerFixture.Frames(3, 0.1);
            Assert.AreEqual(1, spawner.registeredTotal);
            Native.DestroyImmediate(actor.burnEffect);

            ActorController plain = EnemyFixture.Actor(2f, 0f);
            spawner.CountSpawned(plain.gameObject);
            GameObject remainsPrefab = new GameObject("Remains");
            remainsPrefab.active = false;
            plain.remainsPrefab = remainsPrefab;
            plain.TakeDamage(3f, null, GameTexts.DamagePlain, 4);
            PlayerFixture.Frames(15, 0.1);
            Assert.IsTrue(plain.remains, "remains after 1.45 s");
            Assert.AreEqual(Vector3.zero, plain.remains.transform.localScale);
            PlayerFixture.Frames(30, 0.1);
            float grown = plain.remains.transform.localScale.x;
            Assert.IsTrue(grown > 0.85f && grown < 1.05f, "grown to about 0.9 about 0.9 s after the delay: " + grown);
            Assert.IsTrue(plain.fading);
            GameObject enemy = plain.gameObject;
            PlayerFixture.Frames(60, 0.1);
            Assert.IsFalse(enemy, "destroyed when the fade countdown ends");
            Assert.AreEqual(2, spawner.registeredTotal);
            Native.StepTime(-1);
        }

        [Test]
        public void ASpecialCodeGibsAtOnceAndTheFirstDeathFollowsWithoutASecondGib()
        {
            GameController player = PlayerFixture.StartedPlayer(0);
            EnemyFixture.Spawner(EnemyFixture.EnemyPrefab("Enemy"));
            ActorController actor = EnemyFixture.Actor(10f, 0f);
            GameObject gibPrefab = new GameObject("Gibs");
            gibPrefab.active = false;
            actor.gibPrefabs = new[] { gibPrefab };
            Trap trap = Native.AddScriptToNewGameObject<Trap>();
            trap.kind = 1000;
            int cash = player.cash;
            actor.TakeDamage(1f, trap.gameObject, GameTexts.DamagePlainQuiet, -1);
            GameObject gibs = actor.gibs;
            Assert.IsTrue(gibs, "gibbed with health left");
            Assert.IsFalse(actor.model.renderer.enabled);
            Assert.IsTrue(actor.fading && !actor.spawnRemains);
            Native.StepTime(0.1);
            Assert.AreEqual(0f, actor.health, "the death delay of 0 kills on the next frame");
            Assert.IsTrue(actor.gibs == gibs, "no second gib");
            Assert.AreEqual(cash, player.cash, "a trap's kill is not scored");
            Native.StepTime(-1);
        }
    }
}
