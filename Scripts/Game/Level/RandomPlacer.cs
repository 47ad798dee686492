using System.Collections;
using TalmarEngine;

// Puts the level's weapon crate on one of the registered spots at random, never twice in a row on
// the same spot unless five redraws all hit it. Spots register in their own start step: a placement
// asked for before any has registered waits for the first frame that has spots.
public class RandomPlacer : MonoBehaviour
{
    public ArrayList spots = new ArrayList();
    public GameObject currentSpot;
    public GameObject cratePrefab;
    public GameObject currentCrate;
    public GameObject firstSpot;
    public int spotIndex;
    public int lastSpotIndex;

    bool m_PlacePending;

    void Start()
    {
        PlaceRandom();
    }

    public void RegisterSpot(GameObject spot)
    {
        spots.Add(spot);
    }

    void Update()
    {
        if (m_PlacePending && spots.Count > 0)
            PlaceRandom();
    }

    public void PlaceRandom()
    {
        if (spots.Count == 0)
        {
            m_PlacePending = true;
            return;
        }
        m_PlacePending = false;
        if (currentSpot)
        {
            RandomPlacerChild lit = currentSpot.GetComponent<RandomPlacerChild>();
            if (lit)
                lit.SetHighlight(false);
        }
        spotIndex = Random.Range(0, spots.Count);
        GameObject spot;
        if (firstSpot)
        {
            spot = firstSpot;
            spotIndex = 0;
            firstSpot = null;
        }
        else
        {
            for (int redraw = 0; redraw < 5 && spotIndex == lastSpotIndex; redraw++)
                spotIndex = Random.Range(0, spots.Count);
            spot = spots[spotIndex] as GameObject;
        }
        if (cratePrefab && spot)
        {
            currentCrate = Instantiate(cratePrefab, spot.transform.position, spot.transform.rotation) as GameObject;
            currentSpot = spot;
            RandomPlacerChild child = spot.GetComponent<RandomPlacerChild>();
            if (child)
                child.SetHighlight(true);
        }
        lastSpotIndex = spotIndex;
    }
}
