// Loading the assets that the game's data files make loadable by path, built-in resources, and
// unloading the assets nothing refers to any more.
using System;
using System.Runtime.CompilerServices;

namespace TalmarEngine
{
    public sealed class Resources
    {
        // The first asset stored under the path (compared without case) that is of the type, or for
        // a game object its first component of the type; null when there is none.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern Object Load(string path, Type systemTypeInstance);

        public static Object Load(string path)
        {
            return Load(path, typeof(Object));
        }

        // Every asset of the type at the path or inside the folder it names ("" names them all).
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern Object[] LoadAll(string path, Type systemTypeInstance);

        public static Object[] LoadAll(string path)
        {
            return LoadAll(path, typeof(Object));
        }

        // Every loaded object of the type, hidden ones and assets included.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern Object[] FindObjectsOfTypeAll(Type type);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern Object GetBuiltinResource(Type type, string path);

        // Asset paths are not known in a player: always null.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern Object LoadAssetAtPath(string assetPath, Type type);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern AsyncOperation UnloadUnusedAssets();
    }
}
