using System.Globalization;
using TalmarEngine;

// Slides its coin along x and turns it about y by a fixed step every frame; on the third frame it
// hands the coin over to the player object (keeping where it is in the world). Each frame ends
// with one line giving the coin's parent, world position and heading.
public class CoinMover : MonoBehaviour
{
    float step = 0.5f;
    float turnDegrees = 18f;
    int handOverFrame = 3;
    string newParentName = "Player";
    int frames;

    void Update()
    {
        frames++;
        transform.localPosition = transform.localPosition + new Vector3(step, 0f, 0f);
        transform.Rotate(0f, turnDegrees, 0f);
        if (frames == handOverFrame)
            transform.parent = GameObject.Find(newParentName).transform;

        Vector3 p = transform.position;
        Debug.Log("CoinMover frame " + frames + ": parent=" + transform.parent.name + " position=(" + F(p.x) + ", " +
                  F(p.y) + ", " + F(p.z) + ") yaw=" + F(transform.eulerAngles.y));
    }

    static string F(float value)
    {
        // Rounded to two places; a tiny negative rounds to zero rather than printing "-0.00".
        double rounded = System.Math.Round(value, 2);
        if (rounded == 0)
            rounded = 0;
        return rounded.ToString("0.00", CultureInfo.InvariantCulture);
    }
}
