// A small scene for the kit's input hub: an orthographic UI camera over a 320 x 480 screen whose
// world x and y equal the screen pixels, box controls that log what reaches them, drop receivers
// and a manager whose mouse is scripted.
using System;
using System.Collections.Generic;
using TalmarEngine;
using Object = TalmarEngine.Object;

namespace TalmarTests
{
    // A control that records each event it is given and forwards its drag state to a tracker.
    public class KitProbe : MonoBehaviour, IUIObject
    {
        [NonSerialized] public List<string> events = new List<string>();
        [NonSerialized] public POINTER_INFO last;
        [NonSerialized] public InputDelegate inputDelegate;
        [NonSerialized] public bool takesFocus;
        [NonSerialized] public bool canDrag;
        [NonSerialized] public bool enabledInput = true;
        [NonSerialized] public LayerMask drops = -1;
        [NonSerialized] public float offset;
        [NonSerialized] public int easing = 22;
        [NonSerialized] public float easingDuration = 0.5f;
        [NonSerialized] public IUIObjectContainer container;
        DragDropTracker tracker;

        public DragDropTracker Tracker { get { return tracker ?? (tracker = new DragDropTracker(this)); } }

        public string Events { get { return string.Join(",", events.ToArray()); } }

        public bool inputEnabled { get { return enabledInput; } set { enabledInput = value; } }
        public bool releaseTargetsOnDisable { get { return false; } set { } }
        public IUIObject GetControl(ref POINTER_INFO ptr) { return this; }
        public IUIObjectContainer Container { get { return container; } set { container = value; } }
        public bool AcceptContainer(IUIObjectContainer c) { return false; }
        public bool GotFocus() { return takesFocus; }

        public virtual void OnInput(POINTER_INFO ptr)
        {
            if (inputDelegate != null)
                inputDelegate(ref ptr);
            last = ptr;
            events.Add(ptr.inputEvent.ToString());
        }

        public void SetInputDelegate(InputDelegate del) { inputDelegate = del; }
        public void AddInputDelegate(InputDelegate del) { inputDelegate += del; }
        public void RemoveInputDelegate(InputDelegate del) { inputDelegate -= del; }
        public void SetValueChangedDelegate(ValueChangedDelegate del) { }
        public void AddValueChangedDelegate(ValueChangedDelegate del) { }
        public void RemoveValueChangedDelegate(ValueChangedDelegate del) { }
        public object data { get; set; }
        public bool draggable { get { return canDrag; } set { canDrag = value; } }
        public LayerMask dropMask { get { return drops; } set { drops = value; } }
        public bool dragging { get { return Tracker.dragging; } set { Tracker.dragging = value; } }
        public GameObject dropTarget { get { return Tracker.dropTarget; } set { Tracker.dropTarget = value; } }
        public bool dropHandled { get { return Tracker.dropHandled; } set { Tracker.dropHandled = value; } }
        public float dragOffset { get { return offset; } set { offset = value; } }
        public int dragEasing { get { return easing; } set { easing = value; } }
        public float dragEasingDuration { get { return easingDuration; } set { easingDuration = value; } }
        public void DragUpdatePosition(POINTER_INFO ptr) { Tracker.DragUpdatePosition(ptr); }
        public void CancelDrag() { Tracker.CancelDrag(); }
        public void OnDragDropEvent(VexDragDropParams parms) { Tracker.OnDragDropEvent(parms); }
        public void AddDragDropDelegate(DragDropDelegate del) { Tracker.AddDragDropDelegate(del); }
        public void RemoveDragDropDelegate(DragDropDelegate del) { Tracker.RemoveDragDropDelegate(del); }
        public void SetDragDropDelegate(DragDropDelegate del) { Tracker.SetDragDropDelegate(del); }
        public void SetDragInputDelegate(InputDelegate del) { Tracker.SetDragInputDelegate(del); }
        public void AddDragInputDelegate(InputDelegate del) { Tracker.AddDragInputDelegate(del); }
        public void RemoveDragInputDelegate(InputDelegate del) { Tracker.RemoveDragInputDelegate(del); }
        public InputDelegate GetDragInputDelegate() { return Tracker.GetDragInputDelegate(); }
    }

    // A probe that takes the keyboard focus and edits a text.
    public class KitTextProbe : KitProbe, IKeyFocusable
    {
        [NonSerialized] public string text = "";
        [NonSerialized] public KEYBOARD_INFO wanted;
        [NonSerialized] public List<string> calls = new List<string>();

        public string Calls { get { return string.Join(",", calls.ToArray()); } }

        public void LostFocus() { calls.Add("lost"); }

        public string SetInputText(string t, ref int insertion)
        {
            calls.Add("set " + t + "@" + insertion);
            text = t;
            return t;
        }

        public string GetInputText(ref KEYBOARD_INFO info)
        {
            info = wanted;
            calls.Add("get");
            return text;
        }

