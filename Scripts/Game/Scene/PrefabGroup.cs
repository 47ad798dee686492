using System.Collections;
using TalmarEngine;

// Spawns its prefabs at its place at start and removes them all on request.
public class PrefabGroup : MonoBehaviour
{
    public GameObject[] prefabs;
    public ArrayList spawned = new ArrayList();

    void Start()
    {
        if (prefabs == null)
            return;
        foreach (GameObject prefab in prefabs)
        {
            if (!prefab)
                continue;
            spawned.Add(Instantiate(prefab, transform.position, transform.rotation) as GameObject);
        }
    }

    public void DestroyAll()
    {
        foreach (object entry in spawned)
        {
            GameObject made = entry as GameObject;
            if (made)
                Destroy(made);
        }
        Destroy(this);
    }
}
