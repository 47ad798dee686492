// The download cache of asset bundles requested with WWW.LoadFromCacheOrDownload.
using System.Runtime.CompilerServices;

namespace TalmarEngine
{
    public sealed class Caching
    {
        public static extern CacheIndex[] index { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        // A named cache for a domain, with the size it may take and the signature of its grant; a
        // grant made this way never expires.
        public static bool Authorize(string name, string domain, long size, string signature)
        {
            return Authorize(name, domain, size, -1, signature);
        }

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool Authorize(string name, string domain, long size, int expiration, string signature);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool CleanCache();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool CleanNamedCache(string name);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool DeleteFromCache(string url);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int GetVersionFromCache(string url);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool IsVersionCached(string url, int version);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool MarkAsUsed(string url, int version);

        public static extern bool enabled
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public static extern bool ready { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public static extern int expirationDelay
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }

        public static extern long spaceUsed { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public static extern long spaceOccupied { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public static extern long spaceAvailable { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public static extern long spaceFree { [MethodImpl(MethodImplOptions.InternalCall)] get; }

        public static extern long maximumAvailableDiskSpace
        {
            [MethodImpl(MethodImplOptions.InternalCall)]
            get;
            [MethodImpl(MethodImplOptions.InternalCall)]
            set;
        }
    }
}
