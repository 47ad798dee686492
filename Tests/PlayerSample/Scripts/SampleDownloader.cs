using System.Collections;
using TalmarEngine;

// The first scene's script: asks the server named by TALMAR_SAMPLE_URL for a file it drops, then
// for the greeting, waiting for each download in its coroutine; stores the greeting as a
// preference and loads the second scene by name.
public class SampleDownloader : MonoBehaviour
{
    void Awake() { Debug.Log("SampleDownloader Awake in level " + Application.loadedLevel); }

    IEnumerator Start()
    {
        string server = System.Environment.GetEnvironmentVariable("TALMAR_SAMPLE_URL");
        if (string.IsNullOrEmpty(server))
        {
            Debug.Log("SampleDownloader has no server to ask");
            Application.Quit();
            yield break;
        }

        WWW broken = new WWW(server + "/broken.txt");
        yield return broken;
        Debug.Log("SampleDownloader broken: done=" + broken.isDone + " error=" + (broken.error ?? "none"));

        int startFrame = Time.frameCount;
        WWW greeting = new WWW(server + "/greeting.txt");
        bool doneAtYield = greeting.isDone;
        yield return greeting;
        Debug.Log("SampleDownloader greeting: done at yield=" + doneAtYield + " done=" + greeting.isDone +
                  " error=" + (greeting.error ?? "none") + " frames waited=" + (Time.frameCount - startFrame));
        Debug.Log("SampleDownloader text: " + greeting.text);

        PlayerPrefs.SetString("greeting", greeting.text);
        PlayerPrefs.Save();
        Application.LoadLevel("Finish");
    }
}
