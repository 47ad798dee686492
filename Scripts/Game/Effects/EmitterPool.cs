using System.Collections;
using TalmarEngine;

// A pool of burst effects made at start and parked out of sight; PlayAt plays the first idle one
// at a position, and nothing when all are busy.
public class EmitterPool : MonoBehaviour
{
    public GameObject burstPrefab;
    public ArrayList pool = new ArrayList();
    public int poolSize = 20;
    public Vector3 parkPosition = new Vector3(0f, -100f, 0f);

    void Start()
    {
        if (!burstPrefab)
        {
            Debug.LogError("EmitterPool on " + name + ": no burst prefab; nothing is pooled");
            return;
        }
        for (int i = 0; i < poolSize; i++)
        {
            GameObject burst = Instantiate(burstPrefab, parkPosition, transform.rotation) as GameObject;
            if (!burst)
                continue;
            if (burst.particleEmitter)
                burst.particleEmitter.emit = false;
            pool.Add(burst);
        }
    }

    public void PlayAt(Vector3 position)
    {
        if (pool.Count < 2)
            return;
        int count = Mathf.Min(poolSize, pool.Count);
        for (int i = 0; i < count; i++)
        {
            GameObject burst = pool[i] as GameObject;
            EmitterBurst effect = burst ? burst.GetComponent<EmitterBurst>() : null;
            if (!effect || effect.busy)
                continue;
            burst.transform.position = position;
            effect.Trigger(true);
            if (burst.particleEmitter)
                burst.particleEmitter.emit = true;
            return;
        }
    }

    public void Park(GameObject burst)
    {
        if (!burst)
            return;
        burst.transform.position = parkPosition;
        if (burst.particleEmitter)
            burst.particleEmitter.emit = false;
    }
}
