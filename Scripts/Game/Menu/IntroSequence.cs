using TalmarEngine;

// The intro screen: a sprite bar grows, the screen object slides aside, then the next level loads.
public class IntroSequence : MonoBehaviour
{
    public GameObject barObject;
    public string nextLevel;
    public float barWidth = 0.1f;
    public float growthRate = 1f;
    public bool sliding;
    public Vector3 slideTarget = new Vector3(9.245f, 4.36f, -8.55f);
    public float slideSpeed = 18f;
    public bool slideArmed = true;

    const float BarHeight = 0.1f;
    const float SlideWidth = 6f;
    const float LoadWidth = 10.52f;

    public IntroSequence()
    {
        nextLevel = GameTexts.IntroNextLevel;
    }

    // The bar's size is set from the first frame on: the sprite has no quad before it woke.
    void Start()
    {
        UnloadAssets();
        BeginIntro();
    }

    public void UnloadAssets()
    {
        Resources.UnloadUnusedAssets();
    }

    public void BeginIntro()
    {
        SpriteRoot bar = Bar();
        if (bar != null)
            bar.Resize(barWidth, BarHeight);
        else
            Application.LoadLevel(nextLevel);
        System.GC.Collect();
    }

    SpriteRoot Bar()
    {
        return barObject ? (SpriteRoot)barObject.GetComponent(typeof(SpriteRoot)) : null;
    }

    void Update()
    {
        SpriteRoot bar = Bar();
        if (bar != null)
        {
            barWidth += growthRate * Time.deltaTime;
            bar.Resize(barWidth, BarHeight);
            if (bar.quadWidth > SlideWidth && slideArmed)
            {
                sliding = true;
                slideArmed = false;
            }
            if (bar.quadWidth > LoadWidth)
                Application.LoadLevel(nextLevel);
        }
        Vector3 position = transform.position;
        if (sliding && slideTarget != position)
        {
            float x = position.x + slideSpeed * Time.deltaTime;
            if (slideTarget.x < x)
            {
                transform.position = slideTarget;
                sliding = false;
            }
            else
                transform.position = new Vector3(x, position.y, position.z);
        }
    }
}
