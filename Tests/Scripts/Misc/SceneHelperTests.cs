// The sound, spawn and trigger helpers: the random sound player and the single-instance spawner.
using TalmarEngine;

namespace TalmarTests
{
    public class SceneHelperTests
    {
        [Test]
        public void TwoClipsNeverPlayTheSameOneTwiceInARowAndOneClipAlwaysPlays()
        {
            AudioNative.StartAudio(true, 24000);
            RandomSoundPlayer player = Native.AddScriptToNewGameObject<RandomSoundPlayer>();
            player.gameObject.AddComponent<AudioSource>();
            AudioClip a = AudioNative.MakeClip(20, 0), b = AudioNative.MakeClip(20, 0);
            player.clips = new[] { a, b };
            Random.seed = 7;
            AudioClip before = null;
            int countA = 0;
            for (int i = 0; i < 40; i++)
            {
                player.PlayRandom();
                Assert.IsTrue(player.lastClip != before, "play " + i + " repeats the clip before");
                before = player.lastClip;
                if (before == a)
                    countA++;
            }
            Assert.AreEqual(20, countA, "the two alternate");

            player.clips = new[] { a, a };
            player.PlayRandom();
            Assert.IsTrue(player.lastClip == a, "a list of the last clip only plays it again");
            player.clips = new[] { b };
            player.PlayRandom();
            player.PlayRandom();
            Assert.IsTrue(player.lastClip == b);
        }

        [Test]
        public void SpawnWithoutAllowMultipleMakesOneInstanceUntilItIsGone()
        {
            GameObject prefab = new GameObject("Flash");
            Reparenter spawner = Native.AddScriptToNewGameObject<Reparenter>();
            spawner.transform.position = new Vector3(2f, 0f, 0f);
            spawner.prefab = prefab;
            spawner.Spawn();
            GameObject first = spawner.spawned;
            spawner.Spawn();
            Assert.IsTrue(spawner.spawned == first, "the second call makes nothing");
            Assert.AreEqual(1, spawner.transform.childCount);
            Assert.AreEqual(new Vector3(2f, 0f, 0f), first.transform.position);
            Native.DestroyImmediate(first);
            spawner.Spawn();
            Assert.IsTrue(spawner.spawned && spawner.spawned != first, "once it is gone a new one comes");
            spawner.allowMultiple = true;
            spawner.Spawn();
            Assert.AreEqual(2, spawner.transform.childCount, "with allowMultiple every call spawns");
        }

        [Test]
        public void TheSpawnedPlayerIsWiredBeforeAnyBehaviourStarts()
        {
            GameObject rig = PlayerFixture.Tagged("Rig", GameTags.CameraRigTag);
            GameObject manager = PlayerFixture.Tagged("Manager", GameTags.ManagerTag);
            LevelState level = Native.AddScriptTo<LevelState>(manager.transform);
            GameObject left = PlayerFixture.Tagged("Left", GameTags.LeftStickTag);
            VirtualStickLeft stick = Native.AddScriptTo<VirtualStickLeft>(left.transform);
            GameController prefab = Native.AddScriptToNewGameObject<GameController>();
            prefab.gameObject.name = "Hero";

            // The spawner wakes when its object is switched on, with its prefab set while it was off.
            GameObject at = new GameObject("Spawn");
            at.transform.position = new Vector3(3f, 1f, -4f);
            Native.SetGameObjectActive(at.transform, false);
            PlayerSpawner spawner = Native.AddScriptTo<PlayerSpawner>(at.transform);
            spawner.playerPrefab = prefab.gameObject;
            Assert.IsNull(level.playerObject);
            Native.SetGameObjectActive(spawner, true);

            GameObject player = level.playerObject;
            Assert.IsTrue(player && player != prefab.gameObject, "the hub knows the clone as the level wakes");
            Assert.AreEqual(new Vector3(3f, 1f, -4f), player.transform.position);
            Assert.IsTrue(player.GetComponent<GameController>().orbiterObject == rig, "the clone follows the rig");
            Assert.IsTrue(stick.playerObject == player, "the move stick drives the clone");
        }
    }
}
