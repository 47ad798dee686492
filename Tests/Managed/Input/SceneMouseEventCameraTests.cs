// The pointer messages through the render manager's real cameras: the base source lists the enabled
// cameras, and with a fake ray cast the object is found through the camera whose ray reaches it,
// which the hit records.
using TalmarEngine;
using Object = TalmarEngine.Object;

namespace TalmarTests
{
    // The real camera list; a ray cast that hits the target only from the left of x = 50.
    internal sealed class LeftRaySource : MouseEventSource
    {
        public Vector3 mouse;
        public bool down;
        public Collider target;

        internal override Vector3 mousePosition { get { return mouse; } }
        internal override bool GetMouseButtonDown(int button) { return button == 0 && down; }
        internal override bool GetMouseButton(int button) { return button == 0 && down; }

        internal override bool Raycast(Ray ray, float distance, int layerMask, out MouseRaycastHit hit)
        {
            hit = new MouseRaycastHit();
            if (ray.origin.x >= 50)
                return false;
            hit.collider = target;
            return true;
        }
    }

    public class SceneMouseEventCameraTests
    {
        static Camera NewCamera(string name, float x, float depth)
        {
            Camera camera = (Camera)new GameObject(name).AddComponent("Camera");
            camera.transform.position = new Vector3(x, 0, 0);
            camera.depth = depth;
            camera.clearFlags = 3;
            return camera;
        }

        [Test]
        public void TheObjectIsFoundThroughTheCameraWhoseRayReachesIt()
        {
            GraphicsNative.SetUp();
            PhysicsNative.StartPhysics();
            for (int i = 0; i < 2; i++)
            {
                MouseEventDispatcher.s_PreviousHits[i] = new CursorHit();
                MouseEventDispatcher.s_PressedHits[i] = new CursorHit();
            }
            Camera right = NewCamera("Right", 100, 1);
            Camera left = NewCamera("Left", 0, 0);
            Camera off = NewCamera("Off", 0, 2);
            off.enabled = false;
            MouseEventCamera[] listed = new MouseEventSource().GetAllCameras();
            Assert.AreEqual(2, listed.Length, "the enabled cameras");
            Assert.IsTrue(listed[0].camera == left && listed[1].camera == right, "by depth");
            Assert.IsNull(listed[0].HitTestGUILayer(new Vector3(64, 64, 0)), "no GUI layer yet");
            Assert.AreEqual(left.pixelRect, listed[0].pixelRect);

            GameObject box = new GameObject("Box", typeof(CursorLog));
            LeftRaySource source = new LeftRaySource();
            source.target = box.AddComponent<BoxCollider>();
            source.mouse = new Vector3(64, 64, 0);
            MouseEventSource.current = source;
            try
            {
                CursorLog.log = "";
                MouseEventDispatcher.DispatchMouseEvents();
                source.down = true;
                MouseEventDispatcher.DispatchMouseEvents();
                Assert.AreEqual("Box.Enter Box.Over Box.Press Box.Over", CursorLog.log.TrimEnd());
                CursorHit hit = MouseEventDispatcher.s_PressedHits[1];
                Assert.IsTrue(hit.hitObject == box, "the object");
                Assert.IsTrue(hit.hitCamera == left, "through the left camera");
            }
            finally
            {
                MouseEventSource.current = null;
                Object.DestroyImmediate(box);
            }
        }

        [Test]
        public void TheGUIElementUnderAPointIsTheCamerasGUILayerAnswer()
        {
            GraphicsNative.SetUp();
            Camera camera = NewCamera("Eye", 0, 0);
            camera.gameObject.AddComponent("GUILayer");
            // A texture element centred on the viewport's lower-left corner, one viewport wide and high.
            GameObject badge = new GameObject("Badge");
            Component element = badge.AddComponent("GUITexture");
            MouseEventCamera listed = new MouseEventSource().GetAllCameras()[0];
            Assert.IsNull(listed.HitTestGUILayer(new Vector3(10, 10, 0)), "not registered before the layer draws");
            camera.Render();
            Component hit = listed.HitTestGUILayer(new Vector3(10, 10, 0));
            Assert.IsTrue(hit == element, "the element");
            Assert.IsTrue(hit is GUIElement, "as a GUI element");
            Assert.IsNull(listed.HitTestGUILayer(new Vector3(camera.pixelWidth - 10, camera.pixelHeight - 10, 0)), "beyond it");
            GUILayer layer = (GUILayer)camera.GetComponent(typeof(GUILayer));
            Assert.IsTrue(layer.HitTest(new Vector3(10, 10, 0)) == element, "the script call");
            Object.DestroyImmediate(badge);
            Object.DestroyImmediate(camera.gameObject);
        }
    }
}
