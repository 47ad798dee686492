// The managed half of the game-replies fuzzer: each input is handed to one of the game's readers of
// outside data, the same code the game runs, and what the reader made of it is checked. Read
// answers "" when every rule held, else what was broken; an exception escaping a reader is a
// finding too (the native host reports it and stops).
//
// Input: a selector byte, then the payload. Selector bits 0-6 choose the reader (Reader below);
// bit 7 reads the payload as UTF-16 code units (lone surrogates and every control character
// included), otherwise as UTF-8.
using System;
using System.Collections;
using System.Collections.Generic;
using System.Reflection;
using System.Runtime.CompilerServices;
using System.Text;
using TalmarEngine;

namespace TalmarFuzz
{
    public static class Host
    {
        // A behaviour of the named script class added to the holder (null when it cannot be made).
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern Component AddScript(GameObject holder, string nameSpace, string className);

        // The messages logged since the last call, oldest first.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string[] TakeLog();
    }

    // Carried by the score board's row template: every row made from it is listed, so that the
    // rows of one input are counted and destroyed before the next.
    public class FuzzRow : MonoBehaviour
    {
        public static readonly List<GameObject> made = new List<GameObject>();

        void Awake()
        {
            made.Add(gameObject);
        }
    }

    public static class GameRepliesFuzz
    {
        public enum Reader
        {
            Json,
            PlayerPayload,
            LeaderboardPayload,
            ScorePayload,
            AchievementPayload,
            AchievementMetadataPayload,
            ScoreList,
            Promotion,
            PointsReply,
            AwardReply,
            LoginReply,
            ChatLine,
            HostEntry,
            HeaderText,
            Count
        }

        public const string Source = "fuzz.payload";
        public const string OfferIdentity = "dev1player12345";
        public static readonly string[] AllowedHosts = { "store.example" };

        static PromotionLoader promotion;
        static ScoreBoardLoader board;
        static OfferWallService offers;
        static LoginScreen login;
        static LobbyChat chat;
        static MethodInfo encodingNamed;
        static MethodInfo charsetParameter;

        static T Add<T>(string holderName, bool active) where T : Component
        {
            var holder = new GameObject(holderName);
            holder.active = active;
            return (T)Host.AddScript(holder, "", typeof(T).Name);
        }

        // Makes the readers' behaviours once; "" when all are there.
        public static string Setup()
        {
            promotion = Add<PromotionLoader>("Promotion", true);
            board = Add<ScoreBoardLoader>("Score Board", true);
            offers = Add<OfferWallService>("Offer Wall", true);
            login = Add<LoginScreen>("Login", false);
            chat = Add<LobbyChat>("Lobby Chat", false);
            var row = new GameObject("Row Template");
            if (Host.AddScript(row, "TalmarFuzz", "FuzzRow") == null)
                return "no row template";
            FuzzRow.made.Clear();
            if (promotion == null || board == null || offers == null || login == null || chat == null)
                return "a reader's behaviour could not be made";
            promotion.allowedHosts = AllowedHosts;
            board.rowTemplate = row;
            offers.debugLog = true;
            login.platformFlag = false;
            login.entryOne = "fuzz";
            encodingNamed = typeof(WWW).GetMethod("EncodingNamed", BindingFlags.NonPublic | BindingFlags.Static);
            charsetParameter = typeof(WWW).GetMethod("CharsetParameter", BindingFlags.NonPublic | BindingFlags.Static);
            if (encodingNamed == null || charsetParameter == null)
                return "WWW's charset readers are not found";
            Host.TakeLog();
            return "";
        }

        public static string Read(byte[] input)
        {
            if (input == null || input.Length == 0)
                return "";
            int selector = input[0];
            var payload = new byte[input.Length - 1];
            Array.Copy(input, 1, payload, 0, payload.Length);
            string text = (selector & 0x80) != 0 ? Utf16(payload) : Encoding.UTF8.GetString(payload);
            Host.TakeLog();
            string broken = ReadWith((Reader)((selector & 0x7f) % (int)Reader.Count), text, payload);
            string[] log = Host.TakeLog();
            if (broken.Length == 0)
                broken = Unprintable(log);
            return broken;
        }

        static string Utf16(byte[] bytes)
        {
            var units = new char[bytes.Length / 2];
            for (int i = 0; i < units.Length; i++)
                units[i] = (char)(bytes[2 * i] | bytes[2 * i + 1] << 8);
            return new string(units);
        }

