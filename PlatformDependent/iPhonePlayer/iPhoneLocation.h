// The location service: start and stop updates with a desired accuracy and a distance filter, the
// status, and the last fix. The platform's location manager here answers from a configured fix:
// with one, the first run-loop step after a start delivers it; without one, the service fails.
#pragma once

#include <cstddef>

enum LocationServiceStatus
{
    kLocationServiceStopped = 0,
    kLocationServiceInitializing = 1,
    kLocationServiceRunning = 2,
    kLocationServiceFailed = 3,
};

// Also the managed value type of the same layout: 28 bytes, the double right after the five floats.
#pragma pack(push, 4)
struct LocationInfo
{
    float latitude;
    float longitude;
    float altitude;
    float horizontalAccuracy;
    float verticalAccuracy;
    double timestamp; // seconds since 1970-01-01
};
#pragma pack(pop)
static_assert(sizeof(LocationInfo) == 28 && offsetof(LocationInfo, timestamp) == 20, "five floats and a double, packed to 4");

void SetLocationDesiredAccuracy(float metres);
void SetLocationDistanceFilter(float metres);
void StartLocationServiceUpdates();
void StopLocationServiceUpdates();
int GetLocationServiceStatus();
bool IsLocationServiceEnabledByUser();
LocationInfo GetLastLocation();

// ---- the platform side
// The fix the platform reports (degrees, metres, seconds since 1970); none: the service is off.
// Read from TALMAR_LOCATION_FIX ("latitude,longitude[,altitude[,horizontal[,vertical]]]") when the
// location manager is first made, unless set before.
struct ConfiguredLocationFix
{
    double latitude = 0.0;
    double longitude = 0.0;
    double altitude = 0.0;
    double horizontalAccuracy = 10.0;
    double verticalAccuracy = 10.0;
    double timestamp = 0.0; // 0: the time of delivery
};
void SetConfiguredLocationFix(const ConfiguredLocationFix* fix);
// Parses the text form above; false when it is not one.
bool ParseLocationFix(const char* text, ConfiguredLocationFix& out);
// Delivers what the location manager has to tell since the last step (a fix or a failure).
void DeliverLocationUpdates();
// What the platform was last asked (tests): starts made, accuracy and filter passed.
struct LocationManagerRecord
{
    bool created = false;
    bool updating = false;
    int startCalls = 0;
    double desiredAccuracy = 0.0;
    double distanceFilter = 0.0;
};
LocationManagerRecord GetLocationManagerRecord();
void ResetLocationServiceForTests();
