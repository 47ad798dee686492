using TalmarEngine;

// Marks the body of a ragdoll: the actor's remains are laid where this transform lies.
public class RagdollBody : MonoBehaviour
{
    // The body part to follow; the marker's own transform when empty.
    public Transform body;
}
