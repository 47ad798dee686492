// A bundle of assets read from downloaded or in-memory data: its main asset, its assets by name
// and type, background loads and unloading.
using System;
using System.Runtime.CompilerServices;

namespace TalmarEngine
{
    public sealed class AssetBundle : Object
    {
        // A request that reads the bundle from the bytes in the background; null for null bytes.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern AssetBundleCreateRequest CreateFromMemory(byte[] binary);

        public extern Object mainAsset { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern bool Contains(string name);

        public Object Load(string name)
        {
            return Load(name, typeof(Object));
        }

        // The named asset of the type, or null; a null type throws NullReferenceException.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern Object Load(string name, Type type);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern AssetBundleRequest LoadAsync(string name, Type type);

        public Object[] LoadAll()
        {
            return LoadAll(typeof(Object));
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern Object[] LoadAll(Type type);

        // Unloads the bundle, and with true also every object that was loaded from it.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public extern void Unload(bool unloadAllLoadedObjects);
    }
}
