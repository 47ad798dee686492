// URL opening through xdg-open, the copy buffer and the web view.
#include "PlatformDependent/iPhonePlayer/iPhoneWebView.h"

#include "Platform/Device/GLContext.h"
#include "Platform/Http/HttpTransfer.h"
#include "Runtime/Misc/Player.h"
#include "Runtime/Utilities/LogAssert.h"

#include <spawn.h>
#include <sys/wait.h>
#include <thread>

// Handed to posix_spawnp so that the child inherits the player's environment, display settings and
// PATH included.
extern char** environ;

namespace
{
std::string gCopyBuffer;
bool (*gLauncher)(const std::vector<std::string>&) = nullptr;

// True means only that the program was started; its exit status is never looked at. argv must not
// be empty, since its first entry names the program.
bool SpawnProgram(const std::vector<std::string>& argv)
{
    if (gLauncher)
        return gLauncher(argv);
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // No shell is involved: a URL holding "&" or ";" arrives as one argument, exactly as written.
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0)
        return false;
    // The child is waited for on the side so it leaves no zombie behind.
    try
    {
        // pid is captured by value because the detached thread can outlive this call.
        std::thread([pid] {
            int status = 0;
            waitpid(pid, &status, 0);
        }).detach();
    }
    catch (...)
    {
        // No thread to wait on the side: the child is reaped when the process ends.
    }
    return true;
}
} // namespace

bool IsOpenableURL(const std::string& url)
{
    const std::string scheme = GetURLScheme(url);
    if (scheme != "http" && scheme != "https")
        return false;
    for (unsigned char c : url)
    {
        // Reading the bytes as unsigned lets UTF-8 pass: 0xC3 is 195 here, but would be negative
        // as a signed char and fail the test. A space (0x20) or a line break is refused.
        if (c <= 0x20 || c == 0x7F)
            return false;
    }
    return true;
}

bool OpenURL(const std::string& utf8URL)
{
    if (!IsOpenableURL(utf8URL))
    {
        // The URL itself is not logged: it may carry credentials.
        WarningString("OpenURL: only http and https URLs are opened");
        return false;
    }
    // A test launcher needs no display, so the check is skipped for it.
    if (!gLauncher && !IsDisplayAvailable())
        return false;
    return SpawnProgram({"xdg-open", utf8URL});
}

void SetURLLauncherForTests(bool (*launch)(const std::vector<std::string>& argv))
{
    gLauncher = launch;
}

std::string GetSystemCopyBuffer()
{
    return gCopyBuffer;
}

void SetSystemCopyBuffer(const std::string& text)
{
    gCopyBuffer = text;
}

std::string MakeWebViewErrorPage(const std::string& description)
{
    std::string escaped;
    for (char c : description)
    {
        // Each input character is replaced once, so the added "&" is not escaped again: "a<b&c"
        // gives "a&lt;b&amp;c".
        switch (c)
        {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '\'': escaped += "&#39;"; break;
        case '"': escaped += "&quot;"; break;
        default: escaped += c;
        }
    }
    return "<html><center><font size=+5 color='red'>An error occurred:<br>" + escaped + "</font></center></html>";
}

WebViewController::WebViewController() = default;

WebViewController::~WebViewController()
{
    // Destroying a view that is still shown closes it, or the player would stay paused.
    if (m_Shown)
        Action();
}

void WebViewController::Load(const std::string& url)
{
    // A second Load while shown skips this and keeps m_PausedPlayer from the first. A player
    // paused beforehand leaves it false, so Action won't resume it.
    if (!m_Shown && GetPlayerPause() == kPlayerRunning)
    {
        // The web view holds the player paused while it is shown.
        SetPlayerPause(kPlayerPaused);
        // Read back, so that Action undoes only a pause that took effect.
        m_PausedPlayer = GetPlayerPause() == kPlayerPaused;
    }
    m_Shown = true;
    m_StatusBarShown = true;
    m_HTML.clear();
    // OpenURL repeats this test; making it here first gives the two failures different texts.
    // Either way the view stays shown until Action.
    if (!IsOpenableURL(url))
        DidFailLoadWithError("unsupported URL");
    else if (!OpenURL(url))
        DidFailLoadWithError("The page cannot be shown: no browser is available.");
}

void WebViewController::Action()
{
    m_Shown = false;
    m_StatusBarShown = false;
    if (m_PausedPlayer)
        SetPlayerPause(kPlayerRunning);
    m_PausedPlayer = false;
}

void WebViewController::DidFailLoadWithError(const std::string& description)
{
    m_HTML = MakeWebViewErrorPage(description);
}
