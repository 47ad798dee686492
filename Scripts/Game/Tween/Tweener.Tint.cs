using System.Collections;
using TalmarEngine;

// The tint family: tint and opacity tweens of the first colour source an object has (a GUI
// texture, a GUI text, a renderer's materials, a light), repeated on its children; the full-screen
// fade overlay and its opacity tweens; the tint and opacity follow operations.
public partial class Tweener
{
    public const string FadeOverlayName = "Tween fade overlay";
    public const string FadeOverlayMissingError = "The fade overlay has to be created (AddFadeOverlay) before overlay fading is used";

    // ---- The full-screen fade overlay. ----

    public static GameObject AddFadeOverlay(Texture2D texture, int depth)
    {
        if (fadeOverlay)
            return null;
        GameObject overlay = new GameObject(FadeOverlayName);
        overlay.transform.position = new Vector3(0.5f, 0.5f, depth);
        GUITexture image = (GUITexture)overlay.AddComponent("GUITexture");
        image.texture = texture;
        image.color = new Color(0.5f, 0.5f, 0.5f, 0f);
        fadeOverlay = overlay;
        return overlay;
    }
    public static GameObject AddFadeOverlay(Texture2D texture) { return AddFadeOverlay(texture, TweenDefaults.fadeDepth); }
    public static GameObject AddFadeOverlay() { return AddFadeOverlay(ScreenColorTexture(new Color(0f, 0f, 0f, 1f)), TweenDefaults.fadeDepth); }

    public static void RemoveFadeOverlay()
    {
        if (fadeOverlay)
            Destroy(fadeOverlay);
    }

    public static void SwapFadeTexture(Texture2D texture)
    {
        if (fadeOverlay)
            ((GUITexture)fadeOverlay.GetComponent(typeof(GUITexture))).texture = texture;
    }

    public static void SetFadeDepth(int depth)
    {
        if (!fadeOverlay)
            return;
        Vector3 position = fadeOverlay.transform.position;
        fadeOverlay.transform.position = new Vector3(position.x, position.y, depth);
    }

    public static Texture2D ScreenColorTexture(Color color)
    {
        Texture2D texture = new Texture2D(Screen.width, Screen.height, 5, false);
        Color[] pixels = new Color[texture.width * texture.height];
        for (int i = 0; i < pixels.Length; i++)
            pixels[i] = color;
        texture.SetPixels(pixels);
        texture.Apply();
        return texture;
    }

    public static void OverlayOpacityFrom(float amount, float duration)
    {
        if (OverlayReady())
            OverlayOpacityFrom(BuildTable(KeyQuantity, amount, KeyDuration, duration));
    }

    public static void OverlayOpacityFrom(Hashtable args)
    {
        if (OverlayReady())
            TintFrom(fadeOverlay, args);
    }

    public static void OverlayOpacityToward(float amount, float duration)
    {
        if (OverlayReady())
            OverlayOpacityToward(BuildTable(KeyQuantity, amount, KeyDuration, duration));
    }

    public static void OverlayOpacityToward(Hashtable args)
    {
        if (OverlayReady())
            TintToward(fadeOverlay, args);
    }

    static bool OverlayReady()
    {
        if (fadeOverlay)
            return true;
        Debug.LogError(FadeOverlayMissingError);
        return false;
    }

    // ---- Tint and opacity tweens. ----

    public static void OpacityFrom(GameObject target, float alpha, float duration) { Run(target, alpha, duration, OpacityFromOp); }
    public static void OpacityFrom(GameObject target, Hashtable args) { Run(target, args, OpacityFromOp); }
    public static void OpacityToward(GameObject target, float alpha, float duration) { Run(target, alpha, duration, OpacityTowardOp); }
    public static void OpacityToward(GameObject target, Hashtable args) { Run(target, args, OpacityTowardOp); }
    public static void TintFrom(GameObject target, Color color, float duration) { Run(target, color, duration, TintFromOp); }
    public static void TintFrom(GameObject target, Hashtable args) { Run(target, args, TintFromOp); }
    public static void TintToward(GameObject target, Color color, float duration) { Run(target, color, duration, TintTowardOp); }
    public static void TintToward(GameObject target, Hashtable args) { Run(target, args, TintTowardOp); }

    // The object shows the start colour (or alpha) at once; the tween goes back to its own colour.
    static bool ReadyTintFrom(GameObject target, Hashtable args, TableOperation op)
    {
        TintChildren(target, args, true);
        AddDefaultCurve(args);
        Color current = ReadMainColor(target);
        Color start = WithChannels(args, current);
        if (args.Contains(KeyQuantity))
        {
            start.a = FloatIn(args, KeyQuantity);
            args.Remove(KeyQuantity);
        }
        else if (args.Contains(KeyOpacity))
        {
            start.a = FloatIn(args, KeyOpacity);
            args.Remove(KeyOpacity);
        }
        WriteMainColor(target, start);
        args[KeyTint] = current;
        return true;
    }

    static bool ReadyTintToward(GameObject target, Hashtable args, TableOperation op)
    {
        TintChildren(target, args, false);
        AddDefaultCurve(args);
        return true;
    }

    // Repeats the operation on every child, each with its own copy of the table marked as made for
    // a child (such tweens send no messages).
    static void TintChildren(GameObject target, Hashtable args, bool from)
    {
        if (!FlagIn(args, KeyWithChildren, true))
            return;
        foreach (Transform child in target.transform)
        {
            Hashtable copy = (Hashtable)args.Clone();
            copy[KeySpawnedForChild] = true;
            Run(child.gameObject, copy, from ? TintFromOp : TintTowardOp);
        }
    }

