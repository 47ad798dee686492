using TalmarEngine;

// The menu's three-way selector of the detail level; options above the device's top level are locked.
public class DetailLevelSelector : MonoBehaviour
{
    public GameObject lowButton;
    public GameObject mediumButton;
    public GameObject highButton;
    public GameObject lockHint;
    public Vector3 lowRest;
    public Vector3 mediumRest;
    public Vector3 highRest;

    const int SelectedLook = 0, UnselectedLook = 1, LockedLook = 2;

    void Start()
    {
        SetUpSelector();
    }

    public void SetUpSelector()
    {
        UIRadioControlBase radio = Radio(lowButton);
        if (radio != null)
        {
            radio.AddInputDelegate(OnLowChosen);
            lowRest = lowButton.transform.localPosition;
        }
        radio = Radio(mediumButton);
        if (radio != null)
        {
            radio.AddInputDelegate(OnMediumChosen);
            mediumRest = mediumButton.transform.localPosition;
        }
        radio = Radio(highButton);
        if (radio != null)
        {
            radio.AddInputDelegate(OnHighChosen);
            highRest = highButton.transform.localPosition;
        }
        ShowLevel("");
        SetShown(false);
    }

    static UIRadioControlBase Radio(GameObject option)
    {
        return option ? (UIRadioControlBase)option.GetComponent(typeof(UIRadioControlBase)) : null;
    }

    public void OnLowChosen(ref POINTER_INFO ptr)
    {
        if (PointerEvents.Acts(ref ptr))
            Choose(GameTexts.SkinA, false);
    }

    public void OnMediumChosen(ref POINTER_INFO ptr)
    {
        if (PointerEvents.Acts(ref ptr))
            Choose(GameTexts.SkinB, true);
    }

    public void OnHighChosen(ref POINTER_INFO ptr)
    {
        if (PointerEvents.Acts(ref ptr))
            Choose(GameTexts.SkinC, true);
    }

    // Stores the level (warning first when the device is recommended the low level) and shows it.
    void Choose(string level, bool mayWarn)
    {
        GamePrefs prefs = ServiceLookup.Prefs();
        if (prefs == null)
            return;
        if (mayWarn && prefs.ChooseDefaultDetailLevel() == GameTexts.SkinA)
            ServiceLookup.ShowNotice(GameTexts.DetailWarningText, 5f);
        if (!prefs)
            return;
        prefs.SetDetailLevel(level);
        ShowLevel(level);
    }

    public void ShowLevel(string level)
    {
        if (string.IsNullOrEmpty(level))
        {
            GamePrefs prefs = ServiceLookup.Prefs();
            if (prefs == null)
                return;
            level = prefs.detailLevel;
        }
        if (level != GameTexts.SkinA && level != GameTexts.SkinB && level != GameTexts.SkinC)
            return;
        Mark(lowButton, level == GameTexts.SkinA);
        Mark(mediumButton, level == GameTexts.SkinB);
        Mark(highButton, level == GameTexts.SkinC);
    }

    static void Mark(GameObject option, bool selected)
    {
        UIRadioControlBase radio = Radio(option);
        if (radio == null)
            return;
        radio.PlayClip(selected ? SelectedLook : UnselectedLook);
        radio.Value = selected;
    }

    public void SetShown(bool shown)
    {
        GamePrefs prefs = ServiceLookup.Prefs();
        string top = prefs ? prefs.topDetailLevel : null;
        SetChildRenderers(gameObject, shown);
        int open;
        if (top == GameTexts.SkinA)
            open = 1;
        else if (top == GameTexts.SkinB)
            open = 2;
        else if (top == GameTexts.SkinC)
            open = 3;
        else
            return;
        GameObject[] options = { lowButton, mediumButton, highButton };
        for (int i = 0; i < options.Length; i++)
        {
            GameObject option = options[i];
            if (option == null)
                continue;
            UIRadioControlBase radio = Radio(option);
            if (radio != null)
                radio.inputEnabled = i < open && shown;
            if (option.renderer)
                option.renderer.enabled = shown;
            SetChildRenderers(option, shown);
        }
        for (int i = open; i < options.Length; i++)
        {
            UIRadioControlBase radio = Radio(options[i]);
            if (radio == null)
                continue;
            radio.PlayClip(LockedLook);
            radio.Text = GameTexts.DetailLockedText;
        }
        if (lockHint && lockHint.renderer)
            lockHint.renderer.enabled = open < 3 && shown;
    }

    public void SetChildRenderers(GameObject parent, bool enabled)
    {
        if (parent == null)
            return;
        Transform node = parent.transform;
        for (int i = 0; i < node.childCount; i++)
        {
            Transform child = node.GetChild(i);
            if (child && child.gameObject.renderer)
                child.gameObject.renderer.enabled = enabled;
        }
    }

    public void RestoreButtonPositions()
    {
        if (lowButton)
            lowButton.transform.localPosition = lowRest;
        if (mediumButton)
            mediumButton.transform.localPosition = mediumRest;
        if (highButton)
            highButton.transform.localPosition = highRest;
    }
}
