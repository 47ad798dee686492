using System.Globalization;
using System.Text;

// Decoding a 1,000-score leaderboard payload and building its score records (as the leaderboard
// manager does for every score list), against one plain pass over the same text counting its quotes.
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
        {
            string text = s_Payload;
            int quotes = 0;
            for (int k = 0; k < text.Length; k++)
                if (text[k] == '"')
                    quotes++;
            sum += quotes;
        }
        return sum;
    }
}
