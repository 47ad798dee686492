using System;
using TalmarEngine;

// Signs in, shows a two-button alert and asks the offer wall for its balance when the scene starts,
// logs each answer as it arrives ("PluginProbe …") and quits once it has all three.
public class PluginProbe : MonoBehaviour
{
    bool balanceLogged;
    int answers;

    void Start()
    {
        GameCenterManager.PlayerAuthenticatedEvent += OnSignedIn;
        GameCenterManager.PlayerFailedToAuthenticateEvent += OnSignInFailed;
        NativeDialogManager.AlertButtonClickedEvent += OnClicked;
        GameCenterBinding.AuthenticateLocalPlayer();
        NativeDialogBinding.ShowAlertWithTitleMessageAndButtons("Probe", "Two buttons", "Cancel", "OK");
        OfferWallPluginBinding.GetTapPoints();
    }

    void OnDestroy()
    {
        GameCenterManager.PlayerAuthenticatedEvent -= OnSignedIn;
        GameCenterManager.PlayerFailedToAuthenticateEvent -= OnSignInFailed;
        NativeDialogManager.AlertButtonClickedEvent -= OnClicked;
    }

    void Update()
    {
        if (!balanceLogged && OfferWallPluginBinding.GetTapPointsStatus() == 1)
        {
            balanceLogged = true;
            Answered("PluginProbe balance " + OfferWallPluginBinding.QueryTapPoints());
        }
    }

    void OnSignedIn() { Answered("PluginProbe signed in as " + GameCenterBinding.PlayerAlias()); }
    void OnSignInFailed(string error) { Answered("PluginProbe sign-in failed"); }
    void OnClicked(string title) { Answered("PluginProbe clicked " + title); }

    void Answered(string line)
    {
        Debug.Log(line);
        if (++answers == 3)
            Application.Quit();
    }
}
