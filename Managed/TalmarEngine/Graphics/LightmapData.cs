// One baked lightmap of a scene: the lightmap and its indirect lightmap (either may be null).
namespace TalmarEngine
{
    public sealed class LightmapData
    {
        // Read and written by name from native code: keep the names and their order.
        internal Texture2D m_Lightmap;
        internal Texture2D m_IndirectLightmap;

        public LightmapData() { }

        public Texture2D lightmap
        {
            get { return m_Lightmap; }
            set { m_Lightmap = value; }
        }
        // The same as lightmap.
        public Texture2D lightmapAlias
        {
            get { return m_Lightmap; }
            set { m_Lightmap = value; }
        }
        public Texture2D indirectLightmap
        {
            get { return m_IndirectLightmap; }
            set { m_IndirectLightmap = value; }
        }
    }
}
