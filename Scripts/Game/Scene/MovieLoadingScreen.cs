using System.Collections;
using TalmarEngine;

// Plays a movie and loads a level in the background.
[ContractShell]
public class MovieLoadingScreen : MonoBehaviour
{
    public string movieName;
    public string levelName = GameTexts.FirstLevelName;
    public bool loading;

    public void PlayMovieAndLoad() { ContractShellAttribute.NotBuilt("MovieLoadingScreen.PlayMovieAndLoad"); }
    public void LoadIfIdle() { ContractShellAttribute.NotBuilt("MovieLoadingScreen.LoadIfIdle"); }
    public IEnumerator LoadLevelInBackground() { ContractShellAttribute.NotBuilt("MovieLoadingScreen.LoadLevelInBackground"); yield break; }
}
