// The on-screen keyboard, location and movie state machines; URL opening, copy buffer and web view;
// the platform lines of the scripted input.
#include "Platform/Device/Settings/ScreenManager.h"
#include "PlatformDependent/iPhonePlayer/iPhoneInput.h"
#include "PlatformDependent/iPhonePlayer/iPhoneKeyboard.h"
#include "PlatformDependent/iPhonePlayer/iPhoneLocation.h"
#include "PlatformDependent/iPhonePlayer/iPhonePlatformServices.h"
#include "PlatformDependent/iPhonePlayer/iPhoneTouchSource.h"
#include "PlatformDependent/iPhonePlayer/iPhoneVideo.h"
#include "PlatformDependent/iPhonePlayer/iPhoneWebView.h"
#include "PlatformDependent/iPhonePlayer/NativeMessageQueue.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/GameCode/InitializeEngine.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/Player.h"
#include "Runtime/Misc/PlayerServices.h"
#include "Runtime/Misc/WWW.h"
#include "Runtime/Utilities/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace
{
// The player takes pause requests once its build settings are loaded: a movie or the web view
// pausing the player needs them.
void LoadBuildSettings()
{
    InitializeEngineNoGraphics();
    // Settings that already exist are kept, so the helper can be called again without replacing
    // them.
    if (!GetBuildSettingsPtr())
        SetManagerInContext(ManagerContext::kBuildSettings, CreateObjectFromCode<BuildSettings>());
}

// Takes the settings out of the context before destroying them, so the context never points to a
// dead object. Does nothing when none are registered.
void UnloadBuildSettings()
{
    if (GameManager* settings = GetManagerPtrFromContext(ManagerContext::kBuildSettings))
    {
        SetManagerInContext(ManagerContext::kBuildSettings, nullptr);
        DestroyObject(settings);
    }
}

// ---- keyboard

class KeyboardTest : public ::testing::Test
{
protected:
    // The keyboard state is global, so it is reset both before and after each test. The expected
    // rectangles are worked out from the 320 x 480 screen set here.
    KeyboardTest()
    {
        if (!GetScreenManagerPtr())
            InitScreenManager();
        GetScreenManager().SetSize(320, 480);
        ResetKeyboardForTests();
    }
    ~KeyboardTest() override { ResetKeyboardForTests(); }
};

TEST_F(KeyboardTest, ShownReportedTypedAndReturned)
{
    // The third argument turns autocorrection on, the fourth asks for multi-line input and the
    // last is the placeholder.
    KeyboardOnScreen keyboard("Ann", kKeyboardDefault, true, false, false, false, "Your name");
    EXPECT_TRUE(IsKeyboardActive());
    EXPECT_FALSE(IsKeyboardDone());
    // The request is active as soon as it is made, but visibility and area wait until the
    // platform's notifications are delivered.
    EXPECT_FALSE(IsKeyboardVisible());
    EXPECT_EQ(Rectf(), GetKeyboardArea()); // not reported yet
    KeyboardControlsState controls = GetKeyboardControlsState();
    EXPECT_TRUE(controls.inputIsFirstResponder);
    EXPECT_EQ("Ann", controls.controlText);
    EXPECT_EQ("Your name", controls.placeholder);
    EXPECT_EQ(0, controls.autocorrectionType); // autocorrection on: the default type
    EXPECT_EQ(0, controls.returnKeyType);

    DeliverKeyboardNotifications();
    EXPECT_TRUE(IsKeyboardVisible());
    // The keyboard is 216 high at the bottom of the screen, so it starts at y = 264, counted from
    // the top.
    EXPECT_EQ(Rectf(0, 480 - 216, 320, 216), GetKeyboardArea());
    controls = GetKeyboardControlsState();
    EXPECT_TRUE(controls.toolbarInView);
    EXPECT_FALSE(controls.toolbarHidden);
    // The 48 high toolbar sits directly on the keyboard: 480 - 216 - 48 = 216.
    EXPECT_EQ(Rectf(0, 480 - 216 - 48, 320, 48), controls.toolbarFrame);
    EXPECT_EQ(320.0F - 36 - 50, controls.inputFrame.width);

    // The accented letter takes two bytes in UTF-8. Deleting a single byte would leave a broken
    // character; deleting the whole one leaves " L", which "ee" completes.
    KeyboardInsertText(" Lé");
    KeyboardDeleteBackward(); // one whole character
    KeyboardInsertText("ee");
    EXPECT_EQ("Ann Lee", keyboard.GetText());
    // In a single-line request Return finishes the input. The text stays readable from the object
    // after the keyboard is gone.
    KeyboardReturnKey();
    EXPECT_TRUE(IsKeyboardDone());
    EXPECT_FALSE(IsKeyboardActive());
    EXPECT_FALSE(IsKeyboardVisible());
    EXPECT_EQ(Rectf(), GetKeyboardArea());
    EXPECT_EQ("Ann Lee", keyboard.GetText());
    EXPECT_FALSE(GetKeyboardControlsState().toolbarInView);
}

TEST_F(KeyboardTest, SecondRequestReplacesTheFirst)
{
    KeyboardOnScreen first("one", kKeyboardDefault, true, false, false, false, "first");
    DeliverKeyboardNotifications();
    // The first object is still alive, but the controls now belong to the second request, and
    // visibility starts again from false until the next delivery.
    KeyboardOnScreen second("two", kKeyboardEmailAddress, false, true, true, true, "second");
    KeyboardControlsState controls = GetKeyboardControlsState();
    EXPECT_TRUE(controls.multiline);
    EXPECT_EQ("two", controls.controlText);
    EXPECT_EQ(kKeyboardEmailAddress, controls.keyboardType);
    EXPECT_EQ(1, controls.autocorrectionType);
    EXPECT_EQ(1, controls.keyboardAppearance);
    EXPECT_TRUE(controls.secure);
    EXPECT_TRUE(controls.textViewInView);
    EXPECT_TRUE(IsKeyboardActive());
    EXPECT_FALSE(IsKeyboardDone());
    EXPECT_FALSE(IsKeyboardVisible());

    DeliverKeyboardNotifications();
    controls = GetKeyboardControlsState();
    EXPECT_FALSE(controls.textViewHidden);
    // The 100 high text view stands on top of the toolbar: 480 - 216 - 48 - 100 = 116.
    EXPECT_EQ(Rectf(0, 480 - 216 - 48 - 100, 320, 100), controls.inputFrame);
    KeyboardReturnKey(); // a line break in a multi-line request
    KeyboardInsertText("x");
    EXPECT_FALSE(IsKeyboardDone());
    EXPECT_EQ("two\nx", second.GetText());
    // Return only adds a line break here, so Done is what ends a multi-line request.
    KeyboardDoneButton();
    EXPECT_TRUE(IsKeyboardDone());
    EXPECT_FALSE(GetKeyboardControlsState().textViewInView);
}

TEST_F(KeyboardTest, HideInputSwitchPerKeyboardType)
{
    struct Case
    {
        int type;
        bool multiline;
        bool toolbarHidden;
        int returnKey;
    };
    // With the switch on, the toolbar is hidden for the default, URL and e-mail keyboards in
    // single-line requests, and these get return key 9 instead of 0. The three pad types and the
    // multi-line request keep their toolbar.
    const Case cases[] = {
        {kKeyboardDefault, false, true, 9},  {kKeyboardURL, false, true, 9},
        {kKeyboardNumberPad, false, false, 0}, {kKeyboardPhonePad, false, false, 0},
        {kKeyboardNamePhonePad, false, false, 0}, {kKeyboardEmailAddress, false, true, 9},
        {kKeyboardDefault, true, false, 0},
    };
    SetKeyboardHideInput(true);
    for (const Case& c : cases)
    {
        KeyboardOnScreen keyboard("", c.type, true, c.multiline, false, false, "");
        DeliverKeyboardNotifications();
        const KeyboardControlsState controls = GetKeyboardControlsState();
        EXPECT_EQ(c.toolbarHidden, controls.toolbarHidden) << c.type << " " << c.multiline;
        // The return key is compared for single-line requests only, so the 0 in the multi-line row
        // is never checked.
        if (!c.multiline)
        {
            EXPECT_EQ(c.returnKey, controls.returnKeyType) << c.type;
        }
        EXPECT_TRUE(IsKeyboardVisible());
        // Ends this request so that the next case starts with no keyboard shown.
        HideKeyboard();
    }
}

TEST_F(KeyboardTest, TextRotationHideAndDismissal)
{
    KeyboardOnScreen keyboard("old", kKeyboardDefault, true, false, false, false, "");
    DeliverKeyboardNotifications();
    keyboard.SetText("new");
    // SetText changes the control on screen as well as the stored text.
    EXPECT_EQ("new", GetKeyboardControlsState().controlText);

    // The input controls are only hidden during the rotation. The request itself goes on, as the
    // visibility check after the next delivery shows.
    HideKeyboardForRotation();
    EXPECT_TRUE(GetKeyboardControlsState().toolbarHidden);
    RestoreKeyboardAfterRotation();
    EXPECT_FALSE(GetKeyboardControlsState().toolbarHidden);
    DeliverKeyboardNotifications(); // laid out again after becoming first responder anew
    EXPECT_TRUE(IsKeyboardVisible());

    // The platform hides the keyboard without Done: not active, not done.
    KeyboardDismissedByPlatform();
    EXPECT_FALSE(IsKeyboardActive());
    EXPECT_FALSE(IsKeyboardDone());
    EXPECT_FALSE(IsKeyboardVisible());
    EXPECT_EQ(Rectf(), GetKeyboardArea());
    // With no active keyboard the typed text is dropped, so the last text remains.
    KeyboardInsertText("ignored");
    EXPECT_EQ("new", keyboard.GetText());

    // The same object can be shown again after the platform dismissed it.
    keyboard.SetActive(true);
    EXPECT_TRUE(IsKeyboardActive());
    HideKeyboardIfCreated(); // a level load
    // Hiding from the program's side counts as done, unlike the platform's own dismissal above.
    EXPECT_TRUE(IsKeyboardDone());

    SetKeyboardAutorotation(3, true);
    EXPECT_TRUE(GetKeyboardAutorotation(3));
    EXPECT_FALSE(GetKeyboardAutorotation(1));
    // An orientation outside the known ones answers false.
    EXPECT_FALSE(GetKeyboardAutorotation(9));
}

// ---- location

class LocationTest : public ::testing::Test
{
protected:
    // The location service is global state, so each test begins and ends with a reset one.
    LocationTest() { ResetLocationServiceForTests(); }
    ~LocationTest() override { ResetLocationServiceForTests(); }
};

TEST_F(LocationTest, StatesFromStartToRunningToStopped)
{
    ConfiguredLocationFix fix;
    fix.latitude = 60.17;
    fix.longitude = 24.94;
    fix.altitude = 12;
    fix.timestamp = 1700000000.5;
    SetConfiguredLocationFix(&fix);
    // Whether the user allows the service follows from a fix being configured; the next test
    // passes null and gets false.
    EXPECT_TRUE(IsLocationServiceEnabledByUser());

    const LocationInfo none = GetLastLocation();
    // Before the first update the last location is all zeros, not an error.
    EXPECT_EQ(0.0F, none.latitude);
    // The record is packed (its double at offset 20): read the field by value, not by reference.
    const double noneTime = none.timestamp;
    EXPECT_EQ(0.0, noneTime);

    // Accuracy and filter are set before the start; the manager's record is checked for them
    // further down.
    SetLocationDesiredAccuracy(10);
    SetLocationDistanceFilter(5);
    StartLocationServiceUpdates();
    // Starting only changes the state. Success or failure is decided later, in
    // DeliverLocationUpdates.
    EXPECT_EQ(kLocationServiceInitializing, GetLocationServiceStatus());
    StopLocationServiceUpdates(); // a stop while initialising does nothing
    EXPECT_EQ(kLocationServiceInitializing, GetLocationServiceStatus());
    DeliverLocationUpdates();
    EXPECT_EQ(kLocationServiceRunning, GetLocationServiceStatus());
    const LocationInfo last = GetLastLocation();
    // The coordinates are compared as floats, since the record holds them with less precision than
    // the configured doubles.
    EXPECT_FLOAT_EQ(60.17F, last.latitude);
    EXPECT_FLOAT_EQ(24.94F, last.longitude);
    EXPECT_FLOAT_EQ(12.0F, last.altitude);
    const double lastTime = last.timestamp;
    // The half second survives because the time is a double. Near 1.7 billion, neighbouring floats
    // are 128 apart.
    EXPECT_EQ(1700000000.5, lastTime);
    EXPECT_EQ(10.0, GetLocationManagerRecord().desiredAccuracy);
    EXPECT_EQ(5.0, GetLocationManagerRecord().distanceFilter);

    StartLocationServiceUpdates(); // running: the platform is not asked again
    EXPECT_EQ(1, GetLocationManagerRecord().startCalls);
    StopLocationServiceUpdates();
    EXPECT_EQ(kLocationServiceStopped, GetLocationServiceStatus());
    // Stopping keeps the last known location.
    EXPECT_FLOAT_EQ(60.17F, GetLastLocation().latitude);
}

TEST_F(LocationTest, WithoutAFixTheServiceFailsAndARestartInitialisesAgain)
{
    SetConfiguredLocationFix(nullptr);
    EXPECT_FALSE(IsLocationServiceEnabledByUser());
    // The start is accepted even without a fix; the failure shows only at the delivery.
    StartLocationServiceUpdates();
    DeliverLocationUpdates();
    EXPECT_EQ(kLocationServiceFailed, GetLocationServiceStatus());
    StartLocationServiceUpdates();
    EXPECT_EQ(kLocationServiceInitializing, GetLocationServiceStatus());
    // A failed service can be started again and does ask the platform a second time, unlike a
    // running one.
    EXPECT_EQ(2, GetLocationManagerRecord().startCalls);
}

TEST_F(LocationTest, ConfiguredFixText)
{
    struct Case
    {
        const char* text;
        bool ok;
        double latitude, altitude;
    };
    // Two numbers are enough, a third is the altitude, and further numbers are accepted. A
    // latitude above 90, a single number or a part that is not a number makes the whole text fail.
    const Case cases[] = {
        {"60.17,24.94", true, 60.17, 0},   {"-33.9,151.2,58", true, -33.9, 58}, {"1,2,3,4,5", true, 1, 3},
        {"91,0", false, 0, 0},             {"1", false, 0, 0},                 {"1,2,x", false, 0, 0},
        {"", false, 0, 0},
    };
    for (const Case& c : cases)
    {
        ConfiguredLocationFix fix;
        EXPECT_EQ(c.ok, ParseLocationFix(c.text, fix)) << c.text;
        if (c.ok)
        {
            // Exact comparison is fine here: parsing the text gives the same double as the literal
            // in the table.
            EXPECT_EQ(c.latitude, fix.latitude) << c.text;
            EXPECT_EQ(c.altitude, fix.altitude) << c.text;
        }
    }
}

// ---- movies

double gNow = 100.0;
// Time stands still unless a test changes gNow, so playback lengths and delays can be checked
// without waiting.
double TestClock()
{
    return gNow;
}
int gMovieViewShows = 0;
// Counts the times the view is shown; hiding it adds nothing.
void CountMovieView(bool shown)
{
    gMovieViewShows += shown ? 1 : 0;
}

class MovieTest : public ::testing::Test
{
protected:
    MovieTest()
    {
        ResetMoviePlaybackForTests();
        ResetPlayerStateForTests();
        // Needed before any movie starts, because without build settings the player takes no pause
        // request.
        LoadBuildSettings();
        gNow = 100.0;
        gMovieViewShows = 0;
        SetMovieClockForTests(&TestClock);
        SetMovieViewShownHook(&CountMovieView);
        // mkdtemp writes the unique ending into this text, so it has to be a writable array and
        // not a pointer to a literal. Each test gets a folder of its own.
        char folder[] = "/tmp/talmar-movie-XXXXXX";
        m_Bundle = mkdtemp(folder);
        std::filesystem::create_directories(m_Bundle + "/Data/Raw");
        SetMovieBundleFolderForTests(m_Bundle);
        WriteMovie(m_Bundle + "/Data/Raw/intro.mp4", 600, 1500); // 2.5 s
        ResetKeyboardForTests();
    }
    ~MovieTest() override
    {
        // Playback is reset first, while the build settings that pause requests depend on are
        // still loaded.
        ResetMoviePlaybackForTests();
        ResetPlatformTouchesForTests();
        UnloadBuildSettings();
        ResetPlayerStateForTests();
        // With an error code, remove_all reports a failure instead of throwing out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(m_Bundle, ignored);
    }

    // A file of an "ftyp" box and a "moov" box holding a version-0 "mvhd".
    static void WriteMovie(const std::string& path, std::uint32_t timescale, std::uint32_t duration)
    {
        // Writes the highest byte first, the byte order of this file format: 600 becomes the bytes
        // 00 00 02 58.
        auto be32 = [](std::string& out, std::uint32_t v) {
            for (int shift = 24; shift >= 0; shift -= 8)
                out.push_back(static_cast<char>((v >> shift) & 0xFF));
        };
        std::string file;
        // A box size counts the whole box: 4 bytes of size, 8 of "ftypisom" and 4 of the zero that
        // follows make 16.
        be32(file, 16);
        file += "ftypisom";
        be32(file, 0);
        std::string mvhd;
        // 8 bytes of size and name plus a body of 100.
        be32(mvhd, 8 + 100);
        mvhd += "mvhd";
        mvhd += std::string(4, '\0'); // version 0, flags
        // Creation and modification time come before the timescale in a version-0 header. They are
        // zero here but must be present, or the fields after them would shift.
        be32(mvhd, 0);
        be32(mvhd, 0);
        be32(mvhd, timescale);
        be32(mvhd, duration);
        // Version, two times, timescale and duration take 20 of the body's 100 bytes; the filler
        // supplies the other 80, so the stated size is true.
        mvhd += std::string(100 - 20, '\0');
        // The outer box includes its own 8 byte header: 8 + 108 = 116.
        be32(file, static_cast<std::uint32_t>(8 + mvhd.size()));
        file += "moov" + mvhd;
        std::ofstream(path, std::ios::binary) << file;
    }
    const unsigned char kBlack[4] = {0, 0, 0, 255};
    std::string m_Bundle;
};

TEST_F(MovieTest, PlaysForTheFileDurationWithThePlayerPaused)
{
    // Opened only so that starting the movie has a keyboard to finish.
    KeyboardOnScreen keyboard("", 0, true, false, false, false, "");
    // Colour bytes become fractions of 255: the blue value 51 gives the 0.2 checked below.
    const unsigned char colour[4] = {255, 0, 51, 255};
    PlayFullScreenMovie("intro.mp4", colour, kMovieControlFull, 1, false);
    EXPECT_TRUE(IsMoviePlaying());
    EXPECT_EQ(kPlayerPaused, GetPlayerPause());
    EXPECT_TRUE(IsKeyboardDone());
    const MoviePlaybackRecord record = GetMoviePlaybackRecord();
    EXPECT_EQ("file://" + m_Bundle + "/Data/Raw/intro.mp4", record.url);
    EXPECT_DOUBLE_EQ(2.5, record.duration);
    EXPECT_EQ(2, record.controlValue); // full-screen control style
    EXPECT_FLOAT_EQ(0.2F, record.backgroundColor[2]);
    EXPECT_EQ(1, gMovieViewShows);

    PlayFullScreenMovie("other.mp4", colour, kMovieControlFull, 1, false); // ignored while playing
    // The unchanged URL shows that the second request neither replaced the running movie nor
    // waited behind it.
    EXPECT_EQ(record.url, GetMoviePlaybackRecord().url);

    // 2.4 s into a 2.5 s movie it still plays; the further 0.1 s reaches the duration, and the
    // next update ends it.
    gNow += 2.4;
    UpdateMoviePlayback();
    EXPECT_TRUE(IsMoviePlaying());
    gNow += 0.1;
    UpdateMoviePlayback();
    EXPECT_FALSE(IsMoviePlaying());
    EXPECT_EQ(kPlayerRunning, GetPlayerPause());
    // The end time is kept, since the older player spaces its next start from it.
    EXPECT_EQ(gNow, GetLastMovieEndTime());
}

TEST_F(MovieTest, PathsBecomeBundleURLs)
{
    // A relative path is looked up under Data/Raw, a path with a leading slash starts at the
    // bundle folder, and an address marked as a URL passes through unchanged.
    EXPECT_EQ("file://" + m_Bundle + "/Data/Raw/a.mp4", MovieURLFromPath("a.mp4", false));
    EXPECT_EQ("file://" + m_Bundle + "/Movies/a.mp4", MovieURLFromPath("/Movies/a.mp4", false));
    EXPECT_EQ("http://example.org/a.mp4", MovieURLFromPath("http://example.org/a.mp4", true));
    // A missing file and a file without movie boxes both give a negative duration, which keeps
    // failure apart from a length of zero.
    EXPECT_LT(ReadMovieDurationSeconds(m_Bundle + "/nothing.mp4"), 0.0);
    std::ofstream(m_Bundle + "/junk.mp4") << "not a movie at all";
    EXPECT_LT(ReadMovieDurationSeconds(m_Bundle + "/junk.mp4"), 0.0);

    PlayFullScreenMovie("", kBlack, 0, 0, false);
    EXPECT_FALSE(IsMoviePlaying());
}

TEST_F(MovieTest, CancelOnTouchOnlyAfterHalfASecond)
{
    struct Case
    {
        int mode;
        double tapAfter;
        bool ends;
    };
    // Only the cancel-on-touch mode reacts to a tap, and only past the first half second: 0.3 s is
    // too early, 0.6 s ends the movie. The other two modes ignore the same tap at 0.6 s.
    const Case cases[] = {
        {kMovieControlCancelOnTouch, 0.3, false},
        {kMovieControlCancelOnTouch, 0.6, true},
        {kMovieControlHidden, 0.6, false},
        {kMovieControlMinimal, 0.6, false},
    };
    for (const Case& c : cases)
    {
        PlayFullScreenMovie("intro.mp4", kBlack, c.mode, 0, false);
        ASSERT_TRUE(IsMoviePlaying());
        gNow += c.tapAfter;
        PlatformTouchEvent(kTouchBegan, 1, 10, 10, gNow);
        PlatformTouchEvent(kTouchEnded, 1, 10, 10, gNow);
        EXPECT_EQ(!c.ends, IsMoviePlaying()) << c.mode << " " << c.tapAfter;
        EXPECT_EQ(0, GetPlatformTouchCount()); // the movie's view took the touches
        // In three of the cases the movie is still playing here. When the tap has already ended
        // it, this call leaves the player running.
        StopFullScreenMovie();
        EXPECT_EQ(kPlayerRunning, GetPlayerPause());
        gNow += 5.0;
    }
}

TEST_F(MovieTest, OlderPlayerDelaysAStartCloseToThePreviousEnd)
{
    SetMoviePlayerKindForTests(kMoviePlayerOlder);
    gNow = 1000.0;
    PlayFullScreenMovie("intro.mp4", kBlack, kMovieControlFull, 0, false);
    EXPECT_EQ(0, GetMoviePlaybackRecord().controlValue); // the older player's default controls
    UpdateMoviePlayback(); // preload done: plays
    StopFullScreenMovie();
    const double ended = gNow;

    gNow = ended + 0.5;
    PlayFullScreenMovie("intro.mp4", kBlack, kMovieControlFull, 0, false);
    // While the start is being delayed the request already counts as playing and the player is
    // paused. Only the record's started flag tells the two states apart.
    EXPECT_TRUE(IsMoviePlaying());
    EXPECT_EQ(kPlayerPaused, GetPlayerPause());
    // The start is due 0.75 - 0.5 + 0.1 = 0.35 s after the request. The checks at 0.34 and 0.36
    // lie just either side, so rounding cannot decide the result.
    gNow = ended + 0.5 + 0.34;
    UpdateMoviePlayback();
    EXPECT_FALSE(GetMoviePlaybackRecord().started);
    gNow = ended + 0.5 + 0.36; // 0.75 - 0.5 + 0.1 later
    UpdateMoviePlayback();
    EXPECT_TRUE(GetMoviePlaybackRecord().started);
    StopFullScreenMovie();
}

TEST_F(MovieTest, MissingFileEndsTheRequestOnEitherPlayer)
{
    PlayFullScreenMovie("missing.mp4", kBlack, kMovieControlFull, 0, false);
    EXPECT_FALSE(IsMoviePlaying()); // nothing shown; the player is not left paused
    EXPECT_EQ(kPlayerRunning, GetPlayerPause());
    // The view is never shown for a missing file, so there is nothing to close.
    EXPECT_EQ(0, gMovieViewShows);

    SetMoviePlayerKindForTests(kMoviePlayerOlder);
    gNow = 2000.0;
    LogCapture log;
    PlayFullScreenMovie("missing.mp4", kBlack, kMovieControlFull, 0, false);
    // The older player learns of the missing file from its preload, so the request counts as
    // playing until the next update.
    EXPECT_TRUE(IsMoviePlaying());
    UpdateMoviePlayback(); // the preload reports the error
    EXPECT_FALSE(IsMoviePlaying());
    EXPECT_EQ(kPlayerRunning, GetPlayerPause());
    // The capture was created after the first attempt, so this one entry comes from the older
    // player.
    ASSERT_EQ(1u, log.Count());
    EXPECT_EQ("PlatformDependent/iPhonePlayer/iPhoneVideo", log.Entries()[0].file);
    EXPECT_EQ(219, log.Entries()[0].line);
}

// ---- URL opening, copy buffer, web view

std::vector<std::vector<std::string>> gLaunched;
// Notes the argument list instead of starting a program, and reports success.
bool RecordLaunch(const std::vector<std::string>& argv)
{
    gLaunched.push_back(argv);
    return true;
}

TEST(OpenURL, OnlyHttpAndHttpsAsOneArgument)
{
    gLaunched.clear();
    SetURLLauncherForTests(&RecordLaunch);
    // Covers other schemes, a leading dash that a launcher could take for an option, and addresses
    // with a space or a line break in them.
    const char* refused[] = {"javascript:alert(1)", "file:///etc/passwd", "-x http://a", "http://a b",
                             "http://a\nb", "mailto:a@b", ""};
    for (const char* url : refused)
        EXPECT_FALSE(OpenURL(url)) << url;
    EXPECT_TRUE(gLaunched.empty());
    // The characters special to a shell must arrive unchanged, with the whole address as one
    // element of the argument list.
    const std::string url = "https://example.org/a?b=1&c=$(reboot);`x`";
    EXPECT_TRUE(OpenURL(url));
    // Put back before the ASSERT, which would otherwise skip it on failure.
    SetURLLauncherForTests(nullptr);
    ASSERT_EQ(1u, gLaunched.size());
    EXPECT_EQ((std::vector<std::string>{"xdg-open", url}), gLaunched[0]);
}

TEST(CopyBuffer, EmptyAtStartAndReadBack)
{
    EXPECT_EQ("", GetSystemCopyBuffer());
    SetSystemCopyBuffer("copied ✓");
    EXPECT_EQ("copied ✓", GetSystemCopyBuffer());
    // The buffer is shared by the whole process, and this test itself expects to find it empty at
    // the start.
    SetSystemCopyBuffer("");
}

TEST(WebView, ErrorPageIsEscapedAndCloseResumesOnlyWhatLoadPaused)
{
    // The angle brackets, the ampersand and both kinds of quote are replaced, so the message is
    // shown as text and cannot add markup to the page.
    EXPECT_EQ("<html><center><font size=+5 color='red'>An error occurred:<br>a &lt;b&gt; &amp; &#39;c&#39; "
              "&quot;d&quot;</font></center></html>",
              MakeWebViewErrorPage("a <b> & 'c' \"d\""));

    ResetPlayerStateForTests();
    LoadBuildSettings();
    gLaunched.clear();
    SetURLLauncherForTests(&RecordLaunch);
    {
        WebViewController view;
        view.Load("http://example.org/");
        EXPECT_TRUE(view.IsShown());
        EXPECT_EQ(kPlayerPaused, GetPlayerPause());
        // No page of its own is shown when the address was handed to the launcher; only a refused
        // one gets the error page.
        EXPECT_EQ("", view.GetShownHTML());
        // Action closes the view, and the player resumes because it was this Load that paused it.
        view.Action();
        EXPECT_EQ(kPlayerRunning, GetPlayerPause());

        SetPlayerPause(kPlayerPaused); // paused by something else
        view.Load("ftp://example.org/");
        EXPECT_NE(std::string::npos, view.GetShownHTML().find("An error occurred"));
        view.Action();
        // The player was already paused when the view was loaded, so closing the view leaves it
        // that way.
        EXPECT_EQ(kPlayerPaused, GetPlayerPause());
    }
    SetURLLauncherForTests(nullptr);
    // Only the http address reached the launcher; the ftp one was refused before it.
    EXPECT_EQ(1u, gLaunched.size());
    UnloadBuildSettings();
    ResetPlayerStateForTests();
}

// ---- scripted input lines and the services

TEST(PlatformScriptedInput, LinesAndTheirEffects)
{
    struct Case
    {
        const char* line;
        bool ok;
        // Compared for accepted lines only, so the kAccel in the rejected rows is just a filler.
        PlatformScriptedLine::Kind kind;
    };
    // A gyro line may carry three numbers or seven. Wrong counts, values out of range, unknown
    // keyboard words and touch lines are refused.
    const Case cases[] = {
        {"accel 0.1 0.2 -1", true, PlatformScriptedLine::kAccel},
        {"gyro 1 2 3", true, PlatformScriptedLine::kGyro},
        {"gyro 1 2 3 0 0 0 1", true, PlatformScriptedLine::kGyro},
        {"orientation 3", true, PlatformScriptedLine::kOrientation},
        {"keyboard text hello world", true, PlatformScriptedLine::kKeyboardText},
        {"keyboard done", true, PlatformScriptedLine::kKeyboardDone},
        {"keyboard cancel", true, PlatformScriptedLine::kKeyboardCancel},
        {"location 60 25", true, PlatformScriptedLine::kLocation},
        {"accel 1 2", false, PlatformScriptedLine::kAccel},
        {"orientation 9", false, PlatformScriptedLine::kAccel},
        {"keyboard shout", false, PlatformScriptedLine::kAccel},
        {"location 100 0", false, PlatformScriptedLine::kAccel},
        {"touch began 0 1 2", false, PlatformScriptedLine::kAccel},
    };
    for (const Case& c : cases)
    {
        PlatformScriptedLine line;
        EXPECT_EQ(c.ok, ParsePlatformScriptedLine(c.line, line)) << c.line;
        if (c.ok)
        {
            EXPECT_EQ(c.kind, line.kind) << c.line;
        }
    }

    ResetKeyboardForTests();
    // The keyboard lines act on the open request, so one has to exist before they are applied.
    KeyboardOnScreen keyboard("", 0, true, false, false, false, "");
    PlatformScriptedLine line;
    ASSERT_TRUE(ParsePlatformScriptedLine("keyboard text hello world", line));
    ApplyPlatformScriptedLine(line, 0.0);
    // Parsed into the same object as the line before, so parsing must replace the earlier kind.
    ASSERT_TRUE(ParsePlatformScriptedLine("keyboard done", line));
    ApplyPlatformScriptedLine(line, 0.0);
    EXPECT_TRUE(IsKeyboardDone());
    EXPECT_EQ("hello world", keyboard.GetText());
    ResetKeyboardForTests();

    InputInit();
    ASSERT_TRUE(ParsePlatformScriptedLine("accel 0.5 0 -1", line));
    // The second argument is the time of the sample.
    ApplyPlatformScriptedLine(line, 3.0);
    EXPECT_EQ(Vector3f(0.5F, 0, -1), GetAcceleration());
    InputShutdown();
}

TEST(PlatformServices, InstalledIntoThePlayer)
{
    ResetPlayerServices();
    InstallPlatformServices();
    const PlayerPlatformSteps& s = GetPlayerServices().platform;
    // Comparing addresses proves that the player calls these very functions and not wrappers
    // around them.
    EXPECT_EQ(&InputInit, s.inputInit);
    EXPECT_EQ(&InputShutdown, s.inputShutdown);
    EXPECT_EQ(&UpdateGyroscope, s.updateGyroscope);
    EXPECT_EQ(&TouchesNextFrame, s.touchesNextFrame);
    EXPECT_EQ(&HideKeyboardIfCreated, s.hideKeyboardIfCreated);
    EXPECT_EQ(&PlatformPauseHook, s.pauseHook);
    EXPECT_EQ(&SetApplicationWindow, s.setApplicationWindow);
    // The frame's plug-in messages: a queued message is delivered by the step.
    static int delivered = 0;
    // Static so that the lambda can reach it without a capture, and set to zero because it keeps
    // its value if the test runs again.
    delivered = 0;
    NativeMessageDelivery delivery;
    delivery.findGameObject = [](const char*) -> void* {
        ++delivered;
        // Answering null ends the delivery at the lookup, so the other callbacks can stay unset.
        return nullptr;
    };
    SetNativeMessageDelivery(delivery);
    SendMessageToGameObject("Somewhere", "Method", "text");
    // Checked with ASSERT because the next line calls through the pointer.
    ASSERT_NE(s.deliverNativeMessages, nullptr);
    s.deliverNativeMessages();
    EXPECT_EQ(delivered, 1);
    // Removes the callbacks again, so later deliveries no longer reach this test's counter.
    SetNativeMessageDelivery(NativeMessageDelivery());
    ResetPlayerServices();
    SetWWWFactory(nullptr);
}
} // namespace
