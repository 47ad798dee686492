using System;
using System.Collections;
using System.Collections.Generic;
using TalmarEngine;

// A sample listener that logs every answer of the native dialogs plug-in.
[ContractShell]
public class NativeDialogEventListener : MonoBehaviour
{
    public void OnEnable() { ContractShellAttribute.NotBuilt("NativeDialogEventListener.OnEnable"); }
    public void OnDisable() { ContractShellAttribute.NotBuilt("NativeDialogEventListener.OnDisable"); }
    public void ImagePickerCancelledHandler() { ContractShellAttribute.NotBuilt("NativeDialogEventListener.ImagePickerCancelledHandler"); }
    public void ImageSavedToDocumentsHandler(string text) { ContractShellAttribute.NotBuilt("NativeDialogEventListener.ImageSavedToDocumentsHandler"); }
    public void AlertButtonClickedHandler(string text) { ContractShellAttribute.NotBuilt("NativeDialogEventListener.AlertButtonClickedHandler"); }
    public void PromptCancelledHandler() { ContractShellAttribute.NotBuilt("NativeDialogEventListener.PromptCancelledHandler"); }
    public void SingleFieldPromptTextEnteredHandler(string text) { ContractShellAttribute.NotBuilt("NativeDialogEventListener.SingleFieldPromptTextEnteredHandler"); }
    public void TwoFieldPromptTextEnteredHandler(string first, string second) { ContractShellAttribute.NotBuilt("NativeDialogEventListener.TwoFieldPromptTextEnteredHandler"); }
    public void SmsComposerFinishedHandler(string text) { ContractShellAttribute.NotBuilt("NativeDialogEventListener.SmsComposerFinishedHandler"); }
    public void MailComposerFinishedHandler(string text) { ContractShellAttribute.NotBuilt("NativeDialogEventListener.MailComposerFinishedHandler"); }
    public void UrbanAirshipRegistrationSucceededHandler() { ContractShellAttribute.NotBuilt("NativeDialogEventListener.UrbanAirshipRegistrationSucceededHandler"); }
    public void UrbanAirshipRegistrationFailedHandler(string text) { ContractShellAttribute.NotBuilt("NativeDialogEventListener.UrbanAirshipRegistrationFailedHandler"); }
    public void RemoteRegistrationSucceededHandler(string text) { ContractShellAttribute.NotBuilt("NativeDialogEventListener.RemoteRegistrationSucceededHandler"); }
    public void RemoteRegistrationFailedHandler(string text) { ContractShellAttribute.NotBuilt("NativeDialogEventListener.RemoteRegistrationFailedHandler"); }
    public void RemoteNotificationReceivedHandler(string text) { ContractShellAttribute.NotBuilt("NativeDialogEventListener.RemoteNotificationReceivedHandler"); }
}
