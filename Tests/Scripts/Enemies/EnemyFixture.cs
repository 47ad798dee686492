// Small scenes for the enemy, wave and weapon tests: a manager object with a wave spawner, an actor
// with a tinted model and walk clips, a player to chase, and a preferences store that owns keys.
using TalmarEngine;

namespace TalmarTests
{
    public static class EnemyFixture
    {
        // A started actor with a model (renderer with its own material) and an animation holding the
        // two walk states and the death clip; health and speed as given.
        public static ActorController Actor(float health, float speed)
        {
            GraphicsNative.SetUp();
            ActorController actor = Native.AddScriptToNewGameObject<ActorController>();
            actor.gameObject.name = "Actor";
            actor.gameObject.tag = GameTags.EnemyTag;
            GameObject model = new GameObject("Model");
            model.transform.parent = actor.transform;
            Renderer body = (Renderer)model.AddComponent("MeshRenderer");
            body.sharedMaterial = new Material(GraphicsNative.ShaderSource);
            actor.model = model;
            Animation anim = model.AddComponent<Animation>();
            foreach (string clip in new[] { GameTexts.WalkStateA, GameTexts.WalkStateB, GameTexts.ActorDeathAnimation })
                anim.AddClip(StillClip(), clip);
            actor.animatedObject = model;
            actor.health = health;
            actor.speed = speed;
            Native.RunFrame();
            return actor;
        }

        static AnimationClip StillClip()
        {
            AnimationClip clip = new AnimationClip();
            clip.SetCurve("", typeof(Transform), "localPosition.y", AnimationCurve.LineBetween(0, 0, 1, 0));
            return clip;
        }

        // The colour the model shows (read without making the renderer a copy of its material).
        public static Color Tint(ActorController actor)
        {
            return actor.model.renderer.sharedMaterial.color;
        }

        // The manager-tagged object with a level state and a wave spawner holding the given prefabs;
        // its Start has not run.
        public static WaveSpawner Spawner(params GameObject[] prefabs)
        {
            GameObject manager = new GameObject("Manager");
            manager.active = false;
            manager.tag = GameTags.ManagerTag;
            Native.AddScriptTo<LevelState>(manager.transform);
            WaveSpawner spawner = Native.AddScriptTo<WaveSpawner>(manager.transform);
            spawner.enemyPrefabs = prefabs;
            manager.active = true;
            return spawner;
        }

        // An enemy prefab: an inactive tagged object with an actor, named as given.
        public static GameObject EnemyPrefab(string name)
        {
            GameObject prefab = new GameObject(name);
            prefab.tag = GameTags.EnemyTag;
            prefab.active = false;
            Native.AddScriptTo<ActorController>(prefab.transform);
            return prefab;
        }

        // A preferences store (tagged) that owns the given item key.
        public static GamePrefs StoreOwning(string key)
        {
            UnlockableItem item = Native.AddScriptToNewGameObject<UnlockableItem>();
            item.prefsKey = key;
            GameObject holder = new GameObject("Store");
            holder.active = false;
            holder.tag = GameTags.GamePrefsTag;
            GamePrefs store = Native.AddScriptTo<GamePrefs>(holder.transform);
            store.itemObjects = new[] { item.gameObject };
            store.unlockObjects = new GameObject[0];
            store.modelGraceEnabled = false;
            // Only its ownership answers are needed: its start-up checks of saved progress stay off.
            Native.SetEnabled(store, false);
            holder.active = true;
            item.unlocked = true;
            return store;
        }
    }
}
