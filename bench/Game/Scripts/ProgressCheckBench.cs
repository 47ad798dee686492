using System.Globalization;
using System.Security.Cryptography;
using System.Text;
using TalmarEngine;

// A purchase's bookkeeping: AddCredits on a store with all 300 tracked slots filled (the check
// value's text over the balance and every slot, its MD5 digest, the scrambled form and the
// preference writes), against the MD5 digest of the same text alone.
[GameBenchmark(200)]
public static class ProgressCheckBench
{
    const int kSlots = 300;
    static GamePrefs s_Store;
    static string s_Text;

    static void Setup()
    {
        if (s_Store != null)
            return;
        var items = new GameObject[kSlots];
        for (int i = 0; i < kSlots; i++)
        {
            var go = new GameObject("BenchItem" + i);
            var item = (UnlockableItem)go.AddComponent(typeof(UnlockableItem));
            item.prefsKey = "benchItem" + i;
            item.tracked = true;
            items[i] = go;
        }
        var holder = new GameObject("BenchStore");
        holder.active = false;
        s_Store = (GamePrefs)holder.AddComponent(typeof(GamePrefs));
        s_Store.itemObjects = items;
        s_Store.unlockObjects = new GameObject[0];
        holder.active = true;
        var text = new StringBuilder();
        text.Append(s_Store.credits.ToString(CultureInfo.InvariantCulture));
        for (int i = 0; i < kSlots; i++)
            text.Append("False");
        text.Append(s_Store.checkSalt).Append(iPhoneSettings.uniqueIdentifier).Append("0");
        s_Text = text.ToString();
    }

    public static double Measured(int iterations)
    {
        Setup();
        for (int i = 0; i < iterations; i++)
            s_Store.AddCredits(1f);
        return s_Store.credits + PlayerPrefs.GetString(s_Store.checkKey).Length;
    }

    public static double Reference(int iterations)
    {
        Setup();
        double sum = 0;
        using (MD5 md5 = MD5.Create())
            for (int i = 0; i < iterations; i++)
            {
                byte[] hash = md5.ComputeHash(Encoding.UTF8.GetBytes(s_Text));
                var hex = new StringBuilder(hash.Length * 2);
                foreach (byte b in hash)
                    hex.Append(b.ToString("x2", CultureInfo.InvariantCulture));
                sum += hex[0];
            }
        return sum;
    }
}
