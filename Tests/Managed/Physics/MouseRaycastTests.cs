// The pointer messages' ray cast through the real physics queries: a fake camera sends its rays
// into the kit scene, and a press over a collider reaches the collider's object, or its rigid
// body's object when it has one.
using TalmarEngine;
using Object = TalmarEngine.Object;

namespace TalmarTests
{
    // A mouse and one camera; the ray cast is the base source's, through Physics.Raycast.
    internal sealed class PhysicsMouseScene : MouseEventSource
    {
        public Vector3 mouse;
        public bool down;
        public readonly FakeMouseCamera camera = new FakeMouseCamera();

        internal override Vector3 mousePosition { get { return mouse; } }
        internal override bool GetMouseButtonDown(int button) { return button == 0 && down; }
        internal override bool GetMouseButton(int button) { return button == 0 && down; }
        internal override MouseEventCamera[] GetAllCameras() { return new MouseEventCamera[] { camera }; }
    }

    public class MouseRaycastTests
    {
        [Test]
        public void APressOverAColliderReachesItOrItsBody()
        {
            PhysicsNative.StartPhysics();
            Physics.gravity = Vector3.zero;
            for (int i = 0; i < 2; i++)
            {
                MouseEventDispatcher.s_PreviousHits[i] = new CursorHit();
                MouseEventDispatcher.s_PressedHits[i] = new CursorHit();
            }
            PhysicsMouseScene scene = new PhysicsMouseScene();
            scene.camera.component = (Camera)new GameObject("Eye").AddComponent("Camera");
            // The camera's rays start at (x, 50, 0) and run along +Z.
            GameObject plain = new GameObject("Plain", typeof(CursorLog));
            plain.transform.position = new Vector3(20, 50, 10);
            plain.AddComponent<BoxCollider>();
            GameObject body = new GameObject("Body", typeof(CursorLog));
            body.transform.position = new Vector3(70, 50, 10);
            body.AddComponent<Rigidbody>();
            GameObject part = new GameObject("Part", typeof(CursorLog));
            part.transform.parent = body.transform;
            part.transform.localPosition = Vector3.zero;
            part.AddComponent<BoxCollider>();
            MouseEventSource.current = scene;
            try
            {
                string[] expected = { "Plain.Press", "Body.Press", "" };
                float[] xs = { 20, 70, 45 };
                for (int i = 0; i < xs.Length; i++)
                {
                    scene.mouse = new Vector3(xs[i], 50, 0);
                    scene.down = false;
                    MouseEventDispatcher.DispatchMouseEvents(); // hover first
                    CursorLog.log = "";
                    scene.down = true;
                    MouseEventDispatcher.DispatchMouseEvents();
                    string log = CursorLog.log.TrimEnd();
                    Assert.IsTrue(expected[i] == "" ? log == "" : log.Contains(expected[i]), "at " + xs[i] + ": " + log);
                    Assert.IsFalse(log.Contains("Part."), "the child collider itself hears nothing");
                    scene.down = false;
                    MouseEventDispatcher.DispatchMouseEvents();
                }
            }
            finally
            {
                MouseEventSource.current = null;
                Object.DestroyImmediate(plain);
                Object.DestroyImmediate(body);
                Object.DestroyImmediate(scene.camera.component.gameObject);
            }
        }
    }
}
