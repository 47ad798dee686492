// Small scenes for the barricade, trap and weapon tests: sound objects that really play, an
// achievement store, and enemies standing in a trap.
using TalmarEngine;

namespace TalmarTests
{
    public static class DefenceFixture
    {
        // A fresh audio system (recording) for the sounds of one test.
        public static void StartAudio()
        {
            AudioNative.StartAudio(true, 24000);
        }

        // An object with an audio source holding a short looping clip.
        public static GameObject Sound(string name)
        {
            GameObject made = new GameObject(name);
            AudioSource source = made.AddComponent<AudioSource>();
            source.clip = AudioNative.MakeClip(20, 0);
            source.loop = true;
            return made;
        }

        public static bool Playing(GameObject soundObject)
        {
            return soundObject && soundObject.audio && soundObject.audio.isPlaying;
        }

        // The tagged achievement store; its records are cleared first.
        public static AchievementRecorder Achievements(params int[] cleared)
        {
            foreach (int id in cleared)
                PlayerPrefs.DeleteKey(AchievementRecorder.KeyOf(id));
            GameObject store = PlayerFixture.Tagged("Achievements", GameTags.AchievementStoreTag);
            return Native.AddScriptTo<AchievementRecorder>(store.transform);
        }

        public static bool Recorded(int id)
        {
            return PlayerPrefs.HasKey(AchievementRecorder.KeyOf(id));
        }

        // Started enemies with the given health at the origin, each with a box collider.
        public static ActorController[] Enemies(int count, float health)
        {
            var made = new ActorController[count];
            for (int i = 0; i < count; i++)
            {
                made[i] = EnemyFixture.Actor(health, 0f);
                made[i].gameObject.AddComponent<BoxCollider>();
            }
            return made;
        }
    }
}
