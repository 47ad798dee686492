// Responses a server may send: plain, without a length, chunked, redirects (to this server, to
// another host, to https), interim answers, lengths that lie, headers past their bound, bodies past
// a request's limit. Each is a seed for every client, and for the WWW request under each size limit.
#include "fuzz/HttpResponse/HttpResponseFuzzSeeds.h"

#include "fuzz/HttpResponse/HttpResponseFuzzHost.h"

#include <string>
#include <utility>

namespace
{
// Steps through the alphabet by 7: a, h, o, v, c and so on. As 7 and 26 share no factor, all 26
// letters appear before the pattern repeats. There are no line breaks in it, so a body cannot be
// mistaken for header lines or chunk sizes.
std::string Body(size_t size)
{
    std::string body(size, 'x');
    for (size_t i = 0; i < size; ++i)
        body[i] = static_cast<char>('a' + (i * 7) % 26);
    return body;
}

// Pairs a name, which becomes part of the seed names, with the exact bytes to serve. The body
// sizes straddle the WWW limits: 16384 bytes exceed 16 and 4096 but fit 65536, while 200000 exceed
// all three. A redirect gets the same answer again from this server, so following it leads to
// another redirect until the client gives up.
std::vector<std::pair<std::string, std::string>> Responses()
{
    const std::string ok = "HTTP/1.1 200 OK\r\n";
    // Two entries pass an explicit length (53 and 34) because their literals contain a zero byte,
    // at which a string made from the bare literal would end. Changing such a text means
    // recounting it: the gzip one is 45 bytes of header lines and blank line plus 8 of body.
    return {
        {"plain", ok + "Content-Length: 5\r\nContent-Type: text/plain; charset=utf-8\r\n\r\nhello"},
        {"no-length", ok + "Connection: close\r\n\r\n" + Body(3000)},
        {"chunked", ok + "Transfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n3\r\nabc\r\n0\r\n\r\n"},
        {"chunk-size-huge", ok + "Transfer-Encoding: chunked\r\n\r\nfffffffffffffffffff\r\nab"},
        {"chunk-cut", ok + "Transfer-Encoding: chunked\r\n\r\n100\r\nabc"},
        {"redirect-here", "HTTP/1.1 302 Found\r\nLocation: /next\r\nContent-Length: 0\r\n\r\n"},
        {"redirect-away", "HTTP/1.1 301 Moved\r\nLocation: http://elsewhere.invalid/x\r\n\r\n"},
        {"redirect-https", "HTTP/1.1 307 Moved\r\nLocation: https://elsewhere.invalid/\r\nContent-Length: 0\r\n\r\n"},
        {"redirect-file", "HTTP/1.1 302 Found\r\nLocation: file:///etc/passwd\r\nContent-Length: 0\r\n\r\n"},
        {"interim", "HTTP/1.1 100 Continue\r\n\r\n" + ok + "Content-Length: 2\r\n\r\nok"},
        {"interim-only", FuzzRepeated("HTTP/1.1 100 Continue\r\n\r\n", 50)},
        {"length-longer", ok + "Content-Length: 100000\r\n\r\nshort"},
        {"length-shorter", ok + "Content-Length: 3\r\n\r\n" + Body(500)},
        {"length-huge", ok + "Content-Length: 99999999999999999\r\n\r\nx"},
        {"length-negative", ok + "Content-Length: -5\r\n\r\nxyz"},
        {"length-twice", ok + "Content-Length: 4\r\nContent-Length: 9\r\n\r\nabcdefghi"},
        {"length-text", ok + "Content-Length: ten\r\n\r\nabc"},
        {"many-headers", ok + FuzzRepeated("X-A: b\r\n", 2000) + "Content-Length: 2\r\n\r\nok"},
        {"header-line-oversized", ok + "X-Long: " + std::string(70000, 'h') + "\r\n\r\nok"},
        {"headers-oversized", ok + FuzzRepeated("X-Many: 1\r\n", 7000) + "\r\nok"},
        {"http10", "HTTP/1.0 200\r\n\r\nbody"},
        {"no-status-line", "hello, no status line"},
        {"status-garbage", "HTTP/1.1 abc\r\n\r\n"},
        {"status-huge", "HTTP/1.1 99999999 X\r\nContent-Length: 1\r\n\r\nx"},
        {"no-content", "HTTP/1.1 204 No Content\r\nContent-Length: 10\r\n\r\n"},
        {"not-modified", "HTTP/1.1 304 Not Modified\r\n\r\n"},
        {"proxy-auth", "HTTP/1.1 407 Proxy\r\nProxy-Authenticate: Basic realm=\"x\"\r\nContent-Length: 0\r\n\r\n"},
        {"auth", "HTTP/1.1 401 No\r\nWWW-Authenticate: Basic realm=\"x\"\r\nWWW-Authenticate: Digest realm=\"y\", "
                 "nonce=\"1\"\r\nContent-Length: 0\r\n\r\n"},
        {"gzip-garbage", ok + std::string("Content-Encoding: gzip\r\nContent-Length: 8\r\n\r\n\x1f\x8b\x08\x00garb", 53)},
        {"bare-line-feeds", "HTTP/1.1 200 OK\nContent-Length: 3\nX: y\n\nabc"},
        {"nul-in-header", ok + std::string("X-Nul: a\0b\r\nContent-Length: 1\r\n\r\nz", 34)},
        {"folded-header", ok + "X-Folded: a\r\n b\r\n\tc\r\nContent-Length: 1\r\n\r\nz"},
        {"control-in-header", ok + "Content-Type: text/plain\x1b[2J\r\nX-Line: a\rb\r\nContent-Length: 1\r\n\r\nz"},
        {"body-16k", ok + "Content-Length: 16384\r\n\r\n" + Body(16384)},
        {"body-200k", ok + "Content-Length: 200000\r\n\r\n" + Body(200000)},
        {"body-200k-unannounced", ok + "\r\n" + Body(200000)},
        {"nothing", ""},
    };
}

std::vector<std::uint8_t> Input(std::uint8_t selector, const std::string& response)
{
    // The cast makes this a character put in front of the string. Selectors above 127 survive the
    // trip through char, as converting back to an unsigned byte restores the same value. An empty
    // response still gives a one-byte input, which the host accepts.
    const std::string bytes = static_cast<char>(selector) + response;
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}
} // namespace

