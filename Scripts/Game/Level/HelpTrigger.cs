using TalmarEngine;

// Shows a help page once, when an object with its tag enters, then removes itself and its companions.
public class HelpTrigger : MonoBehaviour
{
    public GameObject[] removeWith;
    public string triggerTag = GameTags.EnemyTag;
    public string helpPage = GameTexts.DefaultHelpPage;

    void OnTriggerEnter(Collider other)
    {
        if (!other || other.tag != triggerTag)
            return;
        GameObject manager = GameObject.FindWithTag(GameTags.ManagerTag);
        HudController hud = manager ? manager.GetComponent<HudController>() : null;
        if (hud)
            hud.ShowHelpPage(helpPage, false);
        if (!this)
            return;
        RemoveAll();
    }

    public void RemoveAll()
    {
        if (removeWith != null)
            foreach (GameObject companion in removeWith)
                if (companion)
                    Destroy(companion);
        Destroy(gameObject);
    }
}
