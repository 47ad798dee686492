using TalmarEngine;

// A script of the dialect's first pass, inside the game's folder: it uses the dialect's own array,
// so its assembly compiles only against the dialect's runtime.
public class DialectTally : MonoBehaviour
{
    void Start()
    {
        TalmarScript.Lang.Array items = new TalmarScript.Lang.Array(3, 4);
        items.Push(5);
        Debug.Log("DialectTally counted " + items.Count);
    }
}
