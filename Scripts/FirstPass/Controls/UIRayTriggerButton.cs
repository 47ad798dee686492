using TalmarEngine;

// A push button pressed by the ray pointer: it sets the UI manager's ray state before its own
// handling. Held (invokeWhileActive), it keeps the ray active while its look is Active; tapped, it
// fires the ray for the next poll only. A lift (release, tap or release-off) always lets the ray
// go, since a lifted finger sends the button no further record.
public class UIRayTriggerButton : UIPushButton
{
    public override void OnInput(ref POINTER_INFO ptr)
    {
        if (isDeleted)
            return;
        if (!m_inputEnabled || isHidden)
        {
            base.OnInput(ref ptr);
            return;
        }
        UIManager manager = UIManager.Instance;
        if (manager != null)
        {
            if (invokeWhileActive)
            {
                bool lifted = PointerEvents.Acts(ref ptr);
                manager.rayState = !lifted && controlState == (int)ButtonState.Active ? UIManager.RAY_STATE.Active : UIManager.RAY_STATE.Inactive;
            }
            else if (ptr.inputEvent == whenToInvoke)
            {
                manager.rayState = UIManager.RAY_STATE.ActiveOnce;
            }
        }
        base.OnInput(ref ptr);
    }

    public new static UIRayTriggerButton Create(string name, Vector3 pos) { return NewSpriteObject<UIRayTriggerButton>(name, pos); }
    public new static UIRayTriggerButton Create(string name, Vector3 pos, Quaternion rotation) { return NewSpriteObject<UIRayTriggerButton>(name, pos, rotation); }
}
