// PlayerSettings: the project-wide settings chosen when the game was built.
#pragma once

#include "Runtime/BaseClasses/GameManager.h"

#include <string>

// Which screen aspect ratios the game supports.
struct AspectRatios
{
    DECLARE_SERIALIZE_NO_PPTR(AspectRatios)

    bool m_4_3 = true;
    bool m_5_4 = true;
    bool m_16_10 = true;
    bool m_16_9 = true;
    bool m_Others = true;
};

template <class TransferFunction> void AspectRatios::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_4_3, "4:3");
    transfer.Transfer(m_5_4, "5:4");
    transfer.Transfer(m_16_10, "16:10");
    transfer.Transfer(m_16_9, "16:9");
    transfer.Transfer(m_Others, "Others");
    transfer.Align();
}

class PlayerSettings : public GlobalGameManager
{
public:
    REGISTER_DERIVED_CLASS(PlayerSettings, GlobalGameManager)
    DECLARE_OBJECT_SERIALIZE(PlayerSettings)

    PlayerSettings(BaseAllocator* allocator, ObjectCreationMode mode);

    // Clamps the rendering path to 0..2.
    void CheckConsistency() override;
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;

    // 0 portrait, 1 portrait upside down, 2 landscape right, 3 landscape left; any other index
    // logs "orientation out of range" and answers false.
    bool GetAutorotationAllowed(int index) const;

    // The screen orientation to start in, from defaultScreenOrientation: 0 -> portrait (1),
    // 1 -> portrait upside down (2), 2 -> landscape right (4), 3 -> landscape left (3),
    // 4 -> autorotation (5), anything else -> 0.
    int GetInitialScreenOrientation() const;
    // The screen manager's enabled-orientation bits from the four autorotation flags: portrait 1,
    // portrait upside down 2, landscape left 4, landscape right 8.
    int GetAutorotationMask() const;

    const std::string& GetAbsoluteURL() const { return m_AbsoluteURL; }
    void SetAbsoluteURL(const std::string& url) { m_AbsoluteURL = url; }
    const std::string& GetSrcValue() const { return m_SrcValue; }
    void SetSrcValue(const std::string& value) { m_SrcValue = value; }

    bool AndroidProfiler;
    int defaultScreenOrientation;
    int targetDevice;
    int targetPlatform;
    int targetResolution;
    std::string companyName;
    std::string productName;
    int defaultScreenWidth;
    int defaultScreenHeight;
    int defaultScreenWidthWeb;
    int defaultScreenHeightWeb;
    int m_RenderingPath;
    int displayResolutionDialog;
    bool allowedAutorotateToPortrait;
    bool allowedAutorotateToPortraitUpsideDown;
    bool allowedAutorotateToLandscapeRight;
    bool allowedAutorotateToLandscapeLeft;
    bool useOSAutorotation;
    bool use32BitDisplayBuffer;
    bool defaultIsFullScreen;
    bool useAlphaInDashboard;
    bool runInBackground;
    bool captureSingleScreen;
    bool overrideIPodMusic; // serialized as "Override IPod Music"
    bool usePlayerLog;
    bool xboxSkinOnGPU;
    AspectRatios m_SupportedAspectRatios;

private:
    std::string m_AbsoluteURL;
    std::string m_SrcValue;
};

// Maps the "defaultScreenOrientation" setting to the screen manager's requested orientation (see
// PlayerSettings::GetInitialScreenOrientation).
int DefaultScreenOrientationToRequested(int defaultScreenOrientation);

PlayerSettings& GetPlayerSettings();
PlayerSettings* GetPlayerSettingsPtr();
