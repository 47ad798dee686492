using System;
using TalmarEngine;

// A sample that anchors the dialogs' popovers and follows the device orientation.
public class PopoverPointSample : MonoBehaviour
{
    public void Start()
    {
        NativeDialogBinding.SetPopoverPoint(500f, 200f);
    }

    // The orientation step: a public operation that nothing in the game calls.
    public void FollowDeviceOrientation()
    {
        Screen.orientation = Input.deviceOrientation;
    }
}
