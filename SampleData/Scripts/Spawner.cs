using System.Globalization;
using TalmarEngine;

// Makes one copy of its coin on the copy frame, offset from it, and destroys the copy on the
// destroy frame. Each frame ends with one line telling whether a copy exists and where. The copy
// carries this script too; it only counts its frames.
public class Spawner : MonoBehaviour
{
    public int copyFrame = 2;
    public int destroyFrame = 4;
    public Vector3 copyOffset = new Vector3(0f, 1f, 0f);
    int frames;
    GameObject copy;

    void Update()
    {
        frames++;
        if (name.EndsWith("(Clone)"))
            return;
        if (frames == copyFrame)
            copy = (GameObject)Instantiate(gameObject, transform.position + copyOffset, transform.rotation);
        if (frames == destroyFrame)
            Destroy(copy);

        GameObject found = GameObject.Find("Coin B(Clone)");
        string state = "none";
        if (found != null)
        {
            Vector3 p = found.transform.position;
            state = found.name + " at (" + F(p.x) + ", " + F(p.y) + ", " + F(p.z) + ")";
        }
        Debug.Log("Spawner frame " + frames + ": copy=" + state);
    }

    static string F(float value)
    {
        double rounded = System.Math.Round(value, 2);
        if (rounded == 0)
            rounded = 0;
        return rounded.ToString("0.00", CultureInfo.InvariantCulture);
    }
}
