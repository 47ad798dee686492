using System.Collections;
using TalmarEngine;

// Loads the level of 250 lightmaps, then the level of 10 twice, each additively and a frame apart,
// then quits.
public class LightmapLoader : MonoBehaviour
{
    IEnumerator Start()
    {
        foreach (int level in new int[] { 1, 2, 2 })
        {
            Application.LoadLevelAdditive(level);
            yield return null;
            yield return null;
            Debug.Log("LightmapLoader loaded level " + level);
        }
        Application.Quit();
    }
}
