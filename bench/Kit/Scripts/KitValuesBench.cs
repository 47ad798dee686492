using System.Text;
using TalmarEngine;

// The kit's value controls at work. SliderDragSteps moves the knobs of fifty sliders by one drag
// step each (the ray onto the knob's plane, the clamp, the bar and empty part cut, the report);
// PlainPlaneDrags does the same plane raycasts and the same two crops on plain sprite pairs.
// FieldKeyboardChanges types one character into a 500-character text field through its keyboard
// entry (text, clip, caret), PlainLabelSets gives a bare label the same texts.
public static class KitValuesBench
{
    const int kSliders = 50;
    const int kFieldLength = 500;

    static UISliderControl[] s_Sliders;
    static Transform[] s_PlainKnobs;
    static AtlasSpriteAlt[] s_PlainFilled;
    static AtlasSpriteAlt[] s_PlainEmpty;
    static UITextField s_Field;
    static SpriteText s_PlainLabel;
    static string[] s_Texts;
    static BitmapFont s_Font;
    static int s_Reports;
    static double s_Sink;

    static POINTER_INFO Drag(float x)
    {
        POINTER_INFO ptr = new POINTER_INFO();
        ptr.type = POINTER_INFO.POINTER_KIND.Touch;
        ptr.inputEvent = POINTER_INFO.EVENT_KIND.Drag;
        ptr.ray = new Ray(new Vector3(x, 0f, -10f), Vector3.forward);
        return ptr;
    }

    static void SetUpSliders()
    {
        if (s_Sliders != null)
            return;
        s_Sliders = new UISliderControl[kSliders];
        s_PlainKnobs = new Transform[kSliders];
        s_PlainFilled = new AtlasSpriteAlt[kSliders];
        s_PlainEmpty = new AtlasSpriteAlt[kSliders];
        for (int i = 0; i < kSliders; ++i)
        {
            GameObject go = new GameObject("Bench slider");
            go.transform.position = new Vector3(0f, 0f, 0f);
            UISliderControl slider = (UISliderControl)go.AddComponent(typeof(UISliderControl));
            slider.pivot = SpriteRoot.PIVOT.Middle;
            slider.Resize(240f, 16f);
            slider.knobSize = new Vector2(32f, 32f);
            slider.AddValueChangedDelegate(o => ++s_Reports);
            slider.Start();
            slider.Knob.halfColliderWidth = 16f;
            POINTER_INFO press = Drag(-120f);
            press.inputEvent = POINTER_INFO.EVENT_KIND.Press;
            slider.Knob.OnInput(ref press);
            s_Sliders[i] = slider;

            GameObject plain = new GameObject("Plain bar");
            s_PlainFilled[i] = (AtlasSpriteAlt)plain.AddComponent(typeof(AtlasSpriteAlt));
            s_PlainFilled[i].Resize(240f, 16f);
            GameObject empty = new GameObject("Plain empty part");
            empty.transform.parent = plain.transform;
            s_PlainEmpty[i] = (AtlasSpriteAlt)empty.AddComponent(typeof(AtlasSpriteAlt));
            s_PlainEmpty[i].Resize(240f, 16f);
            GameObject knob = new GameObject("Plain knob");
            knob.transform.parent = plain.transform;
            knob.transform.localPosition = new Vector3(-120f, 0f, 0f);
            s_PlainKnobs[i] = knob.transform;
        }
    }

    // Every iteration moves every knob one step back or forth along its track.
    public static double SliderDragSteps(int iterations)
    {
        SetUpSliders();
        for (int n = 0; n < iterations; ++n)
        {
            float x = (n & 1) == 0 ? 0f : -120f;
            for (int i = 0; i < kSliders; ++i)
            {
                POINTER_INFO ptr = Drag(x);
                s_Sliders[i].Knob.OnInput(ref ptr);
            }
        }
        return s_Sliders[0].Value + s_Reports * 0.0;
    }

    public static double PlainPlaneDrags(int iterations)
    {
        SetUpSliders();
        for (int n = 0; n < iterations; ++n)
        {
            float x = (n & 1) == 0 ? 0f : -120f;
            for (int i = 0; i < kSliders; ++i)
            {
                Transform knob = s_PlainKnobs[i];
                Ray ray = new Ray(new Vector3(x, 0f, -10f), Vector3.forward);
                Plane plane = new Plane(-knob.forward, knob.position);
                float d;
                plane.Raycast(ray, out d);
                Vector3 p = knob.parent.InverseTransformPoint(ray.origin + ray.direction * d);
                Vector3 at = knob.localPosition;
                at.x = Mathf.Clamp(p.x, -120f, 120f);
                knob.localPosition = at;
                float t = (at.x + 120f) / 240f;
                s_PlainFilled[i].CropRight(t);
                s_PlainEmpty[i].CropLeft(1f - t);
                s_Sink += t;
            }
        }
        return s_Sink;
    }

    static void SetUpField()
    {
        if (s_Field != null)
            return;
        var definition = new StringBuilder();
        definition.Append("info face=\"Bench\" size=32\ncommon lineHeight=38 base=30 scaleW=256 scaleH=256 pages=1\n");
        definition.Append("chars count=95\n");
        for (int c = 32; c < 127; c++)
            definition.Append("char id=" + c + " x=" + ((c - 32) % 16) * 16 + " y=" + ((c - 32) / 16) * 32 +
                              " width=14 height=30 xoffset=1 yoffset=0 xadvance=15\n");
        definition.Append("kernings count=0\n");
        s_Font = new BitmapFont("Bench", definition.ToString());
        var typed = new StringBuilder();
        for (int i = 0; i < kFieldLength; ++i)
            typed.Append((char)('a' + i % 26));
        s_Texts = new[] { typed.ToString(), typed.ToString() + "x" };

        GameObject go = new GameObject("Bench field");
        s_Field = (UITextField)go.AddComponent(typeof(UITextField));
        s_Field.pivot = SpriteRoot.PIVOT.Middle;
        s_Field.Resize(400f, 48f);
        s_Field.showCaretOnMobile = true;
        s_Field.caretSize = new Vector2(3f, 30f);
        // The field's label in the bench font (no UI manager gives one here).
        s_Field.label = Label("Bench field label", go.transform);
        s_Field.Start();
        s_Field.Text = s_Texts[0];
        s_PlainLabel = Label("Plain label", null);
        s_PlainLabel.Text = s_Texts[0];
    }

    static SpriteText Label(string name, Transform parent)
    {
        GameObject go = new GameObject(name);
        if (parent != null)
            go.transform.parent = parent;
        go.AddComponent(typeof(MeshFilter));
        go.AddComponent(typeof(MeshRenderer));
        SpriteText label = (SpriteText)go.AddComponent(typeof(SpriteText));
        label.SetFont(s_Font, null);
        label.SetTexturePixels(256, 256);
        return label;
    }

    // Every iteration is one keyboard change: a character typed at the end, or taken away again.
    public static double FieldKeyboardChanges(int iterations)
    {
        SetUpField();
        for (int n = 0; n < iterations; ++n)
        {
            string text = s_Texts[(n + 1) & 1];
            int at = text.Length;
            s_Field.SetInputText(text, ref at);
        }
        return s_Field.insertionPoint;
    }

    public static double PlainLabelSets(int iterations)
    {
        SetUpField();
        for (int n = 0; n < iterations; ++n)
            s_PlainLabel.Text = s_Texts[(n + 1) & 1];
        return s_PlainLabel.Text.Length;
    }
}
