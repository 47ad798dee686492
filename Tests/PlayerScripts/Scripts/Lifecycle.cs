using TalmarEngine;

// An object of the first scene that the level switch destroys.
public class Lifecycle : MonoBehaviour
{
    void OnDisable()
    {
        Debug.Log(name + " OnDisable");
    }

    void OnDestroy()
    {
        Debug.Log(name + " OnDestroy");
    }
}
