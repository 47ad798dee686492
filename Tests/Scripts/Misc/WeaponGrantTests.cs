// The weapons a headless run hands the player (TALMAR_EQUIP_WEAPONS): the setting's entries, damaged
// ones named and skipped, and the kinds given once, after the player's own start weapon, as the play
// log's weapons key shows.
using System;
using System.Collections.Generic;
using TalmarEngine;

namespace TalmarTests
{
    public class WeaponGrantTests
    {
        [Test]
        public void TheSettingsEntriesAreReadInOrderAndDamagedOnesAreNamedAndSkipped()
        {
            // (setting, the kinds, the entries reported)
            object[,] cases =
            {
                { "0", new[] { 0 }, new string[0] }, { " 1 , 0 ", new[] { 1, 0 }, new string[0] },
                { "", new int[0], new[] { "" } }, { "1,,x", new[] { 1 }, new[] { "", "x" } },
                { "-1,+2,2.5,1e1,99999999999,3", new[] { 3 }, new[] { "-1", "+2", "2.5", "1e1", "99999999999" } },
                { null, new int[0], new string[0] },
            };
            for (int i = 0; i < cases.GetLength(0); i++)
            {
                var errors = new List<string>();
                int[] kinds = WeaponGrant.Parse((string)cases[i, 0], errors);
                string what = "case " + i;
                Assert.AreEqual(string.Join(",", Array.ConvertAll((int[])cases[i, 1], k => k.ToString())),
                                string.Join(",", Array.ConvertAll(kinds, k => k.ToString())), what);
                string[] reported = (string[])cases[i, 2];
                Assert.AreEqual(reported.Length, errors.Count, what + ": " + string.Join(" | ", errors.ToArray()));
                for (int e = 0; e < reported.Length; e++)
                    Assert.AreEqual(WeaponGrant.MessagePrefix + "\"" + reported[e] + "\" is not a weapon kind (a whole number from 0); skipped",
                                    errors[e], what);
            }
        }

        [Test]
        public void TheKindsAreGivenOnceAfterThePlayersOwnWeapon()
        {
            Environment.SetEnvironmentVariable(WeaponGrant.Setting, "1");
            try
            {
                WeaponGrant grant = Native.AddScriptToNewGameObject<WeaponGrant>();
                Native.RunFrame();
                Assert.Contains(" weapons=-", PlayLog.StateLine(), "no player yet, nothing given");
                GameController player = PlayerFixture.StartedPlayer(2);
                Native.RunFrame();
                Assert.Contains(" weapons=1,0", PlayLog.StateLine(), "kind 1 in hand, the start weapon (0) second");
                GameObject inHand = player.weaponSlots[0];
                Native.RunFrame();
                Native.RunFrame();
                Assert.IsTrue(player.weaponSlots[0] == inHand, "given once");
                Assert.IsTrue(grant, "the grant stays");
            }
            finally
            {
                Environment.SetEnvironmentVariable(WeaponGrant.Setting, null);
            }
        }
    }
}