        // Independent of the game's own filter: what must never reach a log line or a label.
        public static bool IsForbidden(char c)
        {
            return char.IsControl(c) || c == '\u2028' || c == '\u2029' || (c >= '\u202a' && c <= '\u202e') ||
                   (c >= '\u2066' && c <= '\u2069') || c == '\u200e' || c == '\u200f';
        }

        static string ForbiddenIn(string text, string what)
        {
            if (text == null)
                return "";
            foreach (char c in text)
                if (IsForbidden(c))
                    return what + " holds U+" + ((int)c).ToString("X4") + ": " + Escaped(text);
            return "";
        }

        static string Unprintable(string[] log)
        {
            foreach (string line in log)
            {
                string broken = ForbiddenIn(line, "a log line");
                if (broken.Length > 0)
                    return broken;
            }
            return "";
        }

        static string Escaped(string text)
        {
            var shown = new StringBuilder();
            foreach (char c in text.Length > 160 ? text.Substring(0, 160) : text)
                shown.Append(c < ' ' || c > '~' ? "\\u" + ((int)c).ToString("x4") : c.ToString());
            return shown.ToString();
        }

        static string ReadWith(Reader reader, string text, byte[] payload)
        {
            switch (reader)
            {
                case Reader.Json: return ReadJson(text);
                case Reader.PlayerPayload: return Payload(GameCenterPlayer.FromJson(text, Source));
                case Reader.LeaderboardPayload: return Payload(GameCenterLeaderboard.FromJson(text, Source));
                case Reader.ScorePayload: return Payload(GameCenterScore.FromJson(text, Source));
                case Reader.AchievementPayload: return Payload(GameCenterAchievement.FromJson(text, Source));
                case Reader.AchievementMetadataPayload: return Payload(GameCenterAchievementMetadata.FromJson(text, Source));
                case Reader.ScoreList: return ReadScoreList(text);
                case Reader.Promotion: return ReadPromotion(text);
                case Reader.PointsReply: return ReadPoints(text);
                case Reader.AwardReply: return ReadAward(text);
                case Reader.LoginReply: return ReadLogin(payload);
                case Reader.ChatLine: return ReadChatLine(text);
                case Reader.HostEntry: return ReadHostEntry(text);
                default: return ReadHeaders(text, payload);
            }
        }

        // Decoding never throws; what it gives can be written (a scalar always, a container unless it
        // is nested beyond the bound), and what is written reads back to the same values.
        static string ReadJson(string text)
        {
            object value = JsonText.Decode(text);
            if (value == null)
                return "";
            string written = JsonText.Encode(value);
            if (written == null)
                return value is Hashtable || value is ArrayList ? "" : "a decoded value that cannot be written";
            object again = JsonText.Decode(written);
            if (again == null)
                return "written JSON that does not read back: " + Escaped(written);
            return SameValue(value, again) ? "" : "JSON that reads back to other values: " + Escaped(written);
        }

        static bool SameValue(object a, object b)
        {
            if (a is Hashtable && b is Hashtable)
            {
                var left = (Hashtable)a;
                var right = (Hashtable)b;
                if (left.Count != right.Count)
                    return false;
                foreach (DictionaryEntry entry in left)
                    if (!right.ContainsKey(entry.Key) || !SameValue(entry.Value, right[entry.Key]))
                        return false;
                return true;
            }
            if (a is ArrayList && b is ArrayList)
            {
                var left = (ArrayList)a;
                var right = (ArrayList)b;
                if (left.Count != right.Count)
                    return false;
                for (int i = 0; i < left.Count; i++)
                    if (!SameValue(left[i], right[i]))
                        return false;
                return true;
            }
            return Equals(a, b);
        }

        // A refused payload logs one line naming its source; an accepted one logs nothing.
        static string Payload<T>(List<T> records)
        {
            string[] log = Host.TakeLog();
            string broken = Unprintable(log);
            if (broken.Length > 0)
                return broken;
            if (records != null)
                return log.Length == 0 ? "" : "an accepted payload logged " + log.Length + " lines: " + Escaped(log[0]);
            if (log.Length != 1 || !log[0].StartsWith(Source + ": payload refused: "))
                return "a refused payload logged " + log.Length + " lines" + (log.Length > 0 ? ": " + Escaped(log[0]) : "");
            return "";
        }

