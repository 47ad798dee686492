using System.Collections;
using TalmarEngine;

// Lets a game pad operate the main menu: a pulsing highlight moves through the current screen's items.
// The highlight's index is kept inside the current list, and items added beyond a screen's list are
// left out with a log line.
public class MenuPadNavigator : MonoBehaviour, IControlScheme
{
    public GameObject currentItem;
    public GameObject[] currentList;
    public GameObject[] menuItems0;
    public GameObject[] menuItems1;
    public GameObject[] menuItems2;
    public GameObject[] menuItems3;
    public GameObject[] menuItems4;
    public GameObject[] menuItems5;
    public GameObject[] menuItems6;
    public GameObject menu6Scroller;
    public GameObject[] menuItems7;
    public GameObject menu7Scroller;
    public AudioClip connectSound;
    public AudioClip disconnectSound;
    public Vector3 savedScale;
    public bool connected;
    public int itemIndex;
    public int menu6Count = 2;
    public int menu7Count = 1;
    public bool notifiedBefore;
    // The scroll position last asked of screen 6's or 7's list (-1 before any).
    [System.NonSerialized] public float requestedScroll = -1f;

    void Start()
    {
        currentList = menuItems0;
        HighlightItem();
    }

    GameObject[] ListOf(int screen)
    {
        switch (screen)
        {
            case 0: return menuItems0;
            case 1: return menuItems1;
            case 2: return menuItems2;
            case 3: return menuItems3;
            case 4: return menuItems4;
            case 5: return menuItems5;
            case 6: return menuItems6;
            case 7: return menuItems7;
        }
        return null;
    }

    public void SelectMenu(int screen)
    {
        if (screen >= 0 && screen <= 7)
            currentList = ListOf(screen);
        if (currentItem && currentItem.GetComponent<UIPushButton>())
            itemIndex = 0;
        HighlightItem();
    }

    public int AddMenu6Item(GameObject item)
    {
        if (menuItems6 == null || menu6Count >= menuItems6.Length)
        {
            Debug.Log("menu pad navigator " + name + ": screen 6 holds " + (menuItems6 == null ? 0 : menuItems6.Length) + " items; " +
                      (item ? item.name : "an item") + " is left out");
            return menu6Count;
        }
        menuItems6[menu6Count] = item;
        return ++menu6Count;
    }

    public void AddMenu7Item(GameObject item)
    {
        if (menuItems7 == null || menu7Count >= menuItems7.Length)
        {
            Debug.Log("menu pad navigator " + name + ": screen 7 holds " + (menuItems7 == null ? 0 : menuItems7.Length) + " items; " +
                      (item ? item.name : "an item") + " is left out");
            return;
        }
        menuItems7[menu7Count++] = item;
    }

    public bool IsConnected() { return connected; }

    void RestoreCurrent()
    {
        if (currentItem == null)
            return;
        Tweener.HaltTweens(currentItem);
        currentItem.transform.localScale = savedScale;
    }

    void HighlightItem()
    {
        RestoreCurrent();
        int length = currentList == null ? 0 : currentList.Length;
        if (itemIndex >= length)
            itemIndex = length > 0 ? length - 1 : 0;
        if (itemIndex < 0)
            itemIndex = 0;
        currentItem = length > 0 ? currentList[itemIndex] : null;
        if (currentItem != null)
            savedScale = currentItem.transform.localScale;
        if (currentItem == null || !connected)
            return;
        if (currentList == menuItems6 && itemIndex != 0 && itemIndex != 1 && itemIndex != 20 && menu6Scroller)
            ScrollTo(menu6Scroller, ScrollPosition(itemIndex, 2, menuItems6.Length, 4));
        else if (currentList == menuItems7 && itemIndex != 0 && menu7Scroller)
            ScrollTo(menu7Scroller, ScrollPosition(itemIndex, 1, menuItems7.Length, 2));
        if (currentItem == null)
            return;
        Hashtable pulse = Tweener.BuildTable("resize", new Vector3(1.15f, 1.15f, 1f), "duration", 0.2f, "curve", 19, "repeat", 2,
                                             "realClock", true);
        Tweener.HaltTweens(currentItem);
        currentItem.transform.localScale = Vector3.one;
        Tweener.ResizeToward(currentItem, pulse);
    }

    // The list position that brings the item into view: (index - first) / (length - inView). A list
    // too short to scroll stays at its top instead of at a position that is not a number.
    static float ScrollPosition(int index, int first, int length, int inView)
    {
        int span = length - inView;
        return span > 0 ? (index - (float)first) / span : 0f;
    }

