using TalmarEngine;

// A scene behaviour of the first pass: the player must find it in Assembly-CSharp-firstpass.dll.
public class FirstPassGreeter : MonoBehaviour
{
    public string word = "first pass";

    void Start()
    {
        Debug.Log("FirstPassGreeter started: " + word);
    }
}
