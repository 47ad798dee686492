// Caching as scripts see it: the expiry clamp, space figures, the index and the calls this player
// does not offer.
using TalmarEngine;

namespace TalmarTests
{
    public class AppApiCachingTests
    {
        [Test]
        public void ExpiryIsClampedAndSpaceAddsUp()
        {
            // The cache is the process's one: the later tests' downloads need its settings back.
            int expiry = Caching.expirationDelay;
            long space = Caching.maximumAvailableDiskSpace;
            try
            {
                AppApiNative.StartLogCapture();
                Caching.expirationDelay = 20000000;
                Assert.Contains("Cache expiration may not be higher then 12960000", AppApiNative.TakeLog());
                Assert.AreEqual(12960000, Caching.expirationDelay);
                Caching.maximumAvailableDiskSpace = 1000000;
                Assert.AreEqual(1000000L, Caching.maximumAvailableDiskSpace);
                Assert.AreEqual(Caching.maximumAvailableDiskSpace - Caching.spaceUsed, Caching.spaceFree);
                Assert.AreEqual(Caching.spaceUsed, Caching.spaceOccupied);
                Caching.maximumAvailableDiskSpace = -5;
                Assert.AreEqual(0L, Caching.maximumAvailableDiskSpace, "a negative size is no space");
            }
            finally
            {
                Caching.expirationDelay = expiry;
                Caching.maximumAvailableDiskSpace = space;
            }
        }

        [Test]
        public void IndexAndUnavailableCalls()
        {
            Assert.IsTrue(Caching.ready, "the shared cache is ready");
            CacheIndex[] index = Caching.index;
            Assert.IsTrue(index != null && index.Length >= 1, "the shared cache is listed");
            Assert.IsTrue(index[0].name != null, "named");
            Assert.IsFalse(Caching.IsVersionCached("http://127.0.0.1/none.bundle", 1));
            Assert.IsFalse(Caching.MarkAsUsed("http://127.0.0.1/none.bundle", 1));
            Assert.IsFalse(Caching.DeleteFromCache("http://127.0.0.1/none.bundle"));
            Assert.AreEqual(-1, Caching.GetVersionFromCache("http://127.0.0.1/none.bundle"));
            Assert.IsFalse(Caching.Authorize("Game", "http://127.0.0.1", 1000, "signature"), "no named cache is granted");
            Assert.IsFalse(Caching.Authorize("Game", "http://127.0.0.1", 1000, 60, "signature"));
        }
    }
}
