// Platform touch objects made from the shell's finger events.
#include "PlatformDependent/iPhonePlayer/iPhoneTouchSource.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
// Keeps one heap-allocated touch object per finger that is down and passes it to the touch slots
// through the OnTouches calls. An event goes first to the overlay handler, which can consume it;
// otherwise its fingers are matched to live touches, updated and reported together. Ended and
// cancelled touches leave gLive only after that report, and wait in gRetired until no slot refers
// to them. The pointers given out stay valid while gLive grows or shrinks, because the vector
// moves the owners and not the touches.
struct LiveTouch
{
    long long finger;
    std::unique_ptr<PlatformTouch> touch;
};

std::vector<LiveTouch> gLive;
// Ended touches stay allocated while a slot still holds their address.
std::vector<std::unique_ptr<PlatformTouch>> gRetired;
// Fingers that began while multiple touch was off and another was down; they stay here until they
// end or are cancelled.
std::vector<long long> gIgnoredFingers;
bool (*gOverlay)(int, double) = nullptr;

// Where and when the last touch ended, and its tap count, for the next tap.
bool gHasLastTap = false;
Vector2f gLastTapLocation(0, 0);
double gLastTapTime = 0.0;
int gLastTapCount = 0;

LiveTouch* FindLive(long long finger)
{
    for (LiveTouch& live : gLive)
        if (live.finger == finger)
            return &live;
    return nullptr;
}

bool IsIgnored(long long finger)
{
    return std::find(gIgnoredFingers.begin(), gIgnoredFingers.end(), finger) != gIgnoredFingers.end();
}

// Continues the count when the new touch is near the last ended one in both time and place. After
// a first tap ending at (100, 100) at 10.0, one at (130, 120) at 10.3 is about 36 points away and
// gives 2; at 10.6 it gives 1. A time stamp earlier than the last end also starts over.
int NextTapCount(const Vector2f& location, double timestamp)
{
    if (!gHasLastTap || timestamp - gLastTapTime > kMultiTapSeconds || timestamp < gLastTapTime)
        return 1;
    const float dx = location.x - gLastTapLocation.x, dy = location.y - gLastTapLocation.y;
    return std::sqrt(dx * dx + dy * dy) <= kMultiTapDistance ? gLastTapCount + 1 : 1;
}
} // namespace

void SetTouchOverlayHandler(bool (*handler)(int phase, double timestamp))
{
    gOverlay = handler;
}

int GetPlatformTouchCount()
{
    return static_cast<int>(gLive.size());
}

void ResetPlatformTouchesForTests()
{
    gLive.clear();
    gRetired.clear();
    gIgnoredFingers.clear();
    gHasLastTap = false;
    gLastTapCount = 0;
}

void PlatformTouchEvent(int phase, long long finger, float x, float y, double timestamp)
{
    PlatformFingerEvent event;
    event.finger = finger;
    event.x = x;
    event.y = y;
    event.timestamp = timestamp;
    PlatformTouchEvent(phase, &event, 1);
}

void PlatformTouchEvent(int phase, const PlatformFingerEvent* fingers, int count)
{
    // The count is tested before fingers[0] is read. One answer from the handler decides for the
    // whole event.
    if (gOverlay && count > 0 && gOverlay(phase, fingers[0].timestamp))
        return;
    // An ended touch is freed once no slot holds its address (a new touch may then reuse it).
    gRetired.erase(std::remove_if(gRetired.begin(), gRetired.end(),
                                  [](const std::unique_ptr<PlatformTouch>& t) { return !IsPlatformTouchInSlots(t.get()); }),
                   gRetired.end());

    PlatformTouchSet touches;
    std::vector<long long> ending;
    for (int i = 0; i < count; ++i)
    {
        const PlatformFingerEvent& event = fingers[i];
        const Vector2f location(event.x, event.y);
        LiveTouch* live = FindLive(event.finger);
        // Comes before the began case, so an ignored finger cannot turn into a touch halfway, even
        // if the other finger has lifted by then.
        if (IsIgnored(event.finger))
        {
            if (phase == kTouchEnded || phase == kTouchCanceled)
                gIgnoredFingers.erase(std::find(gIgnoredFingers.begin(), gIgnoredFingers.end(), event.finger));
            continue;
        }
        if (phase == kTouchBegan && live == nullptr)
        {
            // gLive is checked for each finger in turn, so when two begin in one event the first
            // is taken and the second ignored.
            if (!IsMultiTouchEnabled() && !gLive.empty())
            {
                gIgnoredFingers.push_back(event.finger);
                continue;
            }
            LiveTouch created;
            created.finger = event.finger;
            created.touch = std::make_unique<PlatformTouch>();
            created.touch->phase = kTouchBegan;
            created.touch->location = location;
            created.touch->previousLocation = location;
            created.touch->tapCount = NextTapCount(location, event.timestamp);
            created.touch->timestamp = event.timestamp;
            gLive.push_back(std::move(created));
            touches.push_back(gLive.back().touch.get());
            continue;
        }
        if (live == nullptr)
            continue;
        PlatformTouch& touch = *live->touch;
        touch.phase = phase == kTouchBegan ? kTouchMoved : phase;
        // Has to be saved before location is overwritten on the next line.
        touch.previousLocation = touch.location;
        touch.location = location;
        touch.timestamp = event.timestamp;
        touches.push_back(&touch);
        if (phase == kTouchEnded || phase == kTouchCanceled)
            ending.push_back(event.finger);
    }
    if (touches.empty())
        return;

    // Built before the removal below, so the set still contains the touches that are ending.
    PlatformTouchSet all;
    for (const LiveTouch& live : gLive)
        all.push_back(live.touch.get());

    switch (phase)
    {
    case kTouchBegan:
        OnTouchesBegan(touches, all);
        break;
    case kTouchMoved:
        OnTouchesMoved(touches, all);
        break;
    case kTouchEnded:
        OnTouchesEnded(touches, all);
        break;
    default:
        OnTouchesCancelled(touches, all);
        break;
    }

    // Done after the callbacks, which still need these touches. A finger listed twice is found
    // only the first time.
    for (long long finger : ending)
    {
        auto it = std::find_if(gLive.begin(), gLive.end(), [finger](const LiveTouch& l) { return l.finger == finger; });
        if (it == gLive.end())
            continue;
        // A cancelled touch is no tap, so it leaves the tap history as it was.
        if (it->touch->phase == kTouchEnded)
        {
            gHasLastTap = true;
            gLastTapLocation = it->touch->location;
            gLastTapTime = it->touch->timestamp;
            gLastTapCount = it->touch->tapCount;
        }
        gRetired.push_back(std::move(it->touch));
        gLive.erase(it);
    }
}
