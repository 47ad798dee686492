using TalmarEngine;

// Plays animations on its enemy by name for other objects and remembers that it was asked to. Its
// touch receivers take the touch ray-caster's messages to the enemy and do nothing.
public class ActorAnimationRelay : MonoBehaviour
{
    public GameObject actorObject;
    public bool animationRequested;
    public float unusedValueA = 35f;
    public float unusedValueB = 2.5f;
    public GameObject unusedObject;
    public bool unusedFlag;

    public void PlayActorAnimation(string name)
    {
        ActorController actor = actorObject ? actorObject.GetComponent<ActorController>() : null;
        if (actor)
            actor.PlayAnimation(name);
        animationRequested = true;
    }

    public void SetAnimationRequested(bool value) { animationRequested = value; }
    public bool GetAnimationRequested() { return animationRequested; }

    void OnTouchBegan(Touch touch) { }
    void OnTouchMoved(Touch touch) { }
    void OnTouchEnded(TouchInfo touch) { }
    void OnTouchEndedOutside(TouchInfo touch) { }
}
