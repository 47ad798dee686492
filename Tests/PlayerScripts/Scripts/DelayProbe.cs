using System.Collections;
using TalmarEngine;

// Delays on game time: under a capture frame rate of 60 and a time scale of 0.5 every frame advances
// game time by 0.5 / 60 s, so a delay of 0.1 s is due in the twelfth frame after it was asked for.
// After 60 frames it keeps the Keeper through a level switch and loads the second level.
public class DelayProbe : MonoBehaviour
{
    int startFrame;
    int repeats;
    GameObject doomed;
    bool doomReported;

    void Start()
    {
        Time.captureFramerate = 60;
        Time.timeScale = 0.5f;
        startFrame = Time.frameCount;
        doomed = new GameObject("Doomed");
        Destroy(doomed, 0.1f);
        Invoke("Invoked", 0.1f);
        InvokeRepeating("Repeated", 0.1f, 0.1f);
        StartCoroutine(Waiting());
    }

    int Frames()
    {
        return Time.frameCount - startFrame;
    }

    void Invoked()
    {
        Debug.Log("DelayProbe Invoke ran " + Frames() + " frames later");
    }

    void Repeated()
    {
        repeats++;
    }

    IEnumerator Waiting()
    {
        yield return new WaitForSeconds(0.1f);
        Debug.Log("DelayProbe WaitForSeconds resumed " + Frames() + " frames later");
    }

    void LateUpdate()
    {
        if (doomed == null && !doomReported)
        {
            doomReported = true;
            Debug.Log("DelayProbe Destroy took the object " + Frames() + " frames later");
        }
        if (Frames() == 60)
        {
            Debug.Log("DelayProbe InvokeRepeating ran " + repeats + " times in 60 frames");
            CancelInvoke();
            Object.DontDestroyOnLoad(GameObject.Find("Keeper"));
            Application.LoadLevel(1);
        }
    }
}
