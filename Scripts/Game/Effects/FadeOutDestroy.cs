using TalmarEngine;

// Fades its object's material out once told to, then removes the object (about 3.3 s).
public class FadeOutDestroy : MonoBehaviour
{
    public float alpha = 1f;
    public bool fading;

    public void StartFade()
    {
        fading = true;
    }

    void Update()
    {
        UpdateFade();
    }

    public void UpdateFade()
    {
        if (!fading)
            return;
        alpha -= 0.3f * Time.deltaTime;
        Renderer shown = renderer;
        if (shown && shown.material)
            shown.material.color = new Color(1f, 1f, 1f, alpha);
        if (alpha < 0f)
        {
            Destroy(gameObject);
            Destroy(this);
        }
    }
}
