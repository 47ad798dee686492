using TalmarEngine;

// Holds the target object a spawn point hands to each actor it configures.
public class ActorTargetHolder : MonoBehaviour
{
    public GameObject targetObject;
}
