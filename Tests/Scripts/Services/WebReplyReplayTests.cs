// The three '^'-token readers of web replies (the promotion text, the points reply and the award
// reply) over damaged replies: each logs one line and none throws.
using System.Text;
using TalmarEngine;

namespace TalmarTests
{
    public class WebReplyReplayTests
    {
        static string[] DamagedReplies()
        {
            var many = new StringBuilder();
            for (int i = 0; i < 100000; i++)
                many.Append(i % 3 == 0 ? GameTexts.OfferIdentityKey : i % 3 == 1 ? GameTexts.PromoIdKey : "x").Append('^');
            return new[]
            {
                "",
                "^",
                GameTexts.PromoIdKey,
                GameTexts.PromoIdKey + "^^^" + GameTexts.PromoShowKey + "^^",
                GameTexts.PromoShowKey + "^" + GameTexts.PromoStoreKey + "^" + GameTexts.PromoImageKey,
                GameTexts.OfferIdentityKey + "^" + GameTexts.OfferAmountKey + "^" + GameTexts.OfferAmountKey,
                GameTexts.OfferIdentityKey + "^x^" + GameTexts.OfferAmountKey + "^twelve",
                GameTexts.OfferIdentityKey + "^x^" + GameTexts.OfferAmountKey + "^99999999999999999999",
                GameTexts.PromoShowKey + "^maybe^" + GameTexts.PromoVersionKey,
                GameTexts.ReplyErrorMarker + "^" + GameTexts.OfferAwardAckKey + "^x",
                GameTexts.OfferAwardAckKey,
                "\0\xff^\u00e9^" + GameTexts.PromoIdKey + "^\u2028",
                "Promo", // cut inside a key
                many.ToString(),
            };
        }

        static int Lines(string log) { return log.Split('\n').Length - 1; }

        [Test]
        public void EachReaderLogsOneLineForEveryDamagedReply()
        {
            var loader = Native.AddScriptToNewGameObject<PromotionLoader>();
            var service = Native.AddScriptToNewGameObject<OfferWallService>();
            foreach (string reply in DamagedReplies())
            {
                string shown = reply.Length > 40 ? reply.Substring(0, 40) + "…" : reply;
                Native.StartLogCapture();
                loader.ReadPromotionText(reply);
                Assert.AreEqual(1, Lines(Native.TakeLog()), "promotion text \"" + shown + "\"");
                Native.StartLogCapture();
                Assert.AreEqual(0, service.ReadPointsReply(reply, "x").Count, "points reply \"" + shown + "\"");
                Assert.AreEqual(1, Lines(Native.TakeLog()), "points reply \"" + shown + "\"");
                Native.StartLogCapture();
                service.ReadAwardReply(reply, "x");
                Assert.AreEqual(1, Lines(Native.TakeLog()), "award reply \"" + shown + "\"");
            }
            Assert.IsFalse(loader.showPromo, "no damaged text switches the promotion on");
        }

        [Test]
        public void TheStatusIsReadFromAWholeStatusLineOnly()
        {
            // (the response headers, the status read from them)
            object[][] cases =
            {
                new object[] { "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n", 200 },
                new object[] { "HTTP/1.1 404 X\r\n", 404 },
                new object[] { "HTTP/2 503\r\n", 503 },
                new object[] { "HTTP/1.1 500", 500 },
                new object[] { null, 0 },
                new object[] { "", 0 },
                new object[] { "HTTP/1.1", 0 },
                new object[] { "HTTP/1.1 ", 0 },
                new object[] { "HTTP/1.1 20", 0 },
                new object[] { "HTTP/1.1 2000 Big\r\n", 0 },
                new object[] { "HTTP/1.1 099 Low\r\n", 0 },
                new object[] { "HTTP/1.1 -20 X\r\n", 0 },
                new object[] { "HTTP/1.1 +20 X\r\n", 0 },
                new object[] { "HTTP/1.1 2\u00b90 X\r\n", 0 },
                new object[] { "Content-Length: 2\r\nHTTP/1.1 404 X\r\n", 0 },
                new object[] { "http/1.1 404 X\r\n", 0 },
                new object[] { "HTTP/1.1 404" + new string('9', 100000), 0 },
                new object[] { "HTTP/1.1 404 " + new string('x', 100000), 404 },
            };
            foreach (object[] c in cases)
            {
                string headers = (string)c[0];
                string shown = headers == null ? "null" : headers.Length > 40 ? headers.Substring(0, 40) + "…" : headers;
                Assert.AreEqual((int)c[1], WebReply.StatusOf(headers), shown);
            }
        }
    }
}
