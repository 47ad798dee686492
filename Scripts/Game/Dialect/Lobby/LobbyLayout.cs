using TalmarEngine;

// Where the lobby's windows and panels stand on a screen of a given size (GUI pixels). The windows
// keep their sizes and places where the screen has room for them and move or shrink to stay whole
// on it where it has not (the 480 x 320 phone): nothing of the lobby lies off the screen or under
// another of its windows. The behaviours lay out again whenever the screen's size changes (the view
// turns to landscape after the lobby has started).
public static class LobbyLayout
{
    // The room kept free at the screen's edges and between two windows.
    public const int Margin = 8;

    public const int NameWindowWidth = 300;
    public const int NameWindowHeight = 136;
    public const int MenuWidth = 300;
    public const int MenuHeight = 200;

    // The server panel: a title band, four rows of a caption and its value, the buttons' row.
    public const int PanelWidth = 400;
    public const int PanelHeight = 150;
    public const int PanelFirstRow = 28;
    public const int RowHeight = 20;
    public const int CaptionX = 10;
    public const int CaptionWidth = 140;
    public const int ValueX = 150;
    public const int ButtonWidth = 150;
    public const int ButtonInset = 25;
    public const int ButtonRowY = PanelHeight - 30;

    // The chat below the panel.
    public const int ChatWidth = 500;
    public const int ChatHeight = 180;
    public const int ChatMinHeight = 130;

    // The host list and the direct-connect form beside it (below it where the screen is narrow).
    public const int ListWidth = 380;
    public const int ListHeight = 280;
    public const int ListMinHeight = 120;
    public const int ConnectWidth = 220;
    public const int ConnectHeight = 164;
    public const int ConnectGap = 35;
    public const int ListLeftOfMiddle = 305;

    // The quick-join and loading boxes and the text inside them.
    public const int BoxWidth = 280;
    public const int BoxHeight = 50;
    public const int BoxTextInset = 10;

    // True once when the screen's size differs from the one the caller laid out for.
    public static bool ScreenChanged(ref Vector2 laidOutFor)
    {
        Vector2 now = new Vector2(Screen.width, Screen.height);
        if (now == laidOutFor)
            return false;
        laidOutFor = now;
        return true;
    }

    // A rectangle of the given size in the middle of the screen, shrunk to the screen less its margins.
    public static Rect Centred(int screenWidth, int screenHeight, int width, int height)
    {
        int w = Mathf.Min(width, screenWidth - 2 * Margin);
        int h = Mathf.Min(height, screenHeight - 2 * Margin);
        return new Rect(screenWidth / 2 - w / 2, screenHeight / 2 - h / 2, w, h);
    }

    public static Rect NameWindow(int screenWidth, int screenHeight)
    {
        return Centred(screenWidth, screenHeight, NameWindowWidth, NameWindowHeight);
    }

    public static Rect MainMenu(int screenWidth, int screenHeight)
    {
        return Centred(screenWidth, screenHeight, MenuWidth, MenuHeight);
    }

    // The chat's height below the panel: the given one where the screen has room for both, else
    // what is left, never less than its title, two lines and its input field.
    static int ChatHeightFor(int screenHeight, int chatHeight)
    {
        int room = screenHeight - 2 * Margin - PanelHeight - Margin;
        return Mathf.Max(ChatMinHeight, Mathf.Min(chatHeight, room));
    }

    // The panel and the chat stand in one column, in the middle of the screen where it is tall
    // enough, else from its top margin down.
    static int ColumnTop(int screenHeight, int chatHeight)
    {
        int column = PanelHeight + Margin + ChatHeightFor(screenHeight, chatHeight);
        return Mathf.Max(Margin, (screenHeight - column) / 2);
    }

    public static Rect ServerPanel(int screenWidth, int screenHeight)
    {
        int w = Mathf.Min(PanelWidth, screenWidth - 2 * Margin);
        return new Rect(screenWidth / 2 - w / 2, ColumnTop(screenHeight, ChatHeight), w, PanelHeight);
    }

