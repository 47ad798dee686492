using System.Collections.Generic;
using TalmarEngine;

// Hands the pad's connection state to the level's control schemes at start (on the pad platform
// only), reads a key as a pad button state, and holds the left stick's shared point.
public class InputSetup : MonoBehaviour
{
    public GameObject[] schemeObjects;
    public IControlScheme[] schemes;
    List<IControlScheme> m_Found = new List<IControlScheme>();
    public bool padConnected;
    public bool applyOnStart;

    public static Vector2 leftStickPoint = new Vector2(180f, 180f);

    const int PadPlatform = 11;

    void Start()
    {
        if ((int)Application.platform != PadPlatform || !applyOnStart)
            return;
        m_Found.Clear();
        if (schemeObjects != null)
            foreach (GameObject holder in schemeObjects)
            {
                if (holder == null)
                    continue;
                foreach (Component found in holder.GetComponents(typeof(IControlScheme)))
                    if (found is IControlScheme)
                        m_Found.Add((IControlScheme)found);
            }
        schemes = m_Found.ToArray();
        foreach (IControlScheme scheme in schemes)
        {
            // A scheme's answer may remove another: skip the ones gone since.
            var component = scheme as Component;
            if (component != null && component)
                scheme.OnControllerConnected(padConnected);
        }
    }

    // Down this frame, held, released this frame, or none, in that order of precedence.
    public PadButtonState ReadKeyState(string key)
    {
        if (Input.GetKeyDown(key))
            return PadButtonState.Pressed;
        if (Input.GetKey(key))
            return PadButtonState.Held;
        if (Input.GetKeyUp(key))
            return PadButtonState.Released;
        return PadButtonState.None;
    }
}
