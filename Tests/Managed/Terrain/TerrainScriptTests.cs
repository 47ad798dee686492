// Terrain data made by script, and a terrain collider's terrain data through its script property.
using TalmarEngine;

namespace TalmarTests
{
    public class TerrainScriptTests
    {
        [Test]
        public void TerrainDataMadeByScriptIsTheSmallestMapAndReachesColliders()
        {
            TerrainData data = new TerrainData();
            Assert.AreEqual(33, data.heightmapWidth);
            Assert.AreEqual(33, data.heightmapHeight);
            Assert.AreEqual(new Vector3(32, 1, 32), data.size);

            GameObject go = new GameObject("Terrain");
            TerrainCollider collider = (TerrainCollider)go.AddComponent(typeof(TerrainCollider));
            Assert.IsNull(collider.terrainData, "a new collider has no terrain data");
            collider.terrainData = data;
            Assert.IsTrue(collider.terrainData == data, "the collider hands back the same wrapper");
            collider.terrainData = null;
            Assert.IsNull(collider.terrainData, "null takes it away");

            Object.DestroyImmediate(data);
            Assert.Throws<System.NullReferenceException>(() => { int w = data.heightmapWidth; });
            Object.DestroyImmediate(go);
            Assert.Throws<System.NullReferenceException>(() => { TerrainData d = collider.terrainData; });
        }
    }
}
