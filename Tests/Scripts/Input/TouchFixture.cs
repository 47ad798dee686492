// A small touch scene: a 480 x 320 screen, an orthographic camera that maps screen pixel (x, y)
// (origin bottom left) onto world (x - 240, y - 160, 0), the touch raycaster casting through it,
// and boxes that record the touch messages they get.
using System.Collections.Generic;
using TalmarEngine;
using Object = TalmarEngine.Object;

namespace TalmarTests
{
    // Records every touch message as "<message> <finger>" (release messages add "moved" or "still").
    public class TouchProbe : MonoBehaviour
    {
        public List<string> messages = new List<string>();

        void OnTouchBegan(Touch touch) { messages.Add("began " + touch.fingerId); }
        void OnTouchMoved(Touch touch) { messages.Add("moved " + touch.fingerId); }
        void OnTouchEnded(TouchInfo info) { messages.Add("ended " + info.touch.fingerId + (info.moved ? " moved" : " still")); }
        void OnTouchEndedOutside(TouchInfo info) { messages.Add("outside " + info.touch.fingerId + (info.moved ? " moved" : " still")); }

        public string Joined { get { return string.Join(", ", messages.ToArray()); } }
    }

    public class TouchFixture
    {
        public const int Width = 480;
        public const int Height = 320;
        public readonly List<GameObject> made = new List<GameObject>();
        public readonly Camera view;
        public readonly TouchRaycaster raycaster;

        public TouchFixture()
        {
            PhysicsNative.StartPhysics();
            Native.SetScreenSize(Width, Height);
            // Cameras take their pixel size from the render manager's window.
            GraphicsNative.SetUp();
            Rect window = new Rect(0f, 0f, Width, Height);
            GUIElementNative.SetWindowRect(ref window);
            GameObject eye = Keep(new GameObject("Touch Camera"));
            eye.transform.position = new Vector3(0f, 0f, -50f);
            view = (Camera)eye.AddComponent("Camera");
            view.orthographic = true;
            view.orthographicSize = Height / 2f;
            raycaster = Native.AddScriptToNewGameObject<TouchRaycaster>();
            Keep(raycaster.gameObject);
            raycaster.raycastCamera = view;
        }

        public GameObject Keep(GameObject go)
        {
            made.Add(go);
            return go;
        }

        // World point under screen pixel (x, y), origin bottom left.
        public static Vector3 World(float x, float y)
        {
            return new Vector3(x - Width / 2f, y - Height / 2f, 0f);
        }

        // A box of the given side centred under view point (x, y) (origin top left, as touches are
        // given), optionally tagged.
        public GameObject Box(string name, float x, float y, float side, string tag)
        {
            GameObject box = Keep(new GameObject(name));
            if (tag != null)
                box.tag = tag;
            box.transform.position = World(x, Height - y);
            box.transform.localScale = new Vector3(side, side, 10f);
            box.AddComponent<BoxCollider>();
            return box;
        }

        public TouchProbe ProbeBox(string name, float x, float y, float side, string tag)
        {
            return Native.AddScriptTo<TouchProbe>(Box(name, x, y, side, tag).transform);
        }

        // One finger event (view points, origin top left), then one frame.
        public static void Touch(int phase, int finger, float x, float y)
        {
            Native.Touch(phase, finger, x, y);
            Native.RunFrame();
        }

        public const int Began = 0, Moved = 1, Ended = 3, Cancelled = 4;

        public void Dispose()
        {
            Native.ResetTouches();
            Native.RunFrame();
            foreach (GameObject go in made)
                if (go)
                    Object.DestroyImmediate(go);
        }
    }
}
