// Pointer messages: what is found under the mouse through the cameras, and which of the seven
// cursor messages reach which game object, against a fake camera list, GUI and physics.
using System;
using System.Collections.Generic;
using TalmarEngine;

namespace TalmarTests
{
    // Logs every cursor message as "<object name>.<message> ".
    public class CursorLog : MonoBehaviour
    {
        public static string log = "";
        public static bool destroySelfOnEnter;

        void Note(string message) { log += gameObject.name + "." + message + " "; }
        void OnCursorPress() { Note("Press"); }
        void OnCursorDrag() { Note("Drag"); }
        void OnCursorReleaseAsClick() { Note("Click"); }
        void OnCursorRelease() { Note("Release"); }
        void OnCursorOver() { Note("Over"); }
        void OnCursorExit() { Note("Exit"); }
        void OnCursorEnter()
        {
            Note("Enter");
            if (destroySelfOnEnter)
                DestroyImmediate(gameObject);
        }
    }

    // A collider as the fake physics sees it: a screen area, a layer and a depth along the ray.
    internal sealed class FakeCollider
    {
        public Rect screenArea;
        public int layer;
        public float depth = 1f;
        public Component collider;
        public Component rigidbody;
    }

    internal sealed class FakeGUIElement
    {
        public Rect screenArea;
        public Component element;
    }

    internal sealed class FakeMouseCamera : MouseEventCamera
    {
        public Camera component;
        public Rect rect = new Rect(0f, 0f, 100f, 100f);
        public float farClip = 100f;
        public int mask = ~0;
        public int clear = 3;
        public bool hasGUILayer;
        public readonly List<FakeGUIElement> elements = new List<FakeGUIElement>();
        // Colliders this camera sees; its rays carry the camera's index in origin.z.
        public int index;

        internal override Camera camera { get { return component; } }
        internal override Rect pixelRect { get { return rect; } }
        internal override float farClipPlane { get { return farClip; } }
        internal override int cullingMask { get { return mask; } }
        internal override int clearFlags { get { return clear; } }

        internal override Component HitTestGUILayer(Vector3 screenPosition)
        {
            if (!hasGUILayer)
                return null;
            foreach (FakeGUIElement e in elements)
                if (e.screenArea.Contains(screenPosition))
                    return e.element;
            return null;
        }

        internal override Ray ScreenPointToRay(Vector3 screenPosition)
        {
            return new Ray(new Vector3(screenPosition.x, screenPosition.y, index), new Vector3(0f, 0f, 1f));
        }
    }

    internal sealed class FakeMouseScene : MouseEventSource
    {
        public Vector3 mouse;
        public bool down;
        public bool held;
        public bool guiUsedMouse;
        public readonly List<FakeMouseCamera> cameras = new List<FakeMouseCamera>();
        // Per camera index, the colliders its rays can hit.
        public readonly Dictionary<int, List<FakeCollider>> colliders = new Dictionary<int, List<FakeCollider>>();
        // "distance/mask" of every ray cast asked for.
        public readonly List<string> raycasts = new List<string>();

        internal override Vector3 mousePosition { get { return mouse; } }
        internal override bool GetMouseButtonDown(int button) { return button == 0 && down; }
        internal override bool GetMouseButton(int button) { return button == 0 && held; }
        internal override MouseEventCamera[] GetAllCameras() { return cameras.ToArray(); }
        internal override bool IsMouseUsedByGUI() { return guiUsedMouse; }

        internal override bool Raycast(Ray ray, float distance, int layerMask, out MouseRaycastHit hit)
        {
            raycasts.Add(distance + "/" + layerMask);
            hit = new MouseRaycastHit();
            List<FakeCollider> list;
            if (!colliders.TryGetValue((int)ray.origin.z, out list))
                return false;
            foreach (FakeCollider c in list)
            {
                if ((layerMask & (1 << c.layer)) == 0 || c.depth > distance)
                    continue;
                if (!c.screenArea.Contains(new Vector2(ray.origin.x, ray.origin.y)))
                    continue;
                hit.collider = c.collider;
                hit.rigidbody = c.rigidbody;
                return true;
            }
            return false;
        }

        public FakeMouseCamera AddCamera()
        {
            FakeMouseCamera camera = new FakeMouseCamera();
            camera.index = cameras.Count;
            camera.component = (Camera)new GameObject("Camera" + camera.index).AddComponent("Camera");
            cameras.Add(camera);
            colliders[camera.index] = new List<FakeCollider>();
            return camera;
        }

