// Construction and teardown of web requests, and the response-header parser.
using System;
using System.Collections.Generic;
using TalmarEngine;

namespace TalmarTests
{
    public class WWWConstructionTests
    {
        [Test]
        public void HeaderTextParsesLineByLine()
        {
            Assert.AreEqual(0, WWW.ParseHeaderText("").Count);
            Dictionary<string, string> headers =
                WWW.ParseHeaderText("Content-Type: text/plain\r\nno separator\nX-Mixed-Case:   spaced \rLast: one");
            Assert.AreEqual(3, headers.Count);
            Assert.AreEqual("text/plain", headers["CONTENT-TYPE"]);
            Assert.AreEqual("  spaced ", headers["X-MIXED-CASE"], "everything after the two separator characters");
            Assert.AreEqual("one", headers["LAST"]);
            Assert.AreEqual("b", WWW.ParseHeaderText("A: a\nA: b")["A"], "a repeated name keeps its last value");
            Assert.Throws<ArgumentException>(() => WWW.ParseHeaderText(null));
        }

        [Test]
        public void DisposingTwiceDoesNothingMore()
        {
            WWW request = new WWW("file:///nonexistent/talmar-test");
            request.Dispose();
            request.Dispose();
            NullReferenceException disposed = Assert.Throws<NullReferenceException>(() => { bool done = request.isDone; });
            Assert.AreEqual("WWW class has already been disposed.", disposed.Message);
            Assert.Throws<NullReferenceException>(() => new WWW("file:///x", (WWWForm)null));
        }
    }
}
