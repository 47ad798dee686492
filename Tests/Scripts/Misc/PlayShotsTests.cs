// The screenshots a headless run takes (TALMAR_PLAY_SHOTS): the setting's entries read in frame
// order, damaged ones named and skipped, one shot per frame.
using System;
using System.Collections.Generic;
using TalmarEngine;

namespace TalmarTests
{
    public class PlayShotsTests
    {
        [Test]
        public void TheSettingsEntriesAreReadInFrameOrderAndDamagedOnesAreNamedAndSkipped()
        {
            // (setting, the shots as "frame=file" joined by '|', the entries reported)
            object[,] cases =
            {
                { "30=a.png", "30=a.png", new string[0] },
                { " 90 = last.png , 5=first.png", "5=first.png|90=last.png", new string[0] },
                { "1=shots/one.png", "1=shots/one.png", new string[0] },
                { "", "", new[] { "" } },
                { "30", "", new[] { "30" } },
                { "=a.png,30=", "", new[] { "=a.png", "30=" } },
                { "0=zero.png,-4=minus.png,+4=plus.png,4.5=half.png,1e2=exp.png", "", new[] { "0=zero.png", "-4=minus.png", "+4=plus.png", "4.5=half.png", "1e2=exp.png" } },
                { "99999999999=big.png,x=y.png,10=ok.png", "10=ok.png", new[] { "99999999999=big.png", "x=y.png" } },
                { "10=a.png,,10=b.png,20=c=d.png", "10=a.png|20=c=d.png", new[] { "", "10=b.png" } },
                { null, "", new string[0] },
            };
            for (int i = 0; i < cases.GetLength(0); i++)
            {
                var errors = new List<string>();
                PlayShots.Shot[] shots = PlayShots.Parse((string)cases[i, 0], errors);
                string what = "case " + i;
                Assert.AreEqual((string)cases[i, 1], string.Join("|", Array.ConvertAll(shots, s => s.frame + "=" + s.file)), what);
                string[] reported = (string[])cases[i, 2];
                Assert.AreEqual(reported.Length, errors.Count, what + ": " + string.Join(" | ", errors.ToArray()));
                for (int e = 0; e < reported.Length; e++)
                    Assert.AreEqual("play log: bad shot \"" + reported[e] + "\"", errors[e], what);
            }
        }
    }
}
