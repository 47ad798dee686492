using TalmarEngine;

// Plays its object's sound once and removes the object when the sound has ended.
public class SoundOnce : MonoBehaviour
{
    public bool armed = true;

    public void Play()
    {
        AudioSource source = audio;
        if (source && !source.isPlaying)
            source.Play();
        armed = true;
    }

    void Start()
    {
        AudioSource source = audio;
        if (armed && source)
            source.Play();
    }

    // Without an audio source there is nothing to wait for: an armed object goes at once.
    void Update()
    {
        if (!armed)
            return;
        AudioSource source = audio;
        if (source && source.isPlaying)
            return;
        Destroy(gameObject);
        Destroy(this);
    }
}
