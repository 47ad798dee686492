using System;
using System.Reflection;
using TalmarEngine;

// Three orthographic UI cameras side by side and thirty box controls, ten in front of each; the
// UI manager in touch mode (eleven slots on the device model that has them) sees the bench's
// eleven held fingers. ManagerFrames runs the manager's per-frame update as many times as asked
// (each a fresh frame for its once-per-frame guard); PlainRaycasts casts the same ray per finger
// and camera and looks up the control the same way, without the manager.
public static class KitDispatchBench
{
    public const int Cameras = 3, ControlsPerCamera = 10;
    public static double bytesPerFrame;

    static UIManager s_Manager;
    static Camera[] s_Cameras;
    static Func<long> s_Allocated;
    static int s_Sink;

    static long Allocated()
    {
        if (s_Allocated == null)
        {
            MethodInfo count = typeof(GC).GetMethod("GetAllocatedBytesForCurrentThread", BindingFlags.Public | BindingFlags.Static);
            s_Allocated = count != null ? (Func<long>)Delegate.CreateDelegate(typeof(Func<long>), count) : () => 0L;
        }
        return s_Allocated();
    }

    static void SetUp()
    {
        if (s_Manager != null)
            return;
        s_Cameras = new Camera[Cameras];
        for (int c = 0; c < Cameras; ++c)
        {
            GameObject eye = new GameObject("Bench UI camera", typeof(Camera));
            Camera camera = (Camera)eye.GetComponent(typeof(Camera));
            camera.orthographic = true;
            camera.orthographicSize = camera.pixelHeight / 2f;
            eye.transform.position = new Vector3(camera.pixelWidth / 2f + 1000f * c, camera.pixelHeight / 2f, -100f);
            s_Cameras[c] = camera;
        }
        // Controls under the held fingers in each camera (each camera's pixel (x, y) looks at world
        // (x + 1000 c, y)), so that pointers are owned by the first, second or third camera, and
        // the rest of each camera's controls lie beside the fingers.
        int fingers = Input.touchCount;
        for (int c = 0; c < Cameras; ++c)
            for (int k = 0; k < ControlsPerCamera; ++k)
            {
                int t = (k * Cameras + c) % 11;
                Vector2 at = t < fingers ? Input.GetTouch(t).position : Vector2.zero;
                bool under = t % Cameras == c;
                GameObject go = new GameObject("Bench control");
                go.transform.position = new Vector3(1000f * c + at.x + (under ? 0f : 12f), at.y, 0f);
                go.AddComponent<BoxCollider>().size = new Vector3(8f, 8f, 1f);
                go.AddComponent(typeof(KitBenchControl));
            }
        GameObject hub = new GameObject("Bench UI manager");
        hub.active = false;
        UIManager manager = (UIManager)hub.AddComponent(typeof(UIManager));
        manager.inputSource = UIManager.INPUT_SOURCE.Touch;
        manager.uiCameras = new UICameraEntry[Cameras];
        for (int c = 0; c < Cameras; ++c)
        {
            manager.uiCameras[c] = new UICameraEntry();
            manager.uiCameras[c].camera = s_Cameras[c];
        }
        manager.rayCamera = s_Cameras[0];
        manager.awake = false;
        manager.Awake();
        // The bench holds eleven fingers whatever device it runs on.
        manager.numPointers = manager.numTouchSlots = 11;
        manager.arraysMade = false;
        manager.Start();
        s_Manager = manager;
    }

    public static double ManagerFrames(int iterations)
    {
        SetUp();
        long before = Allocated();
        for (int i = 0; i < iterations; ++i)
        {
            s_Manager.lastPolledFrame = -1;
            s_Manager.Update();
        }
        bytesPerFrame = (double)(Allocated() - before) / iterations;
        return s_Manager.numActive + (s_Manager.DidAnyPointerHitUI() ? 1 : 0);
    }

    public static double PlainRaycasts(int iterations)
    {
        SetUp();
        RaycastHit hit;
        for (int i = 0; i < iterations; ++i)
        {
            int count = Input.touchCount;
            for (int t = 0; t < count; ++t)
            {
                Vector2 at = Input.GetTouch(t).position;
                for (int c = 0; c < Cameras; ++c)
                {
                    Ray ray = s_Cameras[c].ScreenPointToRay(new Vector3(at.x, at.y, 0f));
                    if (Physics.Raycast(ray, out hit, float.PositiveInfinity, -1)
                        && hit.collider.gameObject.GetComponent(typeof(IUIObject)) != null)
                    {
                        ++s_Sink;
                        break;
                    }
                }
            }
        }
        return s_Sink;
    }
}
