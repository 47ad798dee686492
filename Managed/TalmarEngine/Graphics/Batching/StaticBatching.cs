// The script entry points of static batching: the meshes of many static scene objects are merged
// into a few combined meshes, drawn with far fewer draw calls. Objects already batched are left as
// they are, so running either entry point again changes nothing.
namespace TalmarEngine
{
    public static class StaticBatching
    {
        // Batches every game object under root (root included); a null root batches the whole scene in
        // world space.
        public static void Combine(GameObject root)
        {
            StaticBatchBuilder.CombineRoot(root, true);
        }

        // Batches the given game objects in root's local space (world space for a null root). The
        // array is reordered by material and lightmap.
        public static void Combine(GameObject[] gameObjects, GameObject root)
        {
            StaticBatchBuilder.CombineObjects(gameObjects, root, true);
        }
    }
}
