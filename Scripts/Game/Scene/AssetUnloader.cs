using TalmarEngine;

// Unloads the assets nothing uses any more when its scene starts.
public class AssetUnloader : MonoBehaviour
{
    void Start()
    {
        Resources.UnloadUnusedAssets();
    }
}