    // The main colour of the first colour source the object has: GUI texture, GUI text, renderer
    // (its first material), light; (0, 0, 0, 0) without one.
    static Color ReadMainColor(GameObject target)
    {
        GUITexture image = (GUITexture)target.GetComponent(typeof(GUITexture));
        if (image)
            return image.color;
        GUIText text = (GUIText)target.GetComponent(typeof(GUIText));
        if (text)
            return text.material.color;
        Renderer renderer = target.renderer;
        if (renderer)
            return renderer.material.color;
        Light light = target.light;
        if (light)
            return light.color;
        return new Color(0f, 0f, 0f, 0f);
    }

    static void WriteMainColor(GameObject target, Color color)
    {
        GUITexture image = (GUITexture)target.GetComponent(typeof(GUITexture));
        if (image)
        {
            image.color = color;
            return;
        }
        GUIText text = (GUIText)target.GetComponent(typeof(GUIText));
        if (text)
        {
            text.material.color = color;
            return;
        }
        Renderer renderer = target.renderer;
        if (renderer)
        {
            renderer.material.color = color;
            return;
        }
        Light light = target.light;
        if (light)
            light.color = color;
    }

    string ColorSlotName { get { return ((ColorSlot)colorSlotValue).ToString(); } }

    public void CaptureTint()
    {
        GUITexture image = (GUITexture)GetComponent(typeof(GUITexture));
        GUIText text = image ? null : (GUIText)GetComponent(typeof(GUIText));
        Renderer body = image || text ? null : renderer;
        if (image)
            colorTargets = OneColorRow(image.color);
        else if (text)
            colorTargets = OneColorRow(text.material.color);
        else if (body)
        {
            Material[] materials = body.materials;
            string slot = ColorSlotName;
            colorTargets = new Color[materials.Length, 3];
            for (int i = 0; i < materials.Length; i++)
                colorTargets[i, 0] = colorTargets[i, 1] = materials[i].GetColor(slot);
        }
        else if (light)
            colorTargets = OneColorRow(light.color);
        else
            colorTargets = OneColorRow(new Color(0f, 0f, 0f, 0f));

        int rows = colorTargets.GetLength(0);
        for (int i = 0; i < rows; i++)
        {
            Color end = WithChannels(args, colorTargets[i, 1]);
            if (args.Contains(KeyQuantity))
                end.a = FloatIn(args, KeyQuantity);
            else if (args.Contains(KeyOpacity))
                end.a = FloatIn(args, KeyOpacity);
            colorTargets[i, 1] = end;
        }
    }

    static Color[,] OneColorRow(Color color)
    {
        Color[,] rows = new Color[1, 3];
        rows[0, 0] = rows[0, 1] = color;
        return rows;
    }

    public void ApplyTint()
    {
        int rows = colorTargets.GetLength(0);
        for (int i = 0; i < rows; i++)
            colorTargets[i, 2] = EaseColor(colorTargets[i, 0], colorTargets[i, 1]);
        WriteTintColumn(2);
        if (fraction == 1f)
            WriteTintColumn(1);
    }

    Color EaseColor(Color from, Color to)
    {
        return new Color(curveFunction(from.r, to.r, fraction), curveFunction(from.g, to.g, fraction),
                         curveFunction(from.b, to.b, fraction), curveFunction(from.a, to.a, fraction));
    }

    // Writes one column of the rows to the first colour source present now; a renderer's materials
    // are read once for all rows.
    void WriteTintColumn(int column)
    {
        GUITexture image = (GUITexture)GetComponent(typeof(GUITexture));
        if (image)
        {
            image.color = colorTargets[0, column];
            return;
        }
        GUIText text = (GUIText)GetComponent(typeof(GUIText));
        if (text)
        {
            text.material.color = colorTargets[0, column];
            return;
        }
        Renderer body = renderer;
        if (body)
        {
            Material[] materials = body.materials;
            string slot = ColorSlotName;
            int rows = Mathf.Min(colorTargets.GetLength(0), materials.Length);
            for (int i = 0; i < rows; i++)
                materials[i].SetColor(slot, colorTargets[i, column]);
            return;
        }
        Light lamp = light;
        if (lamp)
            lamp.color = colorTargets[0, column];
    }

    // ---- Follow. ----

    public static void OpacityFollow(GameObject target, float opacity, float duration) { Run(target, opacity, duration, OpacityFollowOp); }
    public static void OpacityFollow(GameObject target, Hashtable args) { Run(target, args, OpacityFollowOp); }
    public static void TintFollow(GameObject target, Color tint, float duration) { Run(target, tint, duration, TintFollowOp); }
    public static void TintFollow(GameObject target, Hashtable args) { Run(target, args, TintFollowOp); }

    static bool FollowOpacity(GameObject target, Hashtable args, TableOperation op)
    {
        if (args.Contains(KeyOpacity))
            args[KeyAlphaPart] = args[KeyOpacity];
        TintFollow(target, args);
        return true;
    }

    static bool FollowTint(GameObject target, Hashtable args, TableOperation op)
    {
        if (FlagIn(args, KeyWithChildren, true))
            foreach (Transform child in target.transform)
                TintFollow(child.gameObject, args);
        float time = FollowTime(args, false);
        Color start = ReadMainColor(target);
        Color goal = WithChannels(args, start);
        WriteMainColor(target, new Color(Smooth(start.r, goal.r, time), Smooth(start.g, goal.g, time),
                                         Smooth(start.b, goal.b, time), Smooth(start.a, goal.a, time)));
        return true;
    }
}
