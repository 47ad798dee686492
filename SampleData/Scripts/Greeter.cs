using TalmarEngine;

// Announces each step of its lifecycle, so a run of the sample shows the order the engine calls them
// (each update with the engine's frame count). Each line starts with the greeting the description
// gives it.
public class Greeter : MonoBehaviour
{
    public string greeting = "Hello";
    // The sample's checker texture: loaded with the behaviour, named in the log.
    public Texture2D badge;
    // The sample's imported meshes (a shape and a hand-written mesh): loaded with the behaviour.
    public Object coin;
    public Object marker;
    // The sample's materials (a tiled checker, a glass pane, a procedural brick wall): loaded with
    // the behaviour, with their shaders and textures.
    public Object[] materials;
    int updates;

    void Awake()
    {
        Debug.Log(greeting + " Awake");
        Debug.Log("Badge " + (badge != null ? badge.name : "missing"));
        Debug.Log("Meshes " + (coin != null ? coin.name : "missing") + " " + (marker != null ? marker.name : "missing"));
        string names = "Materials";
        foreach (Object material in materials)
            names += " " + (material != null ? material.name : "missing");
        Debug.Log(names);
    }

    void OnEnable() { Debug.Log(greeting + " OnEnable"); }

    void Start() { Debug.Log(greeting + " Start"); }

    void Update()
    {
        updates++;
        Debug.Log(greeting + " Update " + updates + " at frame " + Time.frameCount);
    }
}
