using TalmarEngine;

// The script another behaviour refers to; its own field is set by the description too.
public class Partner : MonoBehaviour
{
    public string label = "unset";
}