        public FakeCollider AddCollider(FakeMouseCamera camera, Component collider, float x0, float x1)
        {
            FakeCollider c = new FakeCollider();
            c.collider = collider;
            c.screenArea = new Rect(x0, 0f, x1 - x0, 100f);
            colliders[camera.index].Add(c);
            return c;
        }

        public void AddElement(FakeMouseCamera camera, Component element, float x0, float x1)
        {
            FakeGUIElement e = new FakeGUIElement();
            e.element = element;
            e.screenArea = new Rect(x0, 0f, x1 - x0, 100f);
            camera.hasGUILayer = true;
            camera.elements.Add(e);
        }

        // One pass with the mouse at x (y 50). "hover" up, "press" down this frame, "hold",
        // "release" up after a press. Answers the messages of the pass.
        public string Pass(float x, string button)
        {
            mouse = new Vector3(x, 50f, 0f);
            down = button == "press";
            held = button == "press" || button == "hold";
            CursorLog.log = "";
            MouseEventDispatcher.DispatchMouseEvents();
            return CursorLog.log.TrimEnd();
        }
    }

    public class MouseEventDispatcherTests
    {
        private static FakeMouseScene NewScene()
        {
            for (int i = 0; i < 2; i++)
            {
                MouseEventDispatcher.s_PreviousHits[i] = new CursorHit();
                MouseEventDispatcher.s_PressedHits[i] = new CursorHit();
            }
            CursorLog.log = "";
            CursorLog.destroySelfOnEnter = false;
            FakeMouseScene scene = new FakeMouseScene();
            MouseEventSource.current = scene;
            return scene;
        }

        private static GameObject Target(string name)
        {
            return new GameObject(name, typeof(CursorLog));
        }

        // Runs the passes (x, button) and checks each pass's messages.
        private static void Expect(FakeMouseScene scene, string what, object[][] passes)
        {
            try
            {
                for (int i = 0; i < passes.Length; i++)
                {
                    string got = scene.Pass((float)(int)passes[i][0], (string)passes[i][1]);
                    Assert.AreEqual(passes[i][2], got, what + ", pass " + i + " (" + passes[i][1] + " at " + passes[i][0] + ")");
                }
            }
            finally
            {
                MouseEventSource.current = null;
            }
        }

        [Test]
        public void PressAndReleaseOverOneColliderIsAClick()
        {
            FakeMouseScene scene = NewScene();
            FakeMouseCamera camera = scene.AddCamera();
            scene.AddCollider(camera, Target("A").transform, 0f, 50f);
            Expect(scene, "click on A", new object[][] {
                new object[] { 10, "hover", "A.Enter A.Over" },
                new object[] { 10, "press", "A.Press A.Over" },
                new object[] { 12, "release", "A.Click A.Release A.Over" },
                new object[] { 70, "hover", "A.Exit" },
                new object[] { 70, "hover", "" },
            });
            Assert.IsFalse(MouseEventDispatcher.s_PressedHits[1], "released: the pressed slot is empty");
        }

        [Test]
        public void PressOnOneObjectDragOntoAnotherAndRelease()
        {
            FakeMouseScene scene = NewScene();
            FakeMouseCamera camera = scene.AddCamera();
            scene.AddCollider(camera, Target("A").transform, 0f, 50f);
            scene.AddCollider(camera, Target("B").transform, 50f, 100f);
            Expect(scene, "drag A onto B", new object[][] {
                new object[] { 10, "press", "A.Press A.Enter A.Over" },
                new object[] { 20, "hold", "A.Drag A.Over" },
                new object[] { 60, "hold", "A.Drag A.Exit B.Enter B.Over" },
                new object[] { 60, "release", "A.Release B.Over" },
                new object[] { 60, "hold", "B.Over" }, // held without a press: nothing to drag
            });
        }

        [Test]
        public void AGUIElementAndAColliderGetMessagesThroughTheirOwnSlots()
        {
            FakeMouseScene scene = NewScene();
            FakeMouseCamera camera = scene.AddCamera();
            scene.AddElement(camera, Target("Label").transform, 0f, 30f);
            scene.AddCollider(camera, Target("Box").transform, 0f, 100f);
            Expect(scene, "element over a collider", new object[][] {
                new object[] { 10, "press", "Label.Press Label.Enter Label.Over Box.Press Box.Enter Box.Over" },
                new object[] { 40, "release", "Label.Release Label.Exit Box.Click Box.Release Box.Over" },
            });
        }

