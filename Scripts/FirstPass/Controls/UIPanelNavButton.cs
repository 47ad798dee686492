using TalmarEngine;

// A push button that shows, hides or steps through the panels of a panel manager. It acts on its
// invoking event before its own handling (look, sound, invocation, delegates); without a manager
// of its own it takes the shared one on first use.
public class UIPanelNavButton : UIPushButton
{
    public UIPanelSwitcher panelManager;
    public string panelName;
    public PanelButtonAction panelAction = PanelButtonAction.ShowPanel;
    public bool releaseOtherPointers = true;

    public override void OnInput(ref POINTER_INFO ptr)
    {
        if (isDeleted)
            return;
        if (!m_inputEnabled || isHidden)
        {
            base.OnInput(ref ptr);
            return;
        }
        if (ptr.inputEvent == whenToInvoke)
        {
            if (panelManager == null)
                panelManager = UIPanelSwitcher.instance;
            if (panelManager == null)
            {
                base.OnInput(ref ptr);
                return;
            }
            // No other finger goes on with a control while the menu changes.
            if (releaseOtherPointers && UIManager.Exists())
                UIManager.Instance.DetargetAllExcept(ptr.id);
            if (this == null || isDeleted)
                return;
            if (panelManager != null)
                RunAction(panelManager);
            if (this == null || isDeleted)
                return;
        }
        base.OnInput(ref ptr);
    }

    void RunAction(UIPanelSwitcher manager)
    {
        switch (panelAction)
        {
            case PanelButtonAction.ShowPanel: manager.BringIn(panelName); break;
            case PanelButtonAction.ShowPanelForwards: manager.BringIn(panelName, PanelDirection.Forwards); break;
            case PanelButtonAction.ShowPanelBackwards: manager.BringIn(panelName, PanelDirection.Backwards); break;
            case PanelButtonAction.HideIfShown:
                if (CurrentIsNamed(manager))
                    manager.Dismiss(PanelDirection.Forwards);
                break;
            case PanelButtonAction.HideCurrent: manager.Dismiss(PanelDirection.Forwards); break;
            case PanelButtonAction.TogglePanel:
                if (CurrentIsNamed(manager))
                    manager.Dismiss(PanelDirection.Forwards);
                else
                    manager.BringIn(panelName);
                break;
            case PanelButtonAction.NextPanel: manager.MoveForward(); break;
            case PanelButtonAction.PreviousPanel: manager.MoveBack(); break;
            case PanelButtonAction.ShowPanelImmediate: manager.BringInImmediate(panelName); break;
            case PanelButtonAction.HideCurrentImmediate: manager.DismissImmediate(PanelDirection.Forwards); break;
        }
    }

    bool CurrentIsNamed(UIPanelSwitcher manager)
    {
        UIPanelBase current = manager.CurrentPanel;
        return current != null && string.Compare(current.name, panelName, System.StringComparison.CurrentCultureIgnoreCase) == 0;
    }

    public override void Copy(SpriteRoot source, CopyFlags flags)
    {
        base.Copy(source, flags);
        UIPanelNavButton other = source as UIPanelNavButton;
        if (other == null || (flags & CopyFlags.Settings) == 0)
            return;
        panelManager = other.panelManager;
        panelAction = other.panelAction;
        panelName = other.panelName;
    }

    public new static UIPanelNavButton Create(string name, Vector3 pos) { return NewSpriteObject<UIPanelNavButton>(name, pos); }
    public new static UIPanelNavButton Create(string name, Vector3 pos, Quaternion rotation) { return NewSpriteObject<UIPanelNavButton>(name, pos, rotation); }
}
