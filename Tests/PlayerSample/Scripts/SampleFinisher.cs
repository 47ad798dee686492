using TalmarEngine;

// The second scene's script: shows the stored preference and quits.
public class SampleFinisher : MonoBehaviour
{
    void Awake()
    {
        Debug.Log("SampleFinisher Awake in level " + Application.loadedLevel + " (" + Application.loadedLevelName + ") greeting=" + PlayerPrefs.GetString("greeting"));
    }

    void Start()
    {
        Debug.Log("SampleFinisher Start");
        Application.Quit();
    }
}
