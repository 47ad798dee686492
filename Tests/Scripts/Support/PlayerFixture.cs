// Small scenes for the player-side tests: a player controller that has started, weapon prefabs,
// HUD bars that record their sizes, and the host's physics.
using System.Collections.Generic;
using System.Runtime.CompilerServices;
using TalmarEngine;

namespace TalmarTests
{
    // The host's physics calls and its drawing-free renderer (the engine's own tests use them too).
    public static class PhysicsNative
    {
        // A physics manager over the real physics library, with gravity (0, -9.81, 0).
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void StartPhysics();

        // One fixed physics step of 0.02 s.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void FixedStep();

        // A new renderer on the game object that draws nothing; its wrapper is a Renderer.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern Component AddTestRenderer(GameObject go);
    }

    // The host's graphics set-up: a headless device and the rendering managers (false without one).
    public static class GraphicsNative
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool SetUp();
    }

    // The host's sound system and clips made on the engine side.
    public static class AudioNative
    {
        // A fresh audio manager over the recording sound system (answering outputRate).
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void StartAudio(bool recording, int outputRate);

        // A clip of the sound type (20: a WAV file) and load type.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern AudioClip MakeClip(int type, int stream);
    }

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

        // Runs frames of the given length.
        public static void Frames(int count, double seconds)
        {
            for (int i = 0; i < count; i++)
            {
                Native.StepTime(seconds);
                Native.RunFrame();
            }
        }
    }
}
