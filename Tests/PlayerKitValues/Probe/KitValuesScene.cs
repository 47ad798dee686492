using TalmarEngine;

// Places copies of the kit's value controls in front of the UI camera (view points, origin top
// left): the slider Volume across x 40..280 at y 60, the radios Easy (80, 130, set) and Hard
// (240, 130) under one parent, the toggle Sound at (160, 190) and the field Name at (160, 260);
// each logs its changes as "kit: <name> ..." lines.
public class KitValuesScene : MonoBehaviour
{
    public GameObject sliderPrefab;
    public GameObject radioPrefab;
    public GameObject togglePrefab;
    public GameObject fieldPrefab;

    Camera uiCamera;

    void Start()
    {
        uiCamera = GameObject.Find("UICamera").camera;
        UISliderControl volume = (UISliderControl)Place(sliderPrefab, "Volume", 160f, 60f, null).GetComponent(typeof(UISliderControl));
        volume.AddValueChangedDelegate(o => Debug.Log("kit: Volume " + volume.Value.ToString("0.00")));

        GameObject difficulty = new GameObject("Difficulty");
        difficulty.layer = GameTexts.KitLayer;
        foreach (string name in new[] { "Easy", "Hard" })
        {
            UIRadioControlBase radio = (UIRadioControlBase)Place(radioPrefab, name, name == "Easy" ? 80f : 240f, 130f, difficulty.transform)
                .GetComponent(typeof(UIRadioControlBase));
            radio.value = name == "Easy";
            radio.AddValueChangedDelegate(o => Debug.Log("kit: " + radio.name + " " + radio.Value));
        }

        UIStateCycleButton sound = (UIStateCycleButton)Place(togglePrefab, "Sound", 160f, 190f, null).GetComponent(typeof(UIStateCycleButton));
        sound.AddValueChangedDelegate(o => Debug.Log("kit: Sound " + sound.StateName));

        UITextField field = (UITextField)Place(fieldPrefab, "Name", 160f, 260f, null).GetComponent(typeof(UITextField));
        field.AddCommitDelegate(c => Debug.Log("kit: Name commit " + c.Content));
    }

    GameObject Place(GameObject prefab, string name, float x, float y, Transform parent)
    {
        GameObject go = (GameObject)Object.Instantiate(prefab);
        go.name = name;
        if (parent != null)
            go.transform.parent = parent;
        go.transform.position = uiCamera.ScreenToWorldPoint(new Vector3(x, Screen.height - y, 5f));
        return go;
    }
}
