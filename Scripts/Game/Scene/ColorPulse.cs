using TalmarEngine;

// Sets its colour on its renderer's material every frame; while pulsing the alpha runs between 0 and 1.
public class ColorPulse : MonoBehaviour
{
    public bool pulsing;
    public float pulseSpeed = 1.0f;
    public Color pulseColor = new Color(0.32f, 0.85f, 1.0f, 1.0f);
    public bool fadingOut = true;

    public void SetPulseColor(Color color)
    {
        pulseColor = color;
    }

    void Update()
    {
        Renderer shown = renderer;
        Material material = shown ? shown.material : null;
        if (!material)
            return;
        material.SetColor(GameTexts.PulseColorProperty, pulseColor);
        if (!pulsing)
            return;
        float step = pulseSpeed * Time.deltaTime;
        if (fadingOut)
        {
            pulseColor.a -= step;
            if (pulseColor.a < 0f)
                fadingOut = false;
        }
        else
        {
            pulseColor.a += step;
            if (pulseColor.a > 1f)
                fadingOut = true;
        }
        material.SetColor(GameTexts.PulseColorProperty, pulseColor);
    }
}
