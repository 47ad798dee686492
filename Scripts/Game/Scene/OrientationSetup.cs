using TalmarEngine;

// Keeps the game in landscape, following the device between its two landscape orientations.
public class OrientationSetup : MonoBehaviour
{
    const int LandscapeLeft = 3, LandscapeRight = 4;

    void Start()
    {
        iPhoneKeyboard.autorotateToPortrait = false;
        iPhoneKeyboard.autorotateToPortraitUpsideDown = false;
        iPhoneKeyboard.autorotateToLandscapeRight = true;
        iPhoneKeyboard.autorotateToLandscapeLeft = true;
    }

    // Portrait and flat orientations of the device change nothing.
    void Update()
    {
        Follow(LandscapeLeft);
        Follow(LandscapeRight);
    }

    static void Follow(int orientation)
    {
        if (iPhoneInput.orientation != orientation || iPhoneSettings.screenOrientation == orientation)
            return;
        iPhoneSettings.screenOrientation = orientation;
        AdBinding.RotateToOrientation(Input.deviceOrientation);
    }
}