        // At most MaxRecords rows, ranks counting the rows listed, every row made destroyed again.
        static string ReadScoreList(string text)
        {
            FuzzRow.made.Clear();
            board.rowsAdded = 0;
            int rank = 1;
            int stray = board.ReadRecords(text, null, null, ref rank);
            int rows = FuzzRow.made.Count;
            foreach (GameObject row in FuzzRow.made)
                TalmarEngine.Object.DestroyImmediate(row);
            FuzzRow.made.Clear();
            if (stray < 0)
                return "a negative count of stray tokens";
            if (rows != board.rowsAdded || rows != rank - 1)
                return rows + " rows made, " + board.rowsAdded + " counted, ranks up to " + (rank - 1);
            if (rows > ScoreBoardLoader.MaxRecords)
                return rows + " rows from one reply";
            return "";
        }

        // Values kept cut, and an address taken only when it is https to an allowed host (checked by
        // its own reading of the address, not the game's).
        static string ReadPromotion(string text)
        {
            promotion.promoId = "";
            promotion.storeUrl = "";
            promotion.imageUrl = "";
            promotion.showPromo = false;
            promotion.ReadPromotionText(text);
            foreach (string value in new[] { promotion.promoId, promotion.storeUrl, promotion.imageUrl, promotion.storeUrlSecond,
                                             promotion.imageUrlSecond, promotion.storeUrlThird, promotion.imageUrlThird })
            {
                if (value != null && value.Length > PromotionLoader.MaxValueLength)
                    return "a promotion value of " + value.Length + " characters";
                if (value != null && promotion.IsAllowed(value) && !PlainlyAllowed(value))
                    return "an address allowed that does not plainly name an allowed host: " + Escaped(value);
            }
            return "";
        }

        // "https://" and an allowed host, then a port, a path, a query or nothing; no user part, no
        // backslash, no blank or control character anywhere.
        static bool PlainlyAllowed(string address)
        {
            const string scheme = "https://";
            if (!address.StartsWith(scheme, StringComparison.OrdinalIgnoreCase))
                return false;
            foreach (char c in address)
                if (c <= ' ' || c == '\\' || c == '\u007f' || c > '~')
                    return false;
            string rest = address.Substring(scheme.Length);
            int end = rest.IndexOfAny(new[] { '/', '?', '#' });
            string authority = end < 0 ? rest : rest.Substring(0, end);
            if (authority.IndexOf('@') >= 0)
                return false;
            int colon = authority.IndexOf(':');
            string host = colon < 0 ? authority : authority.Substring(0, colon);
            foreach (string allowed in AllowedHosts)
                if (string.Equals(host, allowed, StringComparison.OrdinalIgnoreCase))
                    return true;
            return false;
        }

        // At most MaxAwardsPerReply awards, each this identity's and within 1 .. maxAward.
        static string ReadPoints(string text)
        {
            var awards = offers.ReadPointsReply(text, OfferIdentity);
            if (awards.Count > OfferWallService.MaxAwardsPerReply)
                return awards.Count + " awards from one reply";
            foreach (OfferWallService.PendingAward award in awards)
                if (award.id != OfferIdentity || award.amount < 1 || award.amount > offers.maxAward)
                    return "an award of " + award.amount + " for " + Escaped(award.id ?? "(null)");
            return "";
        }

        static string ReadAward(string text)
        {
            bool acknowledged = offers.ReadAwardReply(text, OfferIdentity);
            if (acknowledged && text.IndexOf(GameTexts.OfferAwardAckKey + GameTexts.TokenSeparator + OfferIdentity) < 0)
                return "an award acknowledged by a reply without the acknowledgement";
            return "";
        }

        // Only the accepted text is accepted, and each reply logs one line.
        static string ReadLogin(byte[] payload)
        {
            bool accepted = login.ReadLoginReply(payload);
            string[] log = Host.TakeLog();
            string broken = Unprintable(log);
            if (broken.Length > 0)
                return broken;
            bool exact = Encoding.UTF8.GetString(payload) == GameTexts.LoginAcceptedReply;
            if (accepted != exact)
                return accepted ? "a login accepted by another reply" : "the accepted reply refused";
            if (!accepted && log.Length != 1)
                return "a refused login logged " + log.Length + " lines";
            return "";
        }