        [Test]
        public void TheSameObjectThroughAnotherCameraIsANewHit()
        {
            FakeMouseScene scene = NewScene();
            GameObject a = Target("A");
            scene.AddCollider(scene.AddCamera(), a.transform, 0f, 100f);
            FakeMouseCamera front = scene.AddCamera();
            front.rect = new Rect(50f, 0f, 50f, 100f);
            scene.AddCollider(front, a.transform, 0f, 100f);
            Expect(scene, "A through two cameras", new object[][] {
                new object[] { 10, "press", "A.Press A.Enter A.Over" },
                new object[] { 60, "release", "A.Release A.Exit A.Enter A.Over" },
            });
        }

        // What ends up in the two slots after one pass with the mouse at x 10, for camera setups
        // built by each case; also the ray casts asked for.
        [Test]
        public void CamerasDecideWhatIsUnderTheMouse()
        {
            object[][] cases = {
                new object[] { "mouse outside the pixel rect", (Action<FakeMouseScene>)(s => {
                    FakeMouseCamera c = s.AddCamera();
                    c.rect = new Rect(20f, 0f, 80f, 100f);
                    s.AddCollider(c, Target("A").transform, 0f, 100f);
                }), "-|-", "" },
                new object[] { "the rect's right edge is outside", (Action<FakeMouseScene>)(s => {
                    FakeMouseCamera c = s.AddCamera();
                    c.rect = new Rect(0f, 0f, 10f, 100f);
                    s.AddCollider(c, Target("A").transform, 0f, 100f);
                }), "-|-", "" },
                new object[] { "a collider's rigid body takes its messages", (Action<FakeMouseScene>)(s => {
                    FakeMouseCamera c = s.AddCamera();
                    s.AddCollider(c, Target("Wheel").transform, 0f, 100f).rigidbody = Target("Car").transform;
                }), "-|Car@Camera0", "100/-5" },
                new object[] { "layer 2 is left out of the mask", (Action<FakeMouseScene>)(s => {
                    FakeMouseCamera c = s.AddCamera();
                    c.mask = 0x0F;
                    s.AddCollider(c, Target("Ignored").transform, 0f, 100f).layer = 2;
                }), "-|-", "100/11" },
                new object[] { "the far clip plane is the ray's length", (Action<FakeMouseScene>)(s => {
                    FakeMouseCamera c = s.AddCamera();
                    c.farClip = 5f;
                    s.AddCollider(c, Target("Far").transform, 0f, 100f).depth = 6f;
                }), "-|-", "5/-5" },
                new object[] { "a later camera's hit wins", (Action<FakeMouseScene>)(s => {
                    s.AddCollider(s.AddCamera(), Target("Back").transform, 0f, 100f);
                    s.AddCollider(s.AddCamera(), Target("Front").transform, 0f, 100f);
                }), "-|Front@Camera1", "100/-5 100/-5" },
                new object[] { "a later camera without a hit keeps the earlier one", (Action<FakeMouseScene>)(s => {
                    s.AddCollider(s.AddCamera(), Target("Back").transform, 0f, 100f);
                    s.AddCamera().clear = 3;
                }), "-|Back@Camera0", "100/-5 100/-5" },
                new object[] { "a clearing camera without a hit hides earlier colliders", (Action<FakeMouseScene>)(s => {
                    s.AddCollider(s.AddCamera(), Target("Back").transform, 0f, 100f);
                    s.AddCamera().clear = 2;
                }), "-|-", "100/-5 100/-5" },
                new object[] { "a clearing camera keeps its own hit", (Action<FakeMouseScene>)(s => {
                    FakeMouseCamera c = s.AddCamera();
                    c.clear = 1;
                    s.AddCollider(c, Target("Seen").transform, 0f, 100f);
                }), "-|Seen@Camera0", "100/-5" },
                new object[] { "far clip 0 casts no ray but clear flags 1 still clear", (Action<FakeMouseScene>)(s => {
                    s.AddCollider(s.AddCamera(), Target("Back").transform, 0f, 100f);
                    FakeMouseCamera c = s.AddCamera();
                    c.farClip = 0f;
                    c.clear = 1;
                    s.AddCollider(c, Target("Unseen").transform, 0f, 100f);
                }), "-|-", "100/-5" },
                new object[] { "far clip 0 with clear flags 4 keeps earlier colliders", (Action<FakeMouseScene>)(s => {
                    s.AddCollider(s.AddCamera(), Target("Back").transform, 0f, 100f);
                    FakeMouseCamera c = s.AddCamera();
                    c.farClip = 0f;
                    c.clear = 4;
                }), "-|Back@Camera0", "100/-5" },
                new object[] { "a later camera never clears the GUI slot", (Action<FakeMouseScene>)(s => {
                    s.AddElement(s.AddCamera(), Target("Label").transform, 0f, 100f);
                    s.AddCamera().clear = 1;
                }), "Label@Camera0|-", "100/-5 100/-5" },
                new object[] { "the GUI slot of a later camera wins", (Action<FakeMouseScene>)(s => {
                    s.AddElement(s.AddCamera(), Target("Under").transform, 0f, 100f);
                    s.AddElement(s.AddCamera(), Target("Top").transform, 0f, 100f);
                }), "Top@Camera1|-", "100/-5 100/-5" },
            };
            try
            {
                foreach (object[] c in cases)
                {
                    FakeMouseScene scene = NewScene();
                    ((Action<FakeMouseScene>)c[1])(scene);
                    scene.Pass(10f, "hover");
                    Assert.AreEqual(c[2], Show(MouseEventDispatcher.s_PreviousHits[0]) + "|" + Show(MouseEventDispatcher.s_PreviousHits[1]), (string)c[0]);
                    Assert.AreEqual(c[3], string.Join(" ", scene.raycasts.ToArray()), (string)c[0] + ": ray casts");
                }
            }
            finally
            {
                MouseEventSource.current = null;
            }
        }

