using TalmarEngine;

// A light (on the first child) that flashes bright and goes dark again at random intervals, with the
// same colour on its own material.
public class FlashingLight : MonoBehaviour
{
    public float darkDelay;
    public float timer;
    public float flashDelay = 0.28f;

    void Start()
    {
        SetDark();
    }

    public void SetDark()
    {
        if (renderer != null && renderer.sharedMaterial != null)
            renderer.sharedMaterial.SetColor(GameTexts.FlashColorProperty, new Color(0f, 0f, 0f, 1f));
    }

    public void Flash(float intensity, Color colour, int range)
    {
        if (renderer != null && renderer.sharedMaterial != null)
            renderer.sharedMaterial.SetColor(GameTexts.FlashColorProperty, colour);
        Light lamp = transform.childCount > 0 ? transform.GetChild(0).GetComponent<Light>() : null;
        if (lamp == null)
            return;
        lamp.intensity = intensity;
        lamp.range = range;
    }

    void Update()
    {
        if (flashDelay <= 0f)
            flashDelay = Random.Range(0.55f, 1.5f);
        if (flashDelay < timer)
        {
            if (darkDelay <= 0f)
            {
                Flash(0.4f, new Color(1.5f, 1.5f, 1.5f, 1f), 85);
                darkDelay = Random.Range(1.55f, 3.5f);
            }
            if (darkDelay < timer)
            {
                Flash(0.1f, new Color(0.1f, 0.1f, 0.1f, 1f), 85);
                timer = 0f;
                darkDelay = 0f;
                flashDelay = 0f;
            }
        }
        timer += Time.deltaTime;
    }
}
