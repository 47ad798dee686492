using System;
using TalmarEngine;

// The game's web services answer short texts. A reply counts as failed when the request reports an
// error, when its text is empty, or when the text starts with the error marker (a 404 or any other
// error page from the server arrives as a body without an error, as on the device). Every service
// of the game tests its replies here.
public static class WebReply
{
    // True when the reply failed; `why` then says how (for the log). Works on the reply's bytes, so
    // text replies and image downloads are tested alike.
    public static bool Failed(WWW request, out string why)
    {
        why = null;
        if (request == null)
            why = "no request";
        else if (!string.IsNullOrEmpty(request.error))
            why = "error " + request.error;
        else
        {
            byte[] body = request.bytes;
            if (body == null || body.Length == 0)
                why = "an empty reply";
            else if (StartsWithMarker(body))
                why = "an error reply";
        }
        return why != null;
    }

    static bool StartsWithMarker(byte[] body)
    {
        string marker = GameTexts.ReplyErrorMarker;
        if (body.Length < marker.Length)
            return false;
        for (int i = 0; i < marker.Length; i++)
            if (body[i] != (byte)marker[i])
                return false;
        return true;
    }

    // The HTTP status of a finished request's last response, or 0 when its headers hold none (a
    // file, a transfer that failed).
    public static int Status(WWW request)
    {
        return request != null ? StatusOf(request.responseHeadersString) : 0;
    }

    // The status of a header text's "HTTP/<version> <status> ..." first line: 100 to 999, else 0.
    public static int StatusOf(string headers)
    {
        if (string.IsNullOrEmpty(headers) || !headers.StartsWith("HTTP/", StringComparison.Ordinal))
            return 0;
        int end = headers.IndexOfAny(new[] { '\r', '\n' });
        string[] words = (end < 0 ? headers : headers.Substring(0, end)).Split(' ');
        int status;
        if (words.Length < 2 || words[1].Length != 3 ||
            !int.TryParse(words[1], System.Globalization.NumberStyles.None, System.Globalization.CultureInfo.InvariantCulture, out status) ||
            status < 100)
            return 0;
        return status;
    }

    // The reply's text, or null when it failed.
    public static string TextOf(WWW request, out string why)
    {
        if (Failed(request, out why))
            return null;
        return request.text;
    }

    // Splits a reply into its '^'-separated tokens.
    public static string[] Tokens(string text)
    {
        return text.Split(GameTexts.TokenSeparator);
    }

    // The test setting that points every web service of the game at one server.
    public const string WebBaseSetting = "TALMAR_WEB_BASE";

    // The address a service asks: with the web-base setting, the base followed by the service's
    // path; else the address the scene gives.
    public static string ServiceAddress(string sceneAddress, string path)
    {
        string webBase = TestSettings.Get(WebBaseSetting);
        if (string.IsNullOrEmpty(webBase))
            return sceneAddress;
        return webBase.TrimEnd('/') + path;
    }

    // True when the web-base setting names the loopback address: a test server, whose plain http
    // addresses the promotion may then use.
    public static bool TestServerOnLoopback()
    {
        string webBase = TestSettings.Get(WebBaseSetting);
        Uri uri;
        return !string.IsNullOrEmpty(webBase) && Uri.TryCreate(webBase, UriKind.Absolute, out uri) && uri.Host == "127.0.0.1";
    }

    // True when the address may be opened or fetched: https to one of the allowed hosts, or plain
    // http to the loopback address when the scene allows that (test bundles do). Addresses that come
    // from a server's reply are checked here before anything is asked of them. Only a plain address
    // is taken: printable ASCII without blanks or backslashes, which every parser it reaches (the
    // download layer's, the platform's URL opener) reads as this one does; anything else must come
    // percent-encoded.
    public static bool IsAllowedAddress(string address, string[] allowedHosts, bool allowLoopbackHttp)
    {
        if (string.IsNullOrEmpty(address))
            return false;
        foreach (char c in address)
            if (c <= ' ' || c > '~' || c == '\\')
                return false;
        Uri uri;
        if (!Uri.TryCreate(address, UriKind.Absolute, out uri))
            return false;
        if (uri.Scheme == "http" && allowLoopbackHttp && uri.Host == "127.0.0.1")
            return true;
        if (uri.Scheme != "https" || !string.IsNullOrEmpty(uri.UserInfo) || allowedHosts == null)
            return false;
        foreach (string host in allowedHosts)
            if (!string.IsNullOrEmpty(host) && string.Equals(uri.Host, host, StringComparison.OrdinalIgnoreCase))
                return true;
        return false;
    }
}
