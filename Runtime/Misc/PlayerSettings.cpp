// PlayerSettings: defaults, serialized form and the orientation queries of player start-up.
#include "Runtime/Misc/PlayerSettings.h"

#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"

// Holds the project-wide start-up settings and turns the stored orientation fields into the
// numbers that other code asks for. The constructor gives each scalar setting a default, Transfer
// reads or writes the fields in one fixed order, and CheckConsistency brings the rendering path
// back into range. The orientation queries only read these fields: the mask goes through
// GetAutorotationAllowed, the initial orientation through a free mapping function. The object
// lives in the manager context, from which the two accessors at the end fetch it.
PlayerSettings::PlayerSettings(BaseAllocator* allocator, ObjectCreationMode mode)
    : Super(allocator, mode), AndroidProfiler(false), defaultScreenOrientation(0), targetDevice(2), targetPlatform(1),
      targetResolution(0), defaultScreenWidth(1024), defaultScreenHeight(768), defaultScreenWidthWeb(600),
      defaultScreenHeightWeb(450), m_RenderingPath(1), displayResolutionDialog(1), allowedAutorotateToPortrait(true),
      allowedAutorotateToPortraitUpsideDown(true), allowedAutorotateToLandscapeRight(true),
      allowedAutorotateToLandscapeLeft(true), useOSAutorotation(true), use32BitDisplayBuffer(false),
      defaultIsFullScreen(false), useAlphaInDashboard(false), runInBackground(false), captureSingleScreen(false),
      overrideIPodMusic(false), usePlayerLog(true), xboxSkinOnGPU(true)
{
}

void PlayerSettings::CheckConsistency()
{
    Super::CheckConsistency();
    // A path of -1 becomes 0 and 7 becomes 2; values already in range are untouched.
    if (m_RenderingPath < 0)
        m_RenderingPath = 0;
    else if (m_RenderingPath > 2)
        m_RenderingPath = 2;
}

void PlayerSettings::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
}

bool PlayerSettings::GetAutorotationAllowed(int index) const
{
    switch (index)
    {
    case 0:
        return allowedAutorotateToPortrait;
    case 1:
        return allowedAutorotateToPortraitUpsideDown;
    case 2:
        return allowedAutorotateToLandscapeRight;
    case 3:
        return allowedAutorotateToLandscapeLeft;
    default:
        ErrorString("orientation out of range");
        return false;
    }
}

int PlayerSettings::GetInitialScreenOrientation() const
{
    return DefaultScreenOrientationToRequested(defaultScreenOrientation);
}

int DefaultScreenOrientationToRequested(int defaultScreenOrientation)
{
    switch (defaultScreenOrientation)
    {
    case 0:
        return 1;
    case 1:
        return 2;
    // The two landscapes cross over here: setting 2 gives 4 and setting 3 gives 3. Simply adding
    // one to the setting would swap them.
    case 2:
        return 4;
    case 3:
        return 3;
    case 4:
        return 5;
    default:
        return 0;
    }
}

int PlayerSettings::GetAutorotationMask() const
{
    int mask = 0;
    if (GetAutorotationAllowed(0))
        mask |= 1;
    if (GetAutorotationAllowed(1))
        mask |= 2;
    // Index and bit order differ for the landscapes: index 2 sets bit 8 and index 3 sets bit 4.
    // All four flags give 1 + 2 + 8 + 4 = 15.
    if (GetAutorotationAllowed(2))
        mask |= 8;
    if (GetAutorotationAllowed(3))
        mask |= 4;
    return mask;
}

template <class TransferFunction> void PlayerSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    TRANSFER(AndroidProfiler);
    // The padding after the single bool is part of the stored layout, so moving a field or an
    // Align call changes how existing data is read.
    transfer.Align();
    TRANSFER(defaultScreenOrientation);
    TRANSFER(targetDevice);
    TRANSFER(targetPlatform);
    TRANSFER(targetResolution);
    transfer.Align();
    TRANSFER(companyName);
    TRANSFER(productName);
    TRANSFER(defaultScreenWidth);
    TRANSFER(defaultScreenHeight);
    TRANSFER(defaultScreenWidthWeb);
    TRANSFER(defaultScreenHeightWeb);
    TRANSFER(m_RenderingPath);
    TRANSFER(displayResolutionDialog);
    TRANSFER(allowedAutorotateToPortrait);
    TRANSFER(allowedAutorotateToPortraitUpsideDown);
    TRANSFER(allowedAutorotateToLandscapeRight);
    TRANSFER(allowedAutorotateToLandscapeLeft);
    TRANSFER(useOSAutorotation);
    TRANSFER(use32BitDisplayBuffer);
    // The six flags above are padded as one group.
    transfer.Align();
    TRANSFER(defaultIsFullScreen);
    TRANSFER(useAlphaInDashboard);
    TRANSFER(runInBackground);
    TRANSFER(captureSingleScreen);
    // The stored name contains spaces, which no field name can, so it is spelled out instead of
    // coming from TRANSFER.
    transfer.Transfer(overrideIPodMusic, "Override IPod Music");
    TRANSFER(usePlayerLog);
    TRANSFER(xboxSkinOnGPU);
    transfer.Align();
    TRANSFER(m_SupportedAspectRatios);
}

PlayerSettings& GetPlayerSettings()
{
    return *static_cast<PlayerSettings*>(GetManagerFromContext(ManagerContext::kPlayerSettings));
}

PlayerSettings* GetPlayerSettingsPtr()
{
    return static_cast<PlayerSettings*>(GetManagerPtrFromContext(ManagerContext::kPlayerSettings));
}

IMPLEMENT_CLASS(PlayerSettings)
IMPLEMENT_OBJECT_SERIALIZE(PlayerSettings)
