using TalmarEngine;

// Plays one of its clips at random, never the same one twice in a row when it has another.
public class RandomSoundPlayer : MonoBehaviour
{
    public AudioClip[] clips;
    public AudioClip lastClip;
    public bool playOnStart;

    void Start()
    {
        if (playOnStart)
            PlayRandom();
    }

    public void PlayRandom()
    {
        if (clips == null || clips.Length == 0)
            return;
        int index = Random.Range(0, clips.Length);
        if (lastClip && clips.Length > 1 && HasOtherClip())
            while (clips[index] == lastClip)
                index = Random.Range(0, clips.Length);
        AudioClip clip = clips[index];
        AudioSource source = audio;
        if (source && clip)
            source.PlayOneShot(clip);
        lastClip = clip;
    }

    // A list that holds only the last clip (listed several times) has nothing else to draw: that
    // clip plays again.
    bool HasOtherClip()
    {
        foreach (AudioClip clip in clips)
            if (clip != lastClip)
                return true;
        return false;
    }
}
