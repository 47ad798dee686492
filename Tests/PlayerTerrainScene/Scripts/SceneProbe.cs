using System;
using TalmarEngine;

// Links the scene's two terrains side by side, makes a third terrain from new terrain data with
// Terrain.CreateTerrainObject and asks that data for heights left of its grid, logging each step.
public class SceneProbe : MonoBehaviour
{
    static Terrain TerrainOf(string name)
    {
        return (Terrain)GameObject.Find(name).GetComponent(typeof(Terrain));
    }

    void Start()
    {
        Terrain west = TerrainOf("West");
        Terrain east = TerrainOf("East");
        west.SetNeighbors(null, null, east, null);
        east.SetNeighbors(west, null, null, null);
        Debug.Log("Linked " + west.terrainData.name + " and " + east.terrainData.name + " of " +
                  west.terrainData.heightmapWidth + " and " + east.terrainData.heightmapWidth + " samples a side");

        TerrainData data = new TerrainData();
        data.heightmapResolution = 33;
        data.size = new Vector3(16, 2, 16);
        GameObject third = Terrain.CreateTerrainObject(data);
        third.transform.position = new Vector3(56, 0, -40);
        Terrain made = (Terrain)third.GetComponent(typeof(Terrain));
        Debug.Log("Made " + third.name + " of " + data.heightmapWidth + " samples a side, the active terrain: " +
                  (Terrain.activeTerrain == made));
        try
        {
            data.GetHeights(-1, 0, 1, 1);
            Debug.Log("GetHeights(-1, 0, 1, 1) gave heights");
        }
        catch (Exception e)
        {
            Debug.Log("GetHeights(-1, 0, 1, 1) raised: " + e.Message);
        }
    }
}
