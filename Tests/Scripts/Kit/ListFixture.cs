// Small pieces for the scrolling list's tests: a list whose clock the test sets, a list item of
// fixed edges that logs what the list does to it, and pointer records of a finger moving over a
// list at the origin of the world, seen along +z.
using System;
using System.Collections.Generic;
using TalmarEngine;
using EV = POINTER_INFO.EVENT_KIND;

namespace TalmarTests
{
    public class ClockedList : UIScrollingList
    {
        [NonSerialized] public float now;
        protected override float RealTime() { return now; }

        // One per-frame step, the clock moved on by the seconds first.
        public void Step(float seconds)
        {
            now += seconds;
            Update();
        }
    }

    // An item whose edges the test gives; it counts its hides and keeps the clipping it is given.
    public class ProbeListItem : KitProbe, IUIListObject
    {
        [NonSerialized] public Vector2 tl = new Vector2(-5f, 5f), br = new Vector2(5f, -5f);
        [NonSerialized] public bool hidden;
        [NonSerialized] public bool clipped;
        [NonSerialized] public Rect3D clip;
        [NonSerialized] public UIScrollingList owner;
        [NonSerialized] public int index;
        [NonSerialized] public string text;
        [NonSerialized] public bool selected;
        [NonSerialized] public int edgeQueries;

        public bool IsContainer() { return false; }
        public void FindOuterEdges() { ++edgeQueries; }
        public Vector2 TopLeftEdge() { return tl; }
        public Vector2 BottomRightEdge() { return br; }
        public void Hide(bool hide) { hidden = hide; }
        public bool Managed { get { return false; } }
        public Rect3D ClippingRect { get { return clip; } set { clip = value; clipped = true; } }
        public bool Clipped { get { return clipped; } set { clipped = value; } }
        public void Unclip() { clipped = false; }
        public void UpdateCollider() { }
        public UIScrollingList List { get { return owner; } set { owner = value; } }
        public int Index { get { return index; } set { index = value; } }
        public string Text { get { return text; } set { text = value; } }
        public SpriteText TextObject { get { return null; } }
        public bool Selected { get { return selected; } set { selected = value; } }
        public void Delete() { }
        public Camera RenderCamera { get; set; }
    }

    public static class ListFixture
    {
        // A started list at the origin with the view size, spacing and orientation; no manager.
        public static ClockedList List(KitRig rig, ListOrientation orientation, float w, float h, float spacing = 0f,
                                       bool spaceAtEnds = false, ListDirection direction = ListDirection.Forward,
                                       UISliderControl slider = null)
        {
            ClockedList list = Native.AddScriptToNewGameObject<ClockedList>();
            rig.Keep(list.gameObject);
            list.name = "List";
            list.orientation = orientation;
            list.direction = direction;
            list.viewSize = new Vector2(w, h);
            list.itemSpacing = spacing;
            list.spaceAtEnds = spaceAtEnds;
            list.dragThreshold = 8f;
            list.now = 100f;
            list.slider = slider;
            list.Start();
            return list;
        }

        // Items of the edge size (a w x h box around the origin), added at the end one by one.
        public static List<ProbeListItem> Items(KitRig rig, UIScrollingList list, int count, float w = 10f, float h = 10f)
        {
            var made = new List<ProbeListItem>();
            for (int i = 0; i < count; i++)
            {
                ProbeListItem item = Native.AddScriptToNewGameObject<ProbeListItem>();
                rig.Keep(item.gameObject);
                item.name = "Item " + i;
                item.tl = new Vector2(-w / 2f, h / 2f);
                item.br = new Vector2(w / 2f, -h / 2f);
                list.AddItem(item);
                made.Add(item);
            }
            return made;
        }

        // A finger at world (x, y) that came from (x - dx, y - dy), pressed at the press point.
        public static POINTER_INFO Finger(EV kind, float x, float y, float dx, float dy, Vector3 press, bool held = true)
        {
            var ptr = new POINTER_INFO();
            ptr.type = POINTER_INFO.POINTER_KIND.Touch;
            ptr.inputEvent = kind;
            ptr.held = held;
            ptr.position = new Vector3(x, y, 0f);
            ptr.pressPosition = press;
            ptr.delta = new Vector3(dx, dy, 0f);
            ptr.ray = new Ray(new Vector3(x, y, -10f), Vector3.forward);
            ptr.previousRay = new Ray(new Vector3(x - dx, y - dy, -10f), Vector3.forward);
            return ptr;
        }

        // A finger that moves by (dx, dy) in one step, pressed where it was.
        public static POINTER_INFO Drag(float dx, float dy)
        {
            return Finger(EV.Drag, dx, dy, dx, dy, Vector3.zero);
        }
    }
}
