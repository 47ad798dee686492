using TalmarEngine;

// The object kept through the level switch: its frame count is the state it takes along.
public class Keeper : MonoBehaviour
{
    int frames;

    void Update()
    {
        frames++;
    }

    void OnEnable()
    {
        Debug.Log("Keeper OnEnable in level " + Application.loadedLevel);
    }

    void OnDisable()
    {
        Debug.Log("Keeper OnDisable in level " + Application.loadedLevel);
    }

    void OnDestroy()
    {
        Debug.Log("Keeper OnDestroy");
    }

    void OnLevelWasLoaded(int level)
    {
        Debug.Log("Keeper kept into level " + level + " after " + frames + " frames");
    }
}
