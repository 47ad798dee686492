using System.Globalization;
using TalmarEngine;

// Plays its clip once, as a one-shot of the game object's audio source, on the first frame at or
// after the start time, and says when.
public class OneShotAtTime : MonoBehaviour
{
    public AudioClip clip;
    public float startTime = 2f;
    bool played;

    void Update()
    {
        if (played || Time.time < startTime)
            return;
        played = true;
        AudioSource source = (AudioSource)GetComponent(typeof(AudioSource));
        source.PlayOneShot(clip);
        Debug.Log("OneShotAtTime played at " + Time.time.ToString("F4", CultureInfo.InvariantCulture));
    }
}
