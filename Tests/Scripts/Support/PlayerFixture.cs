// Small scenes for the player-side tests: a player controller that has started, weapon prefabs and
// HUD bars that record their sizes. (The host's physics, sound and graphics calls are the engine
// tests' own PhysicsNative, AudioNative and GraphicsNative, compiled in beside these.)
using System.Collections.Generic;
using TalmarEngine;

namespace TalmarTests
{
    // A HUD bar that keeps every size the controller gives it, and does nothing else.
    public class RecordingBar : SpriteRoot
    {
        public List<Vector2> sizes = new List<Vector2>();

        public override void Resize(float width, float height) { sizes.Add(new Vector2(width, height)); }
        public override void PlayClipByIndex(int index) { }
        public override int FindClipIndex(string name) { return -1; }
        public override Vector2 SourcePixelSize(AssetIdToPath idToPath, LoadAssetAtPath loadAsset) { return Vector2.zero; }
        public override void Awake() { }
        public override void Start() { }
        public override void OnEnable() { }
        public override void OnDisable() { }

        public Vector2 Last { get { return sizes[sizes.Count - 1]; } }
    }

    public static class PlayerFixture
    {
        // A tagged object; the caller destroys what it makes when the test ends (each test runs alone).
        public static GameObject Tagged(string name, string tag)
        {
            GameObject made = new GameObject(name);
            made.tag = tag;
            return made;
        }

        // A player controller with the given weapon kinds (a gun prefab and an icon slot each), after
        // its first frame: Start has run and equipped startWeapon when there are weapons.
        public static GameController StartedPlayer(int weaponKinds)
        {
            GameController player = Native.AddScriptToNewGameObject<GameController>();
            player.gameObject.tag = GameTags.PlayerTag;
            player.weaponPrefabs = new GameObject[weaponKinds];
            player.weaponIcons = new Texture[weaponKinds];
            for (int kind = 0; kind < weaponKinds; kind++)
            {
                PlayerGun gun = Native.AddScriptToNewGameObject<PlayerGun>();
                gun.gameObject.name = "Gun" + kind;
                player.weaponPrefabs[kind] = gun.gameObject;
            }
            GameObject mount = new GameObject("Mount");
            mount.transform.parent = player.transform;
            mount.transform.localPosition = new Vector3(0.2f, 0f, 0.5f);
            player.weaponMount = mount;
            Native.RunFrame();
            return player;
        }

        public static int KindIn(GameObject weapon)
        {
            return weapon.GetComponent<PlayerGun>().weaponType;
        }

        // Runs frames of the given length (each step of game time runs its frame).
        public static void Frames(int count, double seconds)
        {
            for (int i = 0; i < count; i++)
            {
                Native.StepTime(seconds);
            }
        }
    }
}
