using System.Collections;
using TalmarEngine;

// Plays a movie and loads a level in the background meanwhile.
public class MovieLoadingScreen : MonoBehaviour
{
    public string movieName;
    public string levelName = GameTexts.FirstLevelName;
    public bool loading;

    // Starts the load (its first step runs at once), then the movie.
    public void PlayMovieAndLoad()
    {
        StartCoroutine(LoadLevelInBackground());
        iPhoneUtils.PlayMovie(movieName + GameTexts.MovieFileSuffix, new Color(0f, 0f, 0f, 0f), 2, 1);
    }

    public void LoadIfIdle()
    {
        if (!loading)
            StartCoroutine(LoadLevelInBackground());
    }

    public IEnumerator LoadLevelInBackground()
    {
        loading = true;
        yield return Application.LoadLevelAsync(levelName);
    }
}
