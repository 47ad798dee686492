using TalmarEngine;

// The second level's greeting, with how many frames after the loading panel came in it woke.
public class KitSecondLevel : MonoBehaviour
{
    void Awake()
    {
        Debug.Log("kit: loaded " + Application.loadedLevelName);
        Debug.Log("kit timing: woke " + (Time.frameCount - KitPanelsScene.loadingShownFrame) + " frames after the loading panel came in");
    }
}
