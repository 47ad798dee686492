using System;
using System.Collections.Generic;
using System.Globalization;
using System.Text;

// Decoding a 1,000-score leaderboard payload and building its score records (as the leaderboard
// manager does for every score list), against the same work done plainly: one pass over the text
// that knows the payload's shape, reading each object's eight fields (the four strings made, the
// numbers parsed, the date turned into a DateTime) straight into a new record of the same fields,
// with no decoded table in between.
[GameBenchmark(10)]
public static class ScorePayloadBench
{
    static readonly string s_Payload = MakePayload(1000);

    static string MakePayload(int count)
    {
        var text = new StringBuilder("[");
        for (int i = 0; i < count; i++)
        {
            if (i > 0)
                text.Append(',');
            text.AppendFormat(CultureInfo.InvariantCulture,
                "{{\"category\":\"board.arena\",\"date\":{0}.25,\"formattedValue\":\"{1:N0}\",\"playerId\":\"G:{2}\"," +
                "\"rank\":{3},\"value\":{1},\"alias\":\"Player {2}\",\"isFriend\":{4}}}",
                1700000000 + i, 5000000000L - i * 997L, 100000 + i, i + 1, i % 3 == 0 ? "true" : "false");
        }
        return text.Append(']').ToString();
    }

    // Every iteration decodes the payload and builds its 1,000 records.
    public static double Measured(int iterations)
    {
        double sum = 0;
        for (int i = 0; i < iterations; i++)
            foreach (GameCenterScore score in GameCenterScore.FromJson(s_Payload))
                sum += score.rank;
        return sum;
    }

    public static double Reference(int iterations)
    {
        double sum = 0;
        for (int i = 0; i < iterations; i++)
            foreach (PlainScore score in PlainScore.Read(s_Payload))
                sum += score.rank;
        return sum;
    }

    // The score record, with the fields of the game's.
    sealed class PlainScore
    {
        static readonly DateTime s_Epoch = new DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind.Utc);
        public string category, formattedValue, playerId, alias;
        public long value;
        public DateTime date;
        public int rank;
        public bool isFriend;

        public static List<PlainScore> Read(string text)
        {
            var scores = new List<PlainScore>();
            int at = 0;
            while ((at = text.IndexOf('{', at)) >= 0)
            {
                var score = new PlainScore();
                at++;
                while (text[at] != '}')
                {
                    if (text[at] == ',')
                        at++;
                    string key = Quoted(text, ref at);
                    at++; // ':'
                    switch (key)
                    {
                    case "category": score.category = Quoted(text, ref at); break;
                    case "formattedValue": score.formattedValue = Quoted(text, ref at); break;
                    case "playerId": score.playerId = Quoted(text, ref at); break;
                    case "alias": score.alias = Quoted(text, ref at); break;
                    case "value": score.value = (long)Number(text, ref at); break;
                    case "rank": score.rank = (int)Number(text, ref at); break;
                    case "date":
                        score.date = s_Epoch.AddTicks((long)Math.Round(Number(text, ref at) * TimeSpan.TicksPerSecond));
                        break;
                    default:
                        score.isFriend = text[at] == 't';
                        at += score.isFriend ? 4 : 5;
                        break;
                    }
                }
                scores.Add(score);
            }
            return scores;
        }

        static string Quoted(string text, ref int at)
        {
            int end = text.IndexOf('"', at + 1);
            string value = text.Substring(at + 1, end - at - 1);
            at = end + 1;
            return value;
        }

        static double Number(string text, ref int at)
        {
            double whole = 0, scale = 0;
            for (; at < text.Length; at++)
            {
                char c = text[at];
                if (c == '.')
                    scale = 1;
                else if (c >= '0' && c <= '9')
                {
                    whole = whole * 10 + (c - '0');
                    scale *= 10;
                }
                else
                    break;
            }
            return scale > 0 ? whole / scale : whole;
        }
    }
}
