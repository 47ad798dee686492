// The location service over the platform's location manager, which answers from a configured fix.
#include "PlatformDependent/iPhonePlayer/iPhoneLocation.h"

#include "Platform/Device/Settings/TestSettings.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace
{
// Turns start and stop requests into a status and a last location, through a location manager
// record that answers on a later step. A start copies the accuracy and filter into gManager,
// raises gPendingReport and goes to initializing; DeliverLocationUpdates then answers with a
// location or a failure, depending on whether a fix is configured at that moment. The fix comes
// from a setting read when the manager is first needed, or from SetConfiguredLocationFix, which
// takes precedence.
struct LocationState
{
    int status = kLocationServiceStopped;
    float desiredAccuracy = 1000.0F; // the platform's one-kilometre accuracy
    float distanceFilter = 500.0F;
    LocationInfo lastLocation = {0, 0, 0, 0, 0, 0.0};
};
LocationState gState;

// The platform's location manager and what it will report.
LocationManagerRecord gManager;
bool gFixConfigured = false;
bool gFixLookedUp = false;
ConfiguredLocationFix gFix;
bool gPendingReport = false; // a start asks for a fix or a failure on the next step

void LookUpConfiguredFix()
{
    if (gFixLookedUp)
        return;
    // Set before the setting is read, so an absent or malformed one is not looked up again either.
    gFixLookedUp = true;
    if (const char* text = GetTestSetting("TALMAR_LOCATION_FIX"))
        gFixConfigured = ParseLocationFix(text, gFix);
}

void GetLocationManager()
{
    if (gManager.created)
        return;
    gManager.created = true;
    LookUpConfiguredFix();
}

double SecondsSince1970()
{
    using namespace std::chrono;
    return duration_cast<duration<double>>(system_clock::now().time_since_epoch()).count();
}

// The delegate's two callbacks.
void DidUpdateToLocation(const ConfiguredLocationFix& fix)
{
    gState.status = kLocationServiceRunning;
    gState.lastLocation.latitude = static_cast<float>(fix.latitude);
    gState.lastLocation.longitude = static_cast<float>(fix.longitude);
    gState.lastLocation.altitude = static_cast<float>(fix.altitude);
    gState.lastLocation.horizontalAccuracy = static_cast<float>(fix.horizontalAccuracy);
    gState.lastLocation.verticalAccuracy = static_cast<float>(fix.verticalAccuracy);
    // A fix with no time of its own (0) is stamped with the wall clock at delivery.
    gState.lastLocation.timestamp = fix.timestamp > 0.0 ? fix.timestamp : SecondsSince1970();
}

void DidFailWithError()
{
    gState.status = kLocationServiceFailed;
}
} // namespace

void SetLocationDesiredAccuracy(float metres)
{
    gState.desiredAccuracy = metres;
}

void SetLocationDistanceFilter(float metres)
{
    gState.distanceFilter = metres;
}

void StartLocationServiceUpdates()
{
    if (gState.status == kLocationServiceRunning)
        return;
    // A failed service gets past the check above too, so a new start can retry it.
    GetLocationManager();
    gManager.desiredAccuracy = gState.desiredAccuracy;
    gManager.distanceFilter = gState.distanceFilter;
    gManager.updating = true;
    ++gManager.startCalls;
    gPendingReport = true;
    gState.status = kLocationServiceInitializing;
}

void StopLocationServiceUpdates()
{
    if (gState.status != kLocationServiceRunning)
        return;
    gManager.updating = false;
    gPendingReport = false;
    gState.status = kLocationServiceStopped;
}

int GetLocationServiceStatus()
{
    return gState.status;
}

bool IsLocationServiceEnabledByUser()
{
    // Creating the manager is what reads the setting, so it has to come before the answer.
    GetLocationManager();
    return gFixConfigured;
}

LocationInfo GetLastLocation()
{
    return gState.lastLocation;
}

void SetConfiguredLocationFix(const ConfiguredLocationFix* fix)
{
    // Counts as the lookup, so creating the manager later does not replace this choice with the
    // setting. A null fix clears just the flag; the old gFix stays but is not delivered.
    gFixLookedUp = true;
    gFixConfigured = fix != nullptr;
    if (fix)
        gFix = *fix;
}

bool ParseLocationFix(const char* text, ConfiguredLocationFix& out)
{
    if (!text)
        return false;
    ConfiguredLocationFix fix;
    double values[5] = {0, 0, fix.altitude, fix.horizontalAccuracy, fix.verticalAccuracy};
    int consumed = 0;
    // Each %n stores how far the text has matched, so consumed marks the end of the last complete
    // field. For "52.5,13.4,30" read is 3 and consumed is 12, the end of the text, and both
    // accuracies keep their 10. For "52.5,13.4," consumed stays 9, on the comma, and the text is
    // refused.
    const int read = std::sscanf(text, "%lf,%lf%n,%lf%n,%lf%n,%lf%n", &values[0], &values[1], &consumed, &values[2],
                                 &consumed, &values[3], &consumed, &values[4], &consumed);
    if (read < 2 || text[consumed] != '\0')
        return false;
    if (values[0] < -90.0 || values[0] > 90.0 || values[1] < -180.0 || values[1] > 180.0)
        return false;
    fix.latitude = values[0];
    fix.longitude = values[1];
    fix.altitude = values[2];
    fix.horizontalAccuracy = values[3];
    fix.verticalAccuracy = values[4];
    // Written only after the checks, so a refused text leaves the caller's fix as it was.
    out = fix;
    return true;
}

void DeliverLocationUpdates()
{
    if (!gPendingReport || !gManager.updating)
        return;
    gPendingReport = false; // the fix does not move: one report per start
    if (gFixConfigured)
        DidUpdateToLocation(gFix);
    else
    {
        gManager.updating = false;
        DidFailWithError();
    }
}

LocationManagerRecord GetLocationManagerRecord()
{
    return gManager;
}

void ResetLocationServiceForTests()
{
    gState = LocationState();
    gManager = LocationManagerRecord();
    gFixConfigured = false;
    gFixLookedUp = false;
    gFix = ConfiguredLocationFix();
    gPendingReport = false;
}
