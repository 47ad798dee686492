using TalmarEngine;

// The second scene: what came through the level switch, then the quit.
public class LevelChecker : MonoBehaviour
{
    void Start()
    {
        GameObject keeper = GameObject.Find("Keeper");
        GameObject child = GameObject.Find("Keeper Child");
        Debug.Log("LevelChecker in level " + Application.loadedLevel + ": Keeper " + (keeper != null ? "kept" : "gone") +
                  " with its script " + (keeper != null && keeper.GetComponent<Keeper>() != null ? "kept" : "gone") +
                  ", its child " + (child != null && child.transform.parent == keeper.transform ? "kept" : "gone") +
                  ", Temporary " + (GameObject.Find("Temporary") != null ? "kept" : "gone") +
                  ", DelayProbe " + (GameObject.Find("Prober") != null ? "kept" : "gone"));
        Application.Quit();
    }
}
