// Small level-loop scenes: the manager, pause and player objects under their tags, kit controls
// that record their enabled flag and run their input delegates, and helpers that press them.
using System.Collections.Generic;
using TalmarEngine;
using Object = TalmarEngine.Object;

namespace TalmarTests
{
    // A kit control that keeps its enabled flag and its input delegates; Press feeds it an event.
    public class ControlProbe : MonoBehaviour, IUIObject
    {
        public bool enabledFlag = true;
        public int enableWrites;
        InputDelegate m_Delegates;

        public bool inputEnabled { get { return enabledFlag; } set { enabledFlag = value; enableWrites++; } }
        public bool releaseTargetsOnDisable { get; set; }
        public IUIObject GetControl(ref POINTER_INFO ptr) { return this; }
        public IUIObjectContainer Container { get; set; }
        public bool AcceptContainer(IUIObjectContainer container) { return false; }
        public bool GotFocus() { return false; }
        public void OnInput(POINTER_INFO ptr) { if (m_Delegates != null) m_Delegates(ref ptr); }
        public void SetInputDelegate(InputDelegate del) { m_Delegates = del; }
        public void AddInputDelegate(InputDelegate del) { m_Delegates += del; }
        public void RemoveInputDelegate(InputDelegate del) { m_Delegates -= del; }
        public void SetValueChangedDelegate(ValueChangedDelegate del) { }
        public void AddValueChangedDelegate(ValueChangedDelegate del) { }
        public void RemoveValueChangedDelegate(ValueChangedDelegate del) { }
        public object data { get; set; }
        public bool draggable { get; set; }
        public LayerMask dropMask { get; set; }
        public bool dragging { get; set; }
        public GameObject dropTarget { get; set; }
        public bool dropHandled { get; set; }
        public float dragOffset { get; set; }
        public int dragEasing { get; set; }
        public float dragEasingDuration { get; set; }
        public void DragUpdatePosition(POINTER_INFO ptr) { }
        public void CancelDrag() { }
        public void OnDragDropEvent(VexDragDropParams parms) { }
        public void AddDragDropDelegate(DragDropDelegate del) { }
        public void RemoveDragDropDelegate(DragDropDelegate del) { }
        public void SetDragDropDelegate(DragDropDelegate del) { }
        public void SetDragInputDelegate(InputDelegate del) { }
        public void AddDragInputDelegate(InputDelegate del) { }
        public void RemoveDragInputDelegate(InputDelegate del) { }
        public InputDelegate GetDragInputDelegate() { return null; }

        public bool HasDelegates { get { return m_Delegates != null; } }

        public void Press(POINTER_INFO.EVENT_KIND kind)
        {
            OnInput(new POINTER_INFO { inputEvent = kind });
        }
    }

    public class LevelLoopScene
    {
        public readonly List<GameObject> made = new List<GameObject>();
        public GameObject manager;
        public GameObject pauseObject;
        public PauseController pause;
        public GameController player;

        public static readonly POINTER_INFO.EVENT_KIND[] AllEvents =
        {
            POINTER_INFO.EVENT_KIND.NoChange, POINTER_INFO.EVENT_KIND.Press, POINTER_INFO.EVENT_KIND.Release,
            POINTER_INFO.EVENT_KIND.Tap, POINTER_INFO.EVENT_KIND.Move, POINTER_INFO.EVENT_KIND.MoveOff,
            POINTER_INFO.EVENT_KIND.ReleaseOff, POINTER_INFO.EVENT_KIND.Drag
        };

        public GameObject Keep(GameObject go)
        {
            made.Add(go);
            return go;
        }

        // The manager object, a started player and (unless left out) the pause object.
        public LevelLoopScene(bool withPause = true, bool withPlayer = true)
        {
            GraphicsNative.SetUp();
            // A time manager on the test clock, so the time scale is kept.
            Native.StepTime(0.02);
            Time.timeScale = 1f;
            manager = Keep(PlayerFixture.Tagged("Manager", GameTags.ManagerTag));
            if (withPlayer)
            {
                player = PlayerFixture.StartedPlayer(0);
                Keep(player.gameObject);
            }
            if (withPause)
            {
                pauseObject = Keep(PlayerFixture.Tagged("Pause", GameTags.PauseTag));
                pause = Native.AddScriptTo<PauseController>(pauseObject.transform);
            }
        }

        // An object with a renderer (and a first child with one), tagged, carrying a control probe.
        public ControlProbe Button(string name, string tag)
        {
            GameObject button = Keep(TextFixture.Holder(name));
            if (tag != null)
                button.tag = tag;
            GameObject child = TextFixture.Holder(name + " Label");
            Native.SetParent(child.transform, button.transform);
            return Native.AddScriptTo<ControlProbe>(button.transform);
        }

        public GameObject Plain(string name, string tag)
        {
            GameObject go = Keep(TextFixture.Holder(name));
            if (tag != null)
                go.tag = tag;
            return go;
        }

        public static bool Shown(Component c)
        {
            return c.renderer.enabled;
        }

        public void Dispose()
        {
            Time.timeScale = 1f;
            for (int i = made.Count - 1; i >= 0; i--)
                if (made[i])
                    Object.DestroyImmediate(made[i]);
            Native.StepTime(-1);
        }
    }
}
