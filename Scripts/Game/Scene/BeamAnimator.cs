using TalmarEngine;

// Scrolls, tiles and pulses the width of its object's line renderer.
public class BeamAnimator : MonoBehaviour
{
    public LineRenderer beamLine;
    public float scrollSpeed = 0.5f;
    public float pulseRate = 1.5f;
    public float tiling = 1.0f;
    public float widthScale = 0.5f;
    public float minWidth = 0.2f;
    public float unused;
    public float speedFactor = 1.0f;

    void Start()
    {
        beamLine = GetComponent<LineRenderer>();
    }

    // t folded back and forth into 0 to 1.
    public static float Triangle(float t)
    {
        float m = t % 2f;
        if (m < 0f)
            m += 2f;
        return 1f - Mathf.Abs(m - 1f);
    }

    void Update()
    {
        if (!beamLine)
            return;
        Material material = beamLine.sharedMaterial;
        if (material)
        {
            material.mainTextureOffset = new Vector2(20f, material.mainTextureOffset.y);
            material.SetTextureOffset(GameTexts.BeamTextureProperty, new Vector2(-Time.time * speedFactor * scrollSpeed, 0f));
        }
        float width = Mathf.Max(minWidth, Triangle(Time.time * pulseRate)) * widthScale;
        beamLine.SetWidth(width, width);
        if (material)
            material.SetTextureScale(GameTexts.BeamTextureProperty, new Vector2(20f * tiling, tiling));
    }
}
