using TalmarEngine;
using System.Collections;

// A push button that loads a level, optionally after bringing in a loading panel. It acts after
// its own handling; with a loading panel the level loads one frame after the panel's bring-in
// ends, otherwise one frame after the button's delay.
public class UILevelLoadButton : UIPushButton
{
    const string StartLoadingName = "StartLoading";

    public string levelName;
    public UIPanelBase loadingPanel;

    public override void OnInput(ref POINTER_INFO ptr)
    {
        if (isDeleted)
            return;
        base.OnInput(ref ptr);
        if (this == null || isDeleted)
            return;
        if (!m_inputEnabled || isHidden || ptr.inputEvent != whenToInvoke)
            return;
        if (loadingPanel != null)
        {
            // A loading panel held by anything but a panel manager is refused here, before any
            // delegate is added or transition started.
            UIPanelSwitcher manager = (UIPanelSwitcher)loadingPanel.Container;
            loadingPanel.AddTempTransitionDelegate(OnLoadingPanelShown);
            if (manager != null)
                manager.BringIn(loadingPanel);
            else
                loadingPanel.StartTransition(PanelTransition.BringInForward);
        }
        else
        {
            Invoke(StartLoadingName, delay);
        }
    }

    public override void Copy(SpriteRoot source, CopyFlags flags)
    {
        base.Copy(source, flags);
        UILevelLoadButton other = source as UILevelLoadButton;
        if (other == null || (flags & CopyFlags.Settings) == 0)
            return;
        levelName = other.levelName;
        loadingPanel = other.loadingPanel;
    }

    public void StartLoading() { StartCoroutine(LoadLevelRoutine()); }

    public IEnumerator LoadLevelRoutine()
    {
        yield return null;
        Application.LoadLevel(levelName);
    }

    public void OnLoadingPanelShown(UIPanelBase panel, VexTransition transition) { StartLoading(); }

    public new static UILevelLoadButton Create(string name, Vector3 pos) { return NewSpriteObject<UILevelLoadButton>(name, pos); }
    public new static UILevelLoadButton Create(string name, Vector3 pos, Quaternion rotation) { return NewSpriteObject<UILevelLoadButton>(name, pos, rotation); }
}
