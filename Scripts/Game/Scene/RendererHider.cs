using TalmarEngine;

// Sets its renderer's visibility at start and removes its object on request.
public class RendererHider : MonoBehaviour
{
    public bool startVisible = true;

    void Start()
    {
        Renderer shown = renderer;
        if (shown)
            shown.enabled = startVisible;
    }

    public void DestroySelf()
    {
        Destroy(gameObject);
        Destroy(this);
    }
}
