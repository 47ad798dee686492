using TalmarEngine;

// Draws through the script API and batches the props. In its first frame it lays out a green line
// across the screen, gives the trail a long life and emits three red particles that stay where they
// are; every frame it moves the trail's head to the right; in frame `batchFrame` it merges the 50
// props under "Props" with StaticBatching.Combine. Every line it logs starts with "batching".
public class BatchProbe : MonoBehaviour
{
    public int batchFrame = 30;
    int frame;
    Transform trailHead;

    static void Say(string line)
    {
        Debug.Log("batching " + line);
    }

    void Start()
    {
        LineRenderer line = (LineRenderer)GameObject.Find("Line").GetComponent("LineRenderer");
        line.useWorldSpace = true;
        line.SetVertexCount(3);
        line.SetPosition(0, new Vector3(-2.5F, -1.0F, 0.0F));
        line.SetPosition(1, new Vector3(0.0F, -1.0F, 0.0F));
        line.SetPosition(2, new Vector3(2.5F, -1.0F, 0.0F));
        line.SetWidth(0.3F, 0.3F);
        line.SetColors(Color.green, Color.green);

        TrailRenderer trail = (TrailRenderer)GameObject.Find("Trail").GetComponent("TrailRenderer");
        trail.time = 100.0F;
        trail.startWidth = 0.3F;
        trail.endWidth = 0.3F;
        trailHead = trail.transform;

        ParticleEmitter sparks = GameObject.Find("Sparks").particleEmitter;
        for (int i = -1; i <= 1; i++)
            sparks.Emit(new Vector3(1.5F * i, -4.0F, 0.0F), Vector3.zero, 0.6F, 100.0F, Color.red);
        Say("particles " + sparks.particleCount);
    }

    void Update()
    {
        frame++;
        trailHead.position = new Vector3(Mathf.Min(-2.5F + 0.1F * frame, 2.5F), -2.5F, 0.0F);
        if (frame == batchFrame)
        {
            GameObject props = GameObject.Find("Props");
            StaticBatching.Combine(props);
            Say("combined " + props.transform.childCount + " props in frame " + frame);
        }
    }
}
