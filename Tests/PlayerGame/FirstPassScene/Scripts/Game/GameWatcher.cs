using TalmarEngine;

// A game behaviour holding a first-pass behaviour in a field: the game assembly sees the first pass.
public class GameWatcher : MonoBehaviour
{
    public FirstPassGreeter greeter;

    void Start()
    {
        Debug.Log("GameWatcher sees: " + (greeter != null ? greeter.word : "nothing"));
    }
}