        public void Commit() { calls.Add("commit " + text); }
        public void SetCommitDelegate(CommitDelegate del) { }
        public string Content { get { return text; } }
        public void MoveInsertionUp() { }
        public void MoveInsertionDown() { }
    }

    // Logs the drag-and-drop messages its object receives; accepts a drop when told to.
    public class KitDropLog : MonoBehaviour
    {
        [NonSerialized] public List<string> seen = new List<string>();
        [NonSerialized] public bool accept;

        public string Seen { get { return string.Join(",", seen.ToArray()); } }

        public void DragDropNotify(VexDragDropParams parms)
        {
            seen.Add(parms.dragEvent.ToString());
            if (accept && parms.dragEvent == VexDragDropEvent.Released)
                parms.dragObject.dropHandled = true;
        }
    }

    // A manager whose mouse is set by the test; it counts how often the mouse was read.
    public class ScriptedMouseManager : UIManager
    {
        [NonSerialized] public bool down;
        [NonSerialized] public Vector3 mouse;
        [NonSerialized] public int reads;

        protected override bool MouseButtonHeld() { ++reads; return down; }
        protected override Vector3 MousePosition() { return mouse; }
        protected override float MouseWheel() { return 0f; }
    }

    public sealed class KitRig : IDisposable
    {
        public const int Width = 320, Height = 480;
        readonly List<Object> made = new List<Object>();
        bool touched;

        public KitRig()
        {
            Native.SetScreenSize(Width, Height);
            PhysicsNative.StartPhysics();
        }

        public T Keep<T>(T thing) where T : Object
        {
            made.Add(thing);
            return thing;
        }

        // An orthographic camera whose pixel (x, y) looks along +z at world (x + shift, y).
        public Camera Camera(string name, float shift)
        {
            GameObject eye = Keep(new GameObject(name, typeof(Camera)));
            Camera camera = (Camera)eye.GetComponent(typeof(Camera));
            // The camera draws into the host's surface, whose size is not the screen's: one world
            // unit per pixel of it, and the orthographic mapping carries on past its edges.
            camera.orthographic = true;
            camera.orthographicSize = camera.pixelHeight / 2f;
            eye.transform.position = new Vector3(camera.pixelWidth / 2f + shift, camera.pixelHeight / 2f, -100f);
            return camera;
        }

        // A box control of the given size centred on world (x, y, z).
        public T Probe<T>(string name, float x, float y, float size, int layer = 0, float z = 0f) where T : KitProbe
        {
            T probe = Native.AddScriptToNewGameObject<T>();
            GameObject go = Keep(probe.gameObject);
            go.name = name;
            go.layer = layer;
            go.transform.position = new Vector3(x, y, z);
            go.AddComponent<BoxCollider>().size = new Vector3(size, size, 1f);
            return probe;
        }

        public KitDropLog DropTarget(string name, float x, float y, float size, float z = 0f)
        {
            GameObject go = Keep(new GameObject(name));
            go.transform.position = new Vector3(x, y, z);
            go.AddComponent<BoxCollider>().size = new Vector3(size, size, 1f);
            return Native.AddScriptTo<KitDropLog>(go.transform);
        }

        // One frame of script passes. The test host's frame count stands still, so the managers'
        // once-per-frame guard is opened first, as a new engine frame would.
        public void Frame()
        {
            foreach (Object o in made)
            {
                GameObject go = o as GameObject;
                UIManager manager = go != null ? (UIManager)go.GetComponent(typeof(UIManager)) : null;
                if (manager != null)
                    manager.lastPolledFrame = -1;
            }
            Native.RunFrame();
        }

        // A manager woken with the given source and cameras (entries keep their default limits).
        public T Manager<T>(UIManager.INPUT_SOURCE source, params Camera[] cameras) where T : UIManager
        {
            T manager = Native.AddScriptToNewGameObject<T>();
            Keep(manager.gameObject);
            manager.inputSource = source;
            manager.uiCameras = new UICameraEntry[cameras.Length];
            for (int i = 0; i < cameras.Length; ++i)
            {
                manager.uiCameras[i] = new UICameraEntry();
                manager.uiCameras[i].camera = cameras[i];
            }
            manager.rayCamera = cameras.Length > 0 ? cameras[0] : null;
            manager.awake = false;
            manager.arraysMade = false;
            manager.Awake();
            manager.Start();
            return manager;
        }

        // A finger event at screen pixel (x, y), origin bottom left as the cameras see it.
        public void Finger(int phase, int finger, float x, float y)
        {
            touched = true;
            Native.Touch(phase, finger, x, Height - y);
        }

        public void Dispose()
        {
            if (touched)
                Native.ResetTouches();
            for (int i = made.Count - 1; i >= 0; --i)
                if (made[i] != null)
                    Object.DestroyImmediate(made[i]);
        }
    }
}
