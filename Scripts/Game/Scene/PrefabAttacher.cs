using TalmarEngine;

// At start puts a copy of its prefab on the anchor (at the anchor's place, as its child) and keeps
// the copy in place of the prefab.
public class PrefabAttacher : MonoBehaviour
{
    public GameObject attachPrefab;
    public GameObject attachAnchor;

    void Start()
    {
        AttachAtStart();
    }

    public void AttachAtStart()
    {
        if (!attachPrefab || !attachAnchor)
            return;
        Transform anchor = attachAnchor.transform;
        attachPrefab = Instantiate(attachPrefab, anchor.position, anchor.rotation) as GameObject;
        if (attachPrefab)
            attachPrefab.transform.parent = anchor;
    }
}
