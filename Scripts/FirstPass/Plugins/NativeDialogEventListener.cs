using System;
using TalmarEngine;

// A sample listener that logs every answer of the native dialogs plug-in while it is enabled.
public class NativeDialogEventListener : MonoBehaviour
{
    public void OnEnable()
    {
        NativeDialogManager.ImagePickerCancelledEvent += ImagePickerCancelledHandler;
        NativeDialogManager.ImageSavedToDocumentsEvent += ImageSavedToDocumentsHandler;
        NativeDialogManager.AlertButtonClickedEvent += AlertButtonClickedHandler;
        NativeDialogManager.PromptCancelledEvent += PromptCancelledHandler;
        NativeDialogManager.SingleFieldPromptTextEnteredEvent += SingleFieldPromptTextEnteredHandler;
        NativeDialogManager.TwoFieldPromptTextEnteredEvent += TwoFieldPromptTextEnteredHandler;
        NativeDialogManager.SmsComposerFinishedEvent += SmsComposerFinishedHandler;
        NativeDialogManager.MailComposerFinishedEvent += MailComposerFinishedHandler;
        NativeDialogManager.UrbanAirshipRegistrationSucceededEvent += UrbanAirshipRegistrationSucceededHandler;
        NativeDialogManager.UrbanAirshipRegistrationFailedEvent += UrbanAirshipRegistrationFailedHandler;
        NativeDialogManager.RemoteRegistrationSucceededEvent += RemoteRegistrationSucceededHandler;
        NativeDialogManager.RemoteRegistrationFailedEvent += RemoteRegistrationFailedHandler;
        NativeDialogManager.RemoteNotificationReceivedEvent += RemoteNotificationReceivedHandler;
    }

    public void OnDisable()
    {
        NativeDialogManager.ImagePickerCancelledEvent -= ImagePickerCancelledHandler;
        NativeDialogManager.ImageSavedToDocumentsEvent -= ImageSavedToDocumentsHandler;
        NativeDialogManager.AlertButtonClickedEvent -= AlertButtonClickedHandler;
        NativeDialogManager.PromptCancelledEvent -= PromptCancelledHandler;
        NativeDialogManager.SingleFieldPromptTextEnteredEvent -= SingleFieldPromptTextEnteredHandler;
        NativeDialogManager.TwoFieldPromptTextEnteredEvent -= TwoFieldPromptTextEnteredHandler;
        NativeDialogManager.SmsComposerFinishedEvent -= SmsComposerFinishedHandler;
        NativeDialogManager.MailComposerFinishedEvent -= MailComposerFinishedHandler;
        NativeDialogManager.UrbanAirshipRegistrationSucceededEvent -= UrbanAirshipRegistrationSucceededHandler;
        NativeDialogManager.UrbanAirshipRegistrationFailedEvent -= UrbanAirshipRegistrationFailedHandler;
        NativeDialogManager.RemoteRegistrationSucceededEvent -= RemoteRegistrationSucceededHandler;
        NativeDialogManager.RemoteRegistrationFailedEvent -= RemoteRegistrationFailedHandler;
        NativeDialogManager.RemoteNotificationReceivedEvent -= RemoteNotificationReceivedHandler;
    }

    public void ImagePickerCancelledHandler() { Debug.Log("Image picker cancelled"); }
    public void ImageSavedToDocumentsHandler(string text) { Debug.Log("Image saved to documents: " + text); }
    public void AlertButtonClickedHandler(string text) { Debug.Log("Alert button clicked: " + text); }
    public void PromptCancelledHandler() { Debug.Log("Prompt cancelled"); }
    public void SingleFieldPromptTextEnteredHandler(string text) { Debug.Log("Prompt text entered: " + text); }
    public void TwoFieldPromptTextEnteredHandler(string first, string second) { Debug.Log("Prompt texts entered: first " + first + ", second " + second); }
    public void SmsComposerFinishedHandler(string text) { Debug.Log("Text-message composer finished: " + text); }
    public void MailComposerFinishedHandler(string text) { Debug.Log("Mail composer finished: " + text); }
    public void UrbanAirshipRegistrationSucceededHandler() { Debug.Log("Push registration succeeded"); }
    public void UrbanAirshipRegistrationFailedHandler(string text) { Debug.Log("Push registration failed: " + text); }
    public void RemoteRegistrationSucceededHandler(string text) { Debug.Log("Remote notification registration succeeded: " + text); }
    public void RemoteRegistrationFailedHandler(string text) { Debug.Log("Remote notification registration failed: " + text); }
    public void RemoteNotificationReceivedHandler(string text) { Debug.Log("Remote notification received: " + text); }
}
