// Opening URLs in the system, the GUI's copy buffer, and the in-application web view.
#pragma once

#include <string>
#include <vector>

// Hands an http or https URL to the system's URL handler (xdg-open, started without a shell with
// the URL as its one argument) when a display exists. Other schemes, text with control characters
// and headless runs open nothing. The engine does not pause. False when nothing was started.
bool OpenURL(const std::string& utf8URL);
// Whether OpenURL would hand the text on (http or https, no control characters or blanks).
bool IsOpenableURL(const std::string& url);
// Tests: replaces the program start (argv as it would be run); null restores it.
void SetURLLauncherForTests(bool (*launch)(const std::vector<std::string>& argv));

// The copy buffer: one string kept by the engine (empty at start); other applications never see it.
std::string GetSystemCopyBuffer();
void SetSystemCopyBuffer(const std::string& text);

// The web view: shows a page inside the application with a Close button. Pages are handed to the
// system's browser (there is no in-application browser engine here); a page that cannot be shown
// gets the error page.
class WebViewController
{
public:
    WebViewController();
    ~WebViewController();
    // Shows the view and loads the URL; pauses the player while shown.
    void Load(const std::string& url);
    // The Close button: removes the view and resumes the player if Load paused it.
    void Action();
    void DidFailLoadWithError(const std::string& description);

    bool IsShown() const { return m_Shown; }
    bool IsStatusBarShown() const { return m_StatusBarShown; }
    const std::string& GetShownHTML() const { return m_HTML; }

private:
    bool m_Shown = false;
    bool m_StatusBarShown = false;
    bool m_PausedPlayer = false;
    std::string m_HTML;
};

// The page shown for a load error, the description escaped for HTML.
std::string MakeWebViewErrorPage(const std::string& description);
