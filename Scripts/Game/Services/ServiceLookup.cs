using TalmarEngine;

// The partners the game's services find by tag: the progress store and the notice pop-up. Each is
// looked up at the moment of use (a partner may have gone since the last call).
public static class ServiceLookup
{
    public static GamePrefs Prefs()
    {
        GameObject holder = GameObject.FindWithTag(GameTags.GamePrefsTag);
        return holder == null ? null : (GamePrefs)holder.GetComponent(typeof(GamePrefs));
    }

    public static NoticePopup Notice()
    {
        GameObject holder = GameObject.FindWithTag(GameTags.NoticeTag);
        return holder == null ? null : (NoticePopup)holder.GetComponent(typeof(NoticePopup));
    }

    // Shows the text on the notice pop-up for the seconds; false when there is none.
    public static bool ShowNotice(string text, float seconds)
    {
        NoticePopup notice = Notice();
        if (notice == null)
            return false;
        notice.SetText(text);
        notice.Show(true, seconds);
        return true;
    }
}
