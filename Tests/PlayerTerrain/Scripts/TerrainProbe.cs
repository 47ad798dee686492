using System.Globalization;
using TalmarEngine;

// Logs the terrain data its terrain collider uses, with its grid and extent.
public class TerrainProbe : MonoBehaviour
{
    void Start()
    {
        TerrainCollider terrain = (TerrainCollider)GetComponent(typeof(TerrainCollider));
        TerrainData data = terrain.terrainData;
        Vector3 size = data.size;
        Debug.Log("Terrain uses " + data.name + " of " + data.heightmapWidth + " x " + data.heightmapHeight +
                  " samples over " + size.x.ToString(CultureInfo.InvariantCulture) + " x " +
                  size.y.ToString(CultureInfo.InvariantCulture) + " x " + size.z.ToString(CultureInfo.InvariantCulture));
    }
}
