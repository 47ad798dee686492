using System;
using TalmarEngine;

// Signs in, shows a two-button alert and asks the offer wall for its balance when the scene starts,
// and logs each answer as it arrives: "PluginProbe …".
public class PluginProbe : MonoBehaviour
{
    bool balanceLogged;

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
            Debug.Log("PluginProbe balance " + OfferWallPluginBinding.QueryTapPoints());
        }
    }

    void OnSignedIn() { Debug.Log("PluginProbe signed in as " + GameCenterBinding.PlayerAlias()); }
    void OnSignInFailed(string error) { Debug.Log("PluginProbe sign-in failed"); }
    void OnClicked(string title) { Debug.Log("PluginProbe clicked " + title); }
}
