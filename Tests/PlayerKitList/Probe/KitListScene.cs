using TalmarEngine;

// Fills the kit list scene: twenty rows made from the game bundle's KitListRow prefab, named and
// labelled "Row 0" to "Row 19". It logs the flick's release (a pointer listener of the UI manager)
// with the list's position, each snap, the first frame the position has held still for ten frames
// after a release, and each selection. Every line starts with "kit: ".
public class KitListScene : MonoBehaviour
{
    public UIScrollingList list;
    public GameObject rowPrefab;
    public UIManager manager;

    const int Rows = 20;
    const int StillFrames = 10;
    bool watching;
    float lastPosition;
    int stillFor;

    void Start()
    {
        for (int i = 0; i < Rows; i++)
        {
            IUIListObject row = list.CreateItem(rowPrefab, "Row " + i);
            if (row != null)
                row.gameObject.name = "Row " + i;
        }
        list.AddItemSnappedDelegate(item => Debug.Log("kit: snapped " + item.gameObject.name));
        list.AddValueChangedDelegate(c => Debug.Log("kit: selected " + (list.SelectedItem != null ? list.SelectedItem.gameObject.name : "none")));
        manager.AddPointerListener(Released);
    }

    void Released(POINTER_INFO ptr)
    {
        if (ptr.inputEvent != POINTER_INFO.EVENT_KIND.Release && ptr.inputEvent != POINTER_INFO.EVENT_KIND.ReleaseOff)
            return;
        Debug.Log("kit: list release " + list.ScrollPosition.ToString("0.000"));
        watching = true;
        lastPosition = list.ScrollPosition;
        stillFor = 0;
    }

    void LateUpdate()
    {
        if (!watching)
            return;
        float now = list.ScrollPosition;
        stillFor = now == lastPosition ? stillFor + 1 : 0;
        lastPosition = now;
        if (stillFor < StillFrames)
            return;
        Debug.Log("kit: list rest " + now.ToString("0.000"));
        watching = false;
    }
}
