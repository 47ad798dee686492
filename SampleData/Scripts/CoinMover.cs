using System.Globalization;
using TalmarEngine;

// Slides its coin along x and turns it about y by a fixed step every frame; on the hand-over frame
// it moves the coin under the new parent (keeping where it is in the world) and plays the pickup
// sound once through the coin's audio source. Each frame ends with one line giving the coin's
// parent, world position and heading. The steps, the new parent and the sound are set in the
// sample's description (mainData.json).
public class CoinMover : MonoBehaviour
{
    public float step = 0.25f;
    public float turnDegrees = 10f;
    public int handOverFrame = 3;
    public Transform newParent;
    public AudioClip pickupSound;
    int frames;

    void Update()
    {
        frames++;
        transform.localPosition = transform.localPosition + new Vector3(step, 0f, 0f);
        transform.Rotate(0f, turnDegrees, 0f);
        if (frames == handOverFrame && newParent != null)
        {
            transform.parent = newParent;
            AudioSource sound = (AudioSource)GetComponent(typeof(AudioSource));
            if (sound != null && pickupSound != null)
                sound.PlayOneShot(pickupSound);
        }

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