        // The text's first line is the sender's name, the rest the line: what the chat keeps is cut
        // and free of control characters, and a taken name is made unique within its bound.
        static string ReadChatLine(string text)
        {
            int split = text.IndexOf('\n');
            string name = split < 0 ? text : text.Substring(0, split);
            string line = split < 0 ? "" : text.Substring(split + 1);
            chat.AppendLine(name, line);
            var kept = (ChatLine)chat.lines[chat.lines.length - 1];
            if (kept.name.Length > LobbyChat.MaxNameLength || kept.text.Length > LobbyChat.MaxTextLength)
                return "a chat line of " + kept.name.Length + " + " + kept.text.Length + " characters";
            string broken = ForbiddenIn(kept.name, "a chat name") + ForbiddenIn(kept.text, "a chat line");
            if (broken.Length > 0)
                return broken;
            if (chat.lines.length > LobbyChat.MaxLines)
                return chat.lines.length + " chat lines kept";
            string unique = chat.UniqueName(LobbyChat.Bounded(name, LobbyChat.MaxNameLength));
            if (unique.Length > LobbyChat.MaxNameLength)
                return "a unique name of " + unique.Length + " characters";
            return ForbiddenIn(unique, "a unique name");
        }

        // Lines of a host entry: name, addresses (comma-separated), port, players, limit, flags
        // (NAT, password). A usable entry has a name, a port and a bounded address list; what is
        // shown of it is free of control characters.
        static string ReadHostEntry(string text)
        {
            string[] lines = text.Split('\n');
            var host = new HostData();
            host.gameName = lines.Length > 0 && lines[0].Length > 0 ? lines[0] : null;
            host.ip = lines.Length > 1 ? (lines[1].Length > 0 ? lines[1].Split(',') : new string[0]) : null;
            host.port = LobbyHostBrowser.ParsePort(lines.Length > 2 ? lines[2] : "", 0);
            host.connectedPlayers = LobbyHostBrowser.ParsePort(lines.Length > 3 ? lines[3] : "", 0);
            host.playerLimit = LobbyHostBrowser.ParsePort(lines.Length > 4 ? lines[4] : "", 0);
            string flags = lines.Length > 5 ? lines[5] : "";
            host.useNat = flags.IndexOf('n') >= 0;
            host.passwordProtected = flags.IndexOf('p') >= 0;
            bool usable = LobbyHostBrowser.IsUsable(host);
            bool eligible = LobbyHostBrowser.IsEligible(host);
            if (usable && (string.IsNullOrEmpty(host.gameName) || host.port < 1 || host.port > 65535 || host.ip == null ||
                           host.ip.Length == 0 || host.ip.Length > LobbyHostBrowser.MaxHostAddresses))
                return "an unusable host entry taken as usable";
            if (eligible && (!usable || host.passwordProtected || host.connectedPlayers >= host.playerLimit))
                return "a host entry joined that cannot be";
            if (host.ip != null)
                foreach (string address in host.ip)
                {
                    string shown = LobbyHostBrowser.Shown(address);
                    if (shown.Length > LobbyHostBrowser.MaxAddressLength)
                        return "an address shown with " + shown.Length + " characters";
                    string broken = ForbiddenIn(shown, "a shown address");
                    if (broken.Length > 0)
                        return broken;
                }
            return ForbiddenIn(LobbyChat.Bounded(host.gameName, LobbyChat.MaxNameLength), "a shown host name");
        }

        // Header text up to the first NUL, the body after it: the headers are read as WWW reads them
        // (names upper-cased, a line without ": " passed over) and the body decoded with the charset
        // the content type names, as WWW.text does.
        static string ReadHeaders(string text, byte[] payload)
        {
            int end = text.IndexOf('\0');
            string headerText = end < 0 ? text : text.Substring(0, end);
            Dictionary<string, string> headers = WWW.ParseHeaderText(headerText);
            foreach (KeyValuePair<string, string> header in headers)
            {
                if (header.Key != header.Key.ToUpper())
                    return "a header name not upper-cased: " + Escaped(header.Key);
                if (header.Key.IndexOfAny(new[] { '\r', '\n' }) >= 0 || header.Value.IndexOfAny(new[] { '\r', '\n' }) >= 0)
                    return "a header holding a line break: " + Escaped(header.Key);
            }
            string contentType;
            if (!headers.TryGetValue("CONTENT-TYPE", out contentType))
                return "";
            var encoding = (Encoding)encodingNamed.Invoke(null, new object[] { contentType });
            if (encoding == null)
                encoding = (Encoding)encodingNamed.Invoke(null, new object[] { charsetParameter.Invoke(null, new object[] { contentType }) });
            if (encoding != null)
                encoding.GetString(payload, 0, payload.Length);
            return "";
        }
    }
}
