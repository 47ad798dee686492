using TalmarEngine;

// The kit's push buttons and fill bars per frame. PushButtonPressTap gives each of 100 started
// buttons a touch Press and a Tap: each changes the look (a clip of the atlas), the label (a state
// label per look) and starts a one-element transition after halting the last. PlainClipSwitch plays
// two clips by index on each of 100 atlas sprites. FillBarValue sets the value of 100 started bars
// (a right cut of the bar, a left cut of its empty part); PlainCrops makes the same cuts on 200
// plain atlas sprites. Each answers a checksum so the work cannot be skipped.
public static class KitButtonsBench
{
    public const int Count = 100;
    const string FontDefinition =
        "info face=\"Bench\" size=-16\ncommon lineHeight=20 base=16 scaleW=256 scaleH=256 pages=1 packed=0\n" +
        "page id=0 file=\"bench.png\"\nchars count=6\n" +
        "char id=80 x=0 y=0 width=10 height=16 xoffset=0 yoffset=0 xadvance=10 page=0 chnl=15\n" +
        "char id=76 x=16 y=0 width=10 height=16 xoffset=0 yoffset=0 xadvance=10 page=0 chnl=15\n" +
        "char id=65 x=32 y=0 width=10 height=16 xoffset=0 yoffset=0 xadvance=10 page=0 chnl=15\n" +
        "char id=89 x=48 y=0 width=10 height=16 xoffset=0 yoffset=0 xadvance=10 page=0 chnl=15\n" +
        "char id=71 x=64 y=0 width=10 height=16 xoffset=0 yoffset=0 xadvance=10 page=0 chnl=15\n" +
        "char id=79 x=80 y=0 width=10 height=16 xoffset=0 yoffset=0 xadvance=10 page=0 chnl=15\n" +
        "kernings count=0\n";

    static UIPushButton[] s_Buttons;
    static AtlasSprite[] s_Sprites;
    static UIFillBar[] s_Bars;
    static AtlasSprite[] s_Parts;
    static int s_Step;

    static AtlasAnimDef Look(string name, int index)
    {
        var def = new AtlasAnimDef(name);
        def.frames = new[] { new AtlasFrame { uvRect = new Rect(index * 0.25f, 0f, 0.25f, 0.25f) } };
        return def;
    }

    static AtlasAnimDef[] Looks(params string[] names)
    {
        var defs = new AtlasAnimDef[names.Length];
        for (int i = 0; i < names.Length; i++)
            defs[i] = Look(names[i], i);
        return defs;
    }

    static void SetUpButtons()
    {
        if (s_Buttons != null)
            return;
        var font = new BitmapFont("Bench font", FontDefinition);
        s_Buttons = new UIPushButton[Count];
        for (int i = 0; i < Count; i++)
        {
            UIPushButton button = UIPushButton.Create("Bench button", new Vector3(i, 0f, 0f));
            button.states = Looks(KitNames.NormalStateName, KitNames.OverStateName, KitNames.ActiveStateName, KitNames.DisabledStateName);
            button.ReplaceClips(button.states);
            button.pivot = SpriteRoot.PIVOT.Middle;
            AnimSettings scale = button.transitions[(int)ButtonState.Active].list[0].AddElement(VexAnimation.ANIM_TYPE.LocalScale);
            scale.mode = VexAnimation.VALUE_MODE.Absolute;
            scale.vector1 = new Vector3(1.1f, 1.1f, 1f);
            scale.duration = 0.2f;
            AnimSettings back = button.transitions[(int)ButtonState.Normal].list[1].AddElement(VexAnimation.ANIM_TYPE.LocalScale);
            back.mode = VexAnimation.VALUE_MODE.Absolute;
            back.vector1 = Vector3.one;
            back.duration = 0.2f;
            GameObject labelObject = new GameObject(KitNames.LabelObjectName);
            labelObject.transform.parent = button.transform;
            labelObject.AddComponent(typeof(MeshFilter));
            labelObject.AddComponent(typeof(MeshRenderer));
            SpriteText label = (SpriteText)labelObject.AddComponent(typeof(SpriteText));
            label.SetFont(font, null);
            button.label = label;
            button.stateLabels[(int)ButtonState.Normal] = "PLAY";
            button.stateLabels[(int)ButtonState.Active] = "GO";
            button.Start();
            button.Resize(1f, 0.5f);
            s_Buttons[i] = button;
        }
        s_Sprites = new AtlasSprite[Count];
        for (int i = 0; i < Count; i++)
        {
            AtlasSprite sprite = AtlasSprite.Create("Bench sprite", new Vector3(i, 2f, 0f));
            sprite.ReplaceClips(Looks(KitNames.NormalStateName, KitNames.ActiveStateName));
            sprite.Start();
            sprite.Resize(1f, 0.5f);
            s_Sprites[i] = sprite;
        }
    }

