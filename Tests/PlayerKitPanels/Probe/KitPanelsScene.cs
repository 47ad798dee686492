using TalmarEngine;

// Logs each completed mode transition of the menu's panels as "kit: <panel> <mode>", and keeps
// the frame in which the Loading panel last came in, for the next level to report.
public class KitPanelsScene : MonoBehaviour
{
    public const string LoadingPanelName = "Loading";

    public UIPanelSwitcher menu;

    public static int loadingShownFrame = -1;

    void Awake()
    {
        Component[] found = menu.GetComponentsInChildren(typeof(UIPanelBase), true);
        foreach (Component c in found)
        {
            UIPanelBase panel = (UIPanelBase)c;
            for (int i = 0; i < UIPanelBase.ModeCount; i++)
            {
                string line = "kit: " + panel.name + " " + (PanelTransition)i;
                bool loadingIn = panel.name == LoadingPanelName && i == (int)PanelTransition.BringInForward;
                panel.Transitions.list[i].AddCompletedHandler(t =>
                {
                    Debug.Log(line);
                    if (loadingIn)
                        loadingShownFrame = Time.frameCount;
                });
            }
        }
    }
}