// Makes seven seeds of each response, or eight when it is short enough to be sent in pieces.
FuzzSeeds MakeHttpResponseSeeds()
{
    FuzzSeeds seeds;
    for (const auto& [name, response] : Responses())
    {
        seeds.emplace_back("seed-" + name + "-get", Input(kHttpFuzzTransferGet, response));
        seeds.emplace_back("seed-" + name + "-post", Input(kHttpFuzzTransferPost, response));
        seeds.emplace_back("seed-" + name + "-synchronous", Input(kHttpFuzzSynchronous, response));
        // The shift binds tighter than the bitwise or, so the selectors are 0x02, 0x12, 0x22 and
        // 0x32. The number in the name is the index into the host's limit table, not a size.
        for (std::uint8_t limit = 0; limit < 4; ++limit)
            seeds.emplace_back("seed-" + name + "-www-" + std::to_string(limit),
                               Input(static_cast<std::uint8_t>(kHttpFuzzWWW | limit << kHttpFuzzLimitShift), response));
        // Pieces hold at most 16 bytes, so 200000 bytes would take at least 12500 sends; long
        // responses are left out to keep the replay quick.
        if (response.size() < 4096)
            seeds.emplace_back("seed-" + name + "-www-pieces", Input(kHttpFuzzWWW | kHttpFuzzPieces, response));
    }
    return seeds;
}

// A status line, some header lines and a body, each part picked from what servers send or made at
// random, the body of a size from nothing to a few hundred kilobytes (most of them small).
std::vector<std::uint8_t> RandomHttpResponseInput(int, FuzzRandom& random)
{
    // One entry puts an interim answer before the final one, and the empty entry makes the
    // response begin with a header line or the body.
    static const char* const statusLines[] = {
        "HTTP/1.1 200 OK\r\n", "HTTP/1.0 200 OK\r\n", "HTTP/1.1 404 Not Found\r\n", "HTTP/1.1 302 Found\r\n",
        "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\n", "HTTP/1.1 500 X\r\n", "HTTP/2 200\r\n", "HTTP/1.1 \r\n",
        "",
    };
    static const char* const headers[] = {
        "Content-Length: 0\r\n", "Content-Length: 5\r\n", "Content-Length: 65537\r\n", "Content-Length: -1\r\n",
        "Transfer-Encoding: chunked\r\n", "Connection: close\r\n", "Connection: keep-alive\r\n",
        "Location: /again\r\n", "Location: http://elsewhere.invalid/\r\n", "Content-Type: text/plain; charset=latin1\r\n",
        "Content-Encoding: deflate\r\n", "Set-Cookie: a=b\r\n", "X-Empty:\r\n", ": no name\r\n", "no colon\r\n",
    };
    std::string response = statusLines[random.Below(sizeof(statusLines) / sizeof(statusLines[0]))];
    // Up to seven lines, each drawn independently, so a response may repeat a header or carry
    // lengths that contradict each other.
    for (int n = static_cast<int>(random.Below(8)); n > 0; --n)
    {
        if (random.Below(4) == 0)
        {
            // About one in four of these lines may grow to 80000 bytes; the others stay within 64.
            // The filler is overwritten below by random bytes, which may include line breaks and
            // so split the line or end the head early.
            std::string line(1 + random.Below(random.Below(4) == 0 ? 80000 : 64), 'v');
            for (char& c : line)
                c = static_cast<char>(random.Below(256));
            response += line + "\r\n";
        }
        else
            response += headers[random.Below(sizeof(headers) / sizeof(headers[0]))];
    }
    // About one response in eight lacks the blank line, so its body runs on as header text.
    if (random.Below(8) != 0)
        response += "\r\n";
    const size_t sizes[] = {0, 1, 5, 100, 4096, 65535, 65537, 300000};
    // Picks a ceiling first and then a size up to it, which favours small bodies. The + 1 lets the
    // ceiling itself be reached and keeps the argument above 0 when the ceiling is 0. The ceilings
    // 65535 and 65537 lie on either side of the largest WWW limit.
    const size_t size = random.Below(sizes[random.Below(sizeof(sizes) / sizeof(sizes[0]))] + 1);
    for (size_t i = 0; i < size; ++i)
        response += static_cast<char>(random.Below(4) == 0 ? random.Below(256) : 'a' + i % 26);
    // A whole random byte chooses client, pieces and limit together; the host ignores bits 3, 6
    // and 7.
    return Input(static_cast<std::uint8_t>(random.Below(256)), response);
}