    static void SetUpBars()
    {
        if (s_Bars != null)
            return;
        s_Bars = new UIFillBar[Count];
        for (int i = 0; i < Count; i++)
        {
            UIFillBar bar = UIFillBar.Create("Bench bar", new Vector3(i, 4f, 0f));
            bar.states = Looks(KitNames.FilledState, KitNames.EmptyState);
            bar.ReplaceClips(bar.states);
            bar.pivot = SpriteRoot.PIVOT.Middle;
            bar.Resize(1f, 0.1f);
            bar.Start();
            s_Bars[i] = bar;
        }
        s_Parts = new AtlasSprite[2 * Count];
        for (int i = 0; i < s_Parts.Length; i++)
        {
            AtlasSprite part = AtlasSprite.Create("Bench part", new Vector3(i, 6f, 0f));
            part.ReplaceClips(Looks(KitNames.FilledState));
            part.Start();
            part.Resize(1f, 0.1f);
            part.PlayClip(0);
            s_Parts[i] = part;
        }
    }

    public static double PushButtonPressTap(int iterations)
    {
        SetUpButtons();
        var press = new POINTER_INFO { type = POINTER_INFO.POINTER_KIND.Touch, inputEvent = POINTER_INFO.EVENT_KIND.Press };
        var tap = new POINTER_INFO { type = POINTER_INFO.POINTER_KIND.Touch, inputEvent = POINTER_INFO.EVENT_KIND.Tap };
        double sum = 0;
        for (int n = 0; n < iterations; n++)
            for (int i = 0; i < Count; i++)
            {
                UIPushButton button = s_Buttons[i];
                button.OnInput(press);
                sum += button.ControlState;
                button.OnInput(tap);
                sum += button.ControlState + button.Text.Length;
            }
        return sum;
    }

    public static double PlainClipSwitch(int iterations)
    {
        SetUpButtons();
        double sum = 0;
        for (int n = 0; n < iterations; n++)
            for (int i = 0; i < Count; i++)
            {
                AtlasSprite sprite = s_Sprites[i];
                sprite.PlayClip(1);
                sum += sprite.CurrentClipIndex;
                sprite.PlayClip(0);
                sum += sprite.CurrentClipIndex;
            }
        return sum;
    }

    public static double FillBarValue(int iterations)
    {
        SetUpBars();
        double sum = 0;
        for (int n = 0; n < iterations; n++)
        {
            float v = 0.1f + 0.8f * ((++s_Step) % 9) / 9f;
            for (int i = 0; i < Count; i++)
            {
                s_Bars[i].Value = v;
                sum += s_Bars[i].cropRight;
            }
        }
        return sum;
    }

    public static double PlainCrops(int iterations)
    {
        SetUpBars();
        double sum = 0;
        for (int n = 0; n < iterations; n++)
        {
            float v = 0.1f + 0.8f * ((++s_Step) % 9) / 9f;
            for (int i = 0; i < Count; i++)
            {
                s_Parts[2 * i].CropRight(v);
                s_Parts[2 * i + 1].CropLeft(1f - v);
                sum += s_Parts[2 * i].cropRight;
            }
        }
        return sum;
    }
}
