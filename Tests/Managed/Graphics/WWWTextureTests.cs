// Textures from downloads: a PNG fetched from 127.0.0.1 becomes a texture of its size, a new one on
// every read; bytes that are no image, and a download not finished yet, give the placeholder; a
// finished download also decodes into a texture the script already has.
using System;
using System.Runtime.CompilerServices;
using System.Threading;
using TalmarEngine;

namespace TalmarTests
{
    public static class TextureNative
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string ImageServer();

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string Describe(Texture2D texture);

        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void ReleaseHeld();

        // The engine's own requests again, without the player's factory ImageServer installed.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void UseEngineRequests();
    }

    public class WWWTextureTests
    {
        [TearDown]
        public static void PutBackTheEnginesRequests()
        {
            TextureNative.UseEngineRequests();
        }

        static WWW Finished(string url)
        {
            WWW request = new WWW(url);
            for (int i = 0; i < 10000 && !request.isDone; i++)
                Thread.Sleep(1);
            Assert.IsTrue(request.isDone, url);
            Assert.AreEqual(null, request.error, url);
            return request;
        }

        [Test]
        public void DownloadedPngBecomesANewTextureOnEveryRead()
        {
            WWW request = Finished(TextureNative.ImageServer() + "/pixels.png");
            Texture2D first = request.texture;
            Texture2D second = request.texture;
            Assert.AreEqual("6x3 format 5", TextureNative.Describe(first));
            Assert.AreEqual("6x3 format 5", TextureNative.Describe(second));
            Assert.IsFalse(first == second, "each read makes a new texture");

            Texture2D placeholder = Finished(TextureNative.ImageServer() + "/words").texture;
            Assert.AreEqual("8x8 format 3", TextureNative.Describe(placeholder));
            request.LoadImageIntoTexture(placeholder);
            Assert.AreEqual("6x3 format 5", TextureNative.Describe(placeholder));
            request.Dispose();
        }

        [Test]
        public void UnfinishedDownloadsGiveThePlaceholderAndLoadNothing()
        {
            // The server holds its answer until released, so the read surely meets an unfinished download.
            Texture2D early = WWW.GetTextureFromURL(TextureNative.ImageServer() + "/held.png");
            TextureNative.ReleaseHeld();
            Assert.AreEqual("8x8 format 3", TextureNative.Describe(early));

            WWW request = Finished(TextureNative.ImageServer() + "/pixels.png");
            bool raised = false;
            try
            {
                request.LoadImageIntoTexture(null);
            }
            catch (NullReferenceException)
            {
                raised = true;
            }
            Assert.IsTrue(raised, "a null texture");
        }
    }
}
