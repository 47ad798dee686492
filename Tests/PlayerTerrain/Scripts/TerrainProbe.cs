using System.Globalization;
using TalmarEngine;

// Logs the terrain data its terrain collider uses, with its grid and extent; then casts rays through
// the physics scene: down onto the plateau and the slope (with the hits' texture coordinates), and
// sideways at the first tree.
public class TerrainProbe : MonoBehaviour
{
    static string F(float value)
    {
        return value.ToString("F4", CultureInfo.InvariantCulture);
    }

    void Start()
    {
        TerrainCollider terrain = (TerrainCollider)GetComponent(typeof(TerrainCollider));
        TerrainData data = terrain.terrainData;
        Vector3 size = data.size;
        Debug.Log("Terrain uses " + data.name + " of " + data.heightmapWidth + " x " + data.heightmapHeight +
                  " samples over " + size.x.ToString(CultureInfo.InvariantCulture) + " x " +
                  size.y.ToString(CultureInfo.InvariantCulture) + " x " + size.z.ToString(CultureInfo.InvariantCulture));

        Cast("plateau", new Vector3(-10, 40, 90), Vector3.down);
        Cast("slope", new Vector3(76.5f, 40, 54.25f), Vector3.down);
        Cast("tree", new Vector3(0, 13, 22), Vector3.right);
    }

    static void Cast(string what, Vector3 origin, Vector3 direction)
    {
        RaycastHit hit;
        if (!Physics.Raycast(origin, direction, out hit))
        {
            Debug.Log("Ray " + what + " hit nothing");
            return;
        }
        Debug.Log("Ray " + what + " hit " + hit.collider.name + " at " + F(hit.distance) + " point " + F(hit.point.x) + " " +
                  F(hit.point.y) + " " + F(hit.point.z) + " uv " + F(hit.textureCoord.x) + " " + F(hit.textureCoord.y));
    }
}
