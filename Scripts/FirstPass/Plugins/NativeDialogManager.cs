using System;
using System.Collections;
using System.Collections.Generic;
using TalmarEngine;

// Receives the native dialogs plug-in's answers.
[ContractShell]
public class NativeDialogManager : MonoBehaviour
{
#pragma warning disable 67
    public static event Action ImagePickerCancelledEvent;
    public static event Action<string> ImageSavedToDocumentsEvent;
    public static event Action<string> AlertButtonClickedEvent;
    public static event Action PromptCancelledEvent;
    public static event Action<string> SingleFieldPromptTextEnteredEvent;
    public static event Action<string, string> TwoFieldPromptTextEnteredEvent;
    public static event Action<string> SmsComposerFinishedEvent;
    public static event Action<string> MailComposerFinishedEvent;
    public static event Action UrbanAirshipRegistrationSucceededEvent;
    public static event Action<string> UrbanAirshipRegistrationFailedEvent;
    public static event Action<string> RemoteRegistrationSucceededEvent;
    public static event Action<string> RemoteRegistrationFailedEvent;
    public static event Action<string> RemoteNotificationReceivedEvent;
#pragma warning restore 67

    public void Awake() { ContractShellAttribute.NotBuilt("NativeDialogManager.Awake"); }
    public void imagePickerDidCancel(string message) { ContractShellAttribute.NotBuilt("NativeDialogManager.imagePickerDidCancel"); }
    public void imageSavedToDocuments(string message) { ContractShellAttribute.NotBuilt("NativeDialogManager.imageSavedToDocuments"); }
    public void alertViewClickedButton(string message) { ContractShellAttribute.NotBuilt("NativeDialogManager.alertViewClickedButton"); }
    public void alertPromptCancelled(string message) { ContractShellAttribute.NotBuilt("NativeDialogManager.alertPromptCancelled"); }
    public void alertPromptEnteredText(string message) { ContractShellAttribute.NotBuilt("NativeDialogManager.alertPromptEnteredText"); }
    public void smsComposerFinishedWithResult(string message) { ContractShellAttribute.NotBuilt("NativeDialogManager.smsComposerFinishedWithResult"); }
    public void mailComposerFinishedWithResult(string message) { ContractShellAttribute.NotBuilt("NativeDialogManager.mailComposerFinishedWithResult"); }
    public void urbanAirshipRegistrationDidSucceed(string message) { ContractShellAttribute.NotBuilt("NativeDialogManager.urbanAirshipRegistrationDidSucceed"); }
    public void urbanAirshipRegistrationDidFail(string message) { ContractShellAttribute.NotBuilt("NativeDialogManager.urbanAirshipRegistrationDidFail"); }
    public void remoteRegistrationDidSucceed(string message) { ContractShellAttribute.NotBuilt("NativeDialogManager.remoteRegistrationDidSucceed"); }
    public void remoteRegistrationDidFail(string message) { ContractShellAttribute.NotBuilt("NativeDialogManager.remoteRegistrationDidFail"); }
    public void remoteNotificationWasReceived(string message) { ContractShellAttribute.NotBuilt("NativeDialogManager.remoteNotificationWasReceived"); }
    public static IEnumerator TextureFromFileAtPath(string url, Action<Texture2D> loaded, Action<string> failed) { ContractShellAttribute.NotBuilt("NativeDialogManager.TextureFromFileAtPath"); yield break; }
}
