using TalmarEngine;

// A radio button that shows its panel through a panel manager when it is set.
public class UITabRadioButton : UIRadioControlBase
{
    public UIPanelSwitcher panelManager;
    public UIPanelBase panel;
    public bool toggleMode;
    public bool panelShowingAtStart = true;
    [System.NonSerialized] public bool panelShowing = true;
    [System.NonSerialized] public bool inputInProgress;

    public override bool Value
    {
        get { return value; }
        set
        {
            base.Value = value;
            if (!toggleMode && panelShowing == value)
                return;
            if (toggleMode && inputInProgress)
                return;
            if (panelManager != null)
            {
                if (value)
                    panelManager.BringIn(panel, PanelDirection.Forwards);
                else if (panelManager.CurrentPanel == panel)
                    panelManager.Dismiss();
            }
            else if (panel != null)
            {
                if (value)
                    panel.BringIn();
                else
                    panel.Dismiss();
            }
            panelShowing = value;
        }
    }

    public override void Start()
    {
        if (hasStarted)
            return;
        base.Start();
        if (Application.isPlaying)
        {
            if (panelManager == null && panel != null && panel.Container is UIPanelSwitcher)
                panelManager = (UIPanelSwitcher)panel.Container;
            panelShowing = panelShowingAtStart;
            Value = panelShowingAtStart;
        }
        if (Batched() && IsHidden())
            SetHidden(true);
    }

    public override void OnInput(ref POINTER_INFO ptr)
    {
        if (isDeleted)
            return;
        inputInProgress = true;
        base.OnInput(ref ptr);
        if (!isDeleted && inputEnabled && !IsHidden() && panel != null && ptr.inputEvent == whenToInvoke)
            TapStep();
        inputInProgress = false;
    }

    void TapStep()
    {
        if (toggleMode)
        {
            if (panelManager != null)
            {
                if (panelManager.CurrentPanel == panel)
                {
                    panelManager.Dismiss(PanelDirection.Forwards);
                    panelShowing = false;
                }
                else
                {
                    panelManager.BringIn(panel);
                    panelShowing = true;
                }
            }
            else
            {
                if (panelShowing)
                    panel.Dismiss();
                else
                    panel.BringIn();
                panelShowing = !panelShowing;
            }
            base.Value = panelShowing;
            return;
        }
        if (panelManager != null)
            panelManager.BringIn(panel, PanelDirection.Forwards);
        else
            panel.BringIn();
    }

    public override void Copy(SpriteRoot source, CopyFlags flags)
    {
        base.Copy(source, flags);
        UITabRadioButton b = source as UITabRadioButton;
        if (b == null)
            return;
        if ((flags & CopyFlags.Settings) != 0)
        {
            toggleMode = b.toggleMode;
            panelManager = b.panelManager;
            panel = b.panel;
            panelShowingAtStart = b.panelShowingAtStart;
        }
        if ((flags & CopyFlags.State) != 0)
            Value = b.Value;
    }

    public new static UITabRadioButton Create(string name, Vector3 pos) { return ControlSupport.NewObject<UITabRadioButton>(name, pos); }

    public new static UITabRadioButton Create(string name, Vector3 pos, Quaternion rotation) { return ControlSupport.NewObject<UITabRadioButton>(name, pos, rotation); }
}