    void ScrollTo(GameObject scroller, float position)
    {
        requestedScroll = position;
        var list = (UIScrollingList)scroller.GetComponent(typeof(UIScrollingList));
        if (list != null)
            list.ScrollListTo(position);
    }

    void NextItem()
    {
        int length = currentList == null ? 0 : currentList.Length;
        itemIndex = itemIndex + 1 >= length ? 0 : itemIndex + 1;
        HighlightItem();
    }

    void PreviousItem()
    {
        int length = currentList == null ? 0 : currentList.Length;
        itemIndex = itemIndex - 1 < 0 ? Mathf.Max(0, length - 1) : itemIndex - 1;
        HighlightItem();
    }

    // The list the activated item leads to, or the current one.
    GameObject[] NextList()
    {
        int i = itemIndex;
        if (currentList == menuItems0)
        {
            switch (i)
            {
                case 0: return menuItems1;
                case 1: return menuItems3;
                case 2: return menuItems4;
                case 3: return menuItems5;
                case 4: return menuItems6;
                case 5: return menuItems0;
            }
        }
        else if (currentList == menuItems1)
        {
            if (i == 1) return menuItems2;
            if (i == 2) return menuItems0;
        }
        else if (currentList == menuItems2)
        {
            if (i == 1) return menuItems1;
        }
        else if (currentList == menuItems3 || currentList == menuItems5)
        {
            if (i == 0) return menuItems0;
        }
        else if (currentList == menuItems4)
        {
            if (i == 7) return menuItems0;
        }
        else if (currentList == menuItems6)
        {
            if (i == 1) return menuItems7;
            if (i == 20) return menuItems0;
        }
        else if (currentList == menuItems7)
        {
            if (i == 0) return menuItems6;
        }
        return currentList;
    }

    // Taps the highlighted item's control as a finger would: the record names the control as its
    // target, which the control's listeners read (a shop row's buy button finds its item by it).
    void ActivateItem()
    {
        var tap = new POINTER_INFO { inputEvent = POINTER_INFO.EVENT_KIND.Tap };
        if (currentItem == null)
            return;
        GameObject item = currentItem;
        currentList = NextList();
        var button = item.GetComponent<UIPushButton>();
        if (button)
        {
            tap.target = button;
            ((IUIObject)button).OnInput(tap);
            if (!this)
                return;
            if (item && System.Array.IndexOf(GameTexts.NavResetItemNames, item.name) >= 0)
                itemIndex = 0;
            HighlightItem();
            return;
        }
        var control = (IUIObject)item.GetComponent(typeof(IUIObject));
        if (control != null)
        {
            tap.target = control;
            control.OnInput(tap);
        }
    }

    // Game-pad input.
    public void OnButton1(PadButtonState state) { }
    public void OnButton2(PadButtonState state) { }

    public void OnControllerConnected(bool isConnected)
    {
        connected = isConnected;
        if (isConnected)
        {
            PlayNotice(connectSound);
            HighlightItem();
        }
        else
        {
            RestoreCurrent();
            PlayNotice(disconnectSound);
        }
        notifiedBefore = true;
    }

    void PlayNotice(AudioClip clip)
    {
        if (clip != null && audio != null && notifiedBefore)
            audio.PlayOneShot(clip);
    }

    public void OnButton3(PadButtonState state) { }
    public void OnButton4(PadButtonState state) { }

    public void OnButton5(PadButtonState state)
    {
        if (state == PadButtonState.Pressed)
            ActivateItem();
    }

    public void OnButton6(PadButtonState state) { }
    public void OnButton7(PadButtonState state) { }
    public void OnButton8(PadButtonState state) { }
    public void OnButton9(PadButtonState state) { }
    public void OnButton10(PadButtonState state) { }

    public void OnDirectionUp(PadButtonState state)
    {
        if (state == PadButtonState.Pressed)
            PreviousItem();
    }

    public void OnDirectionDown(PadButtonState state)
    {
        if (state == PadButtonState.Pressed)
            NextItem();
    }

    public void OnDirectionLeft(PadButtonState state)
    {
        if (state == PadButtonState.Pressed)
            PreviousItem();
    }

    public void OnDirectionRight(PadButtonState state)
    {
        if (state == PadButtonState.Pressed)
            NextItem();
    }

    public void OnPadDirection(Vector2 direction) { }
    public void OnLeftStick(Vector2 value, TouchPhase phase) { }
    public void OnRightStick(Vector2 value, TouchPhase phase) { }
}
