using TalmarEngine;

// Wires the kit buttons scene: the Play button's input and value-changed delegates log what they
// see (a change also adds a quarter to the progress bar), its invoked method and the Quit button's
// log their invocation, and the Locked button is switched off. Every line starts with "kit: ".
public class KitButtonsScene : MonoBehaviour
{
    public UIPushButton play;
    public TextPushButton quit;
    public UIPushButton locked;
    public UIFillBar progress;

    void Start()
    {
        play.AddInputDelegate(PlayInput);
        play.AddValueChangedDelegate(PlayChanged);
        play.scriptWithMethodToInvoke = this;
        play.methodToInvoke = "PlayInvoked";
        quit.scriptWithMethodToInvoke = this;
        quit.methodToInvoke = "QuitInvoked";
        locked.scriptWithMethodToInvoke = this;
        locked.methodToInvoke = "LockedInvoked";
        locked.AddInputDelegate(LockedInput);
        locked.inputEnabled = false;
    }

    void PlayInput(ref POINTER_INFO ptr)
    {
        if (ptr.inputEvent != POINTER_INFO.EVENT_KIND.NoChange)
            Debug.Log("kit: Play input " + ptr.inputEvent);
    }

    void PlayChanged(IUIObject control)
    {
        Debug.Log("kit: Play changed");
        progress.Value = progress.Value + 0.25f;
    }

    void LockedInput(ref POINTER_INFO ptr) { Debug.Log("kit: Locked input " + ptr.inputEvent); }

    public void PlayInvoked() { Debug.Log("kit: Play invoked"); }
    public void QuitInvoked() { Debug.Log("kit: Quit invoked"); }
    public void LockedInvoked() { Debug.Log("kit: Locked invoked"); }
}