        private static string Show(CursorHit hit)
        {
            return hit ? hit.hitObject.name + "@" + hit.hitCamera.gameObject.name : "-";
        }

        [Test]
        public void WhenTheGUIUsedTheMouseNoCameraIsAskedAndThePreviousObjectsExit()
        {
            FakeMouseScene scene = NewScene();
            FakeMouseCamera camera = scene.AddCamera();
            scene.AddElement(camera, Target("Label").transform, 0f, 100f);
            scene.AddCollider(camera, Target("Box").transform, 0f, 100f);
            scene.Pass(10f, "hover");
            scene.guiUsedMouse = true;
            scene.raycasts.Clear();
            Expect(scene, "GUI used the mouse", new object[][] {
                new object[] { 10, "hover", "Label.Exit Box.Exit" },
            });
            Assert.AreEqual(0, scene.raycasts.Count, "no ray cast");
        }

        [Test]
        public void PressingOutsideEveryObjectSendsNothingAndKeepsThePressedSlots()
        {
            FakeMouseScene scene = NewScene();
            FakeMouseCamera camera = scene.AddCamera();
            GameObject a = Target("A");
            scene.AddCollider(camera, a.transform, 0f, 50f);
            // A press whose release was never seen still sits in the collider slot.
            CursorHit stale = new CursorHit();
            stale.hitObject = a;
            stale.hitCamera = camera.component;
            MouseEventDispatcher.s_PressedHits[1] = stale;
            Expect(scene, "press outside", new object[][] {
                new object[] { 80, "press", "" },
            });
            Assert.IsFalse(MouseEventDispatcher.s_PressedHits[0], "GUI slot stays empty");
            Assert.IsTrue(CursorHit.SameAs(stale, MouseEventDispatcher.s_PressedHits[1]), "collider slot as it was");
        }

        [Test]
        public void DestroyedObjectsGetNoFurtherMessages()
        {
            // Destroyed while pressed and under the mouse: no drag, release or exit afterwards.
            FakeMouseScene scene = NewScene();
            FakeMouseCamera camera = scene.AddCamera();
            GameObject a = Target("A");
            scene.AddCollider(camera, a.transform, 0f, 50f);
            scene.Pass(10f, "press");
            scene.colliders[camera.index].Clear();
            Native.DestroyImmediate(a);
            Expect(scene, "destroyed while held", new object[][] {
                new object[] { 10, "hold", "" },
                new object[] { 10, "release", "" },
            });
            Assert.IsFalse(MouseEventDispatcher.s_PreviousHits[1], "nothing under the mouse");

            // Destroyed by its own OnCursorEnter: the OnCursorOver of the same pass is not sent.
            scene = NewScene();
            camera = scene.AddCamera();
            scene.AddCollider(camera, Target("B").transform, 0f, 50f);
            CursorLog.destroySelfOnEnter = true;
            Native.StartLogCapture();
            Expect(scene, "destroyed by its enter message", new object[][] {
                new object[] { 10, "hover", "B.Enter" },
            });
            Assert.AreEqual("", Native.TakeLog(), "no error logged");
        }

        [Test]
        public void WithoutAnInstalledSourceThereAreNoCamerasAndNoMessages()
        {
            NewScene();
            MouseEventSource.current = null;
            Assert.AreEqual(0, MouseEventSource.current.GetAllCameras().Length, "no cameras");
            Assert.IsFalse(MouseEventSource.current.IsMouseUsedByGUI(), "mouse not used");
            MouseEventDispatcher.DispatchMouseEvents();
            Assert.AreEqual("", CursorLog.log);
        }
    }
}