    // The chat of the given size (the chat's own fields; the lobby's is ChatWidth x ChatHeight).
    public static Rect Chat(int screenWidth, int screenHeight, int width, int height)
    {
        int w = Mathf.Min(width, screenWidth - 2 * Margin);
        int top = ColumnTop(screenHeight, height) + PanelHeight + Margin;
        int h = Mathf.Min(ChatHeightFor(screenHeight, height), screenHeight - Margin - top);
        return new Rect(screenWidth / 2 - w / 2, top, w, h);
    }

    // Row i (0 to 3) of the server panel: the caption and its value on one line, in panel space.
    public static Rect PanelCaption(int row)
    {
        return new Rect(CaptionX, PanelFirstRow + row * RowHeight, CaptionWidth, RowHeight);
    }

    public static Rect PanelValue(int row, int panelWidth)
    {
        return new Rect(ValueX, PanelFirstRow + row * RowHeight, panelWidth - ValueX - CaptionX, RowHeight);
    }

    // The start button (or, on a client, the waiting text) on the left, the leave button on the right.
    public static Rect PanelStart()
    {
        return new Rect(ButtonInset, ButtonRowY, ButtonWidth, RowHeight);
    }

    public static Rect PanelWaiting(int panelWidth)
    {
        return new Rect(ButtonInset, ButtonRowY, panelWidth - 2 * ButtonInset - ButtonWidth - Margin, RowHeight);
    }

    public static Rect PanelLeave(int panelWidth)
    {
        return new Rect(panelWidth - ButtonInset - ButtonWidth, ButtonRowY, ButtonWidth, RowHeight);
    }

    // The list and the form side by side where the screen is wide enough for both, as far left of
    // the middle as they always stood; else the list across the top and the form below it.
    static bool SideBySide(int screenWidth)
    {
        return screenWidth / 2 - ListLeftOfMiddle >= Margin &&
               screenWidth / 2 - ListLeftOfMiddle + ListWidth + ConnectGap + ConnectWidth <= screenWidth - Margin;
    }

    public static Rect HostList(int screenWidth, int screenHeight)
    {
        if (SideBySide(screenWidth))
        {
            Rect r = new Rect(screenWidth / 2 - ListLeftOfMiddle, screenHeight / 2 - ListHeight / 2, ListWidth, ListHeight);
            return Inside(r, screenWidth, screenHeight);
        }
        int w = screenWidth - 2 * Margin;
        int h = Mathf.Min(ListHeight, screenHeight - 3 * Margin - ConnectHeight);
        return new Rect(Margin, Margin, w, Mathf.Max(ListMinHeight, h));
    }

    public static Rect DirectConnect(int screenWidth, int screenHeight)
    {
        Rect list = HostList(screenWidth, screenHeight);
        if (SideBySide(screenWidth))
            return Inside(new Rect(list.xMax + ConnectGap, list.y, ConnectWidth, ConnectHeight), screenWidth, screenHeight);
        float top = list.yMax + Margin;
        return new Rect(Margin, top, screenWidth - 2 * Margin, Mathf.Min(ConnectHeight, screenHeight - Margin - top));
    }

    public static Rect Box(int screenWidth, int screenHeight)
    {
        return Centred(screenWidth, screenHeight, BoxWidth, BoxHeight);
    }

    // The text of a box: inside it, on one line in its middle.
    public static Rect BoxText(Rect box)
    {
        return new Rect(box.x + BoxTextInset, box.y, box.width - 2 * BoxTextInset, box.height);
    }

    // The rectangle moved (and at most shrunk) to lie inside the screen less its margins.
    public static Rect Inside(Rect r, int screenWidth, int screenHeight)
    {
        float w = Mathf.Min(r.width, screenWidth - 2 * Margin);
        float h = Mathf.Min(r.height, screenHeight - 2 * Margin);
        float x = Mathf.Clamp(r.x, Margin, screenWidth - Margin - w);
        float y = Mathf.Clamp(r.y, Margin, screenHeight - Margin - h);
        return new Rect(x, y, w, h);
    }
}
