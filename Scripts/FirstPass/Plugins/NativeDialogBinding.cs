using System;
using System.Collections;
using System.Collections.Generic;
using TalmarEngine;

// Calls the native dialogs plug-in; off the device nothing is called.
[ContractShell]
public static class NativeDialogBinding
{
    public static string GetCurrentLanguage() { return ContractShellAttribute.NotBuilt<string>("NativeDialogBinding.GetCurrentLanguage"); }
    public static string GetLocalizedString(string key, string defaultValue) { return ContractShellAttribute.NotBuilt<string>("NativeDialogBinding.GetLocalizedString"); }
    public static void ShowAlertWithTitleMessageAndButton(string title, string message, string buttonTitle) { ContractShellAttribute.NotBuilt("NativeDialogBinding.ShowAlertWithTitleMessageAndButton"); }
    public static void ShowAlertWithTitleMessageAndButtons(string title, string message, string cancelButtonTitle, string otherButtonTitle) { ContractShellAttribute.NotBuilt("NativeDialogBinding.ShowAlertWithTitleMessageAndButtons"); }
    public static void SetPromptColors(uint borderColor, uint gradientStopOne, uint gradientStopTwo) { ContractShellAttribute.NotBuilt("NativeDialogBinding.SetPromptColors"); }
    public static void ShowPromptWithOneField(string title, string message, string placeholder, bool autocorrect) { ContractShellAttribute.NotBuilt("NativeDialogBinding.ShowPromptWithOneField"); }
    public static void ShowPromptWithTwoFields(string title, string message, string placeholder1, string placeholder2, bool autocorrect) { ContractShellAttribute.NotBuilt("NativeDialogBinding.ShowPromptWithTwoFields"); }
    public static void ShowWebPage(string url, bool showControls) { ContractShellAttribute.NotBuilt("NativeDialogBinding.ShowWebPage"); }
    public static bool IsEmailAvailable() { return ContractShellAttribute.NotBuilt<bool>("NativeDialogBinding.IsEmailAvailable"); }
    public static bool IsSmsAvailable() { return ContractShellAttribute.NotBuilt<bool>("NativeDialogBinding.IsSmsAvailable"); }
    public static void ShowMailComposer(string toAddress, string subject, string body, bool isHTML) { ContractShellAttribute.NotBuilt("NativeDialogBinding.ShowMailComposer"); }
    public static void ShowMailComposerWithAttachment(string filePathToAttachment, string attachmentMimeType, string attachmentFilename, string toAddress, string subject, string body, bool isHTML) { ContractShellAttribute.NotBuilt("NativeDialogBinding.ShowMailComposerWithAttachment"); }
    public static void ShowSmsComposer(string body) { ContractShellAttribute.NotBuilt("NativeDialogBinding.ShowSmsComposer"); }
    public static void ShowActivityView() { ContractShellAttribute.NotBuilt("NativeDialogBinding.ShowActivityView"); }
    public static void HideActivityView() { ContractShellAttribute.NotBuilt("NativeDialogBinding.HideActivityView"); }
    public static void ShowOverlayActivityViewWithLabel(string label) { ContractShellAttribute.NotBuilt("NativeDialogBinding.ShowOverlayActivityViewWithLabel"); }
    public static void ShowOverlayActivityViewWithImage(string label, string imagePath) { ContractShellAttribute.NotBuilt("NativeDialogBinding.ShowOverlayActivityViewWithImage"); }
    public static void AskForReview(int launchesUntilPrompt, int hoursBetweenPrompts, string title, string message, string storeUrl) { ContractShellAttribute.NotBuilt("NativeDialogBinding.AskForReview"); }
    public static void AskForReviewImmediately(string title, string message, string storeUrl) { ContractShellAttribute.NotBuilt("NativeDialogBinding.AskForReviewImmediately"); }
    public static void SetPopoverPoint(float x, float y) { ContractShellAttribute.NotBuilt("NativeDialogBinding.SetPopoverPoint"); }
    public static void PromptForPhoto(float scaledToSize) { ContractShellAttribute.NotBuilt("NativeDialogBinding.PromptForPhoto"); }
    public static void ResizeImageAtPath(string filePath, float width, float height) { ContractShellAttribute.NotBuilt("NativeDialogBinding.ResizeImageAtPath"); }
    public static Vector2 GetImageSize(string filePath) { return ContractShellAttribute.NotBuilt<Vector2>("NativeDialogBinding.GetImageSize"); }
    public static void SaveImageToPhotoAlbum(string filePath) { ContractShellAttribute.NotBuilt("NativeDialogBinding.SaveImageToPhotoAlbum"); }
    public static void SetUrbanAirshipCredentials(string appKey, string appSecret) { ContractShellAttribute.NotBuilt("NativeDialogBinding.SetUrbanAirshipCredentials"); }
    public static void RegisterForRemoteNotifications(int types) { ContractShellAttribute.NotBuilt("NativeDialogBinding.RegisterForRemoteNotifications"); }
    public static int GetEnabledRemoteNotificationTypes() { return ContractShellAttribute.NotBuilt<int>("NativeDialogBinding.GetEnabledRemoteNotificationTypes"); }
    public static int GetBadgeCount() { return ContractShellAttribute.NotBuilt<int>("NativeDialogBinding.GetBadgeCount"); }
    public static void SetBadgeCount(int badgeCount) { ContractShellAttribute.NotBuilt("NativeDialogBinding.SetBadgeCount"); }
    public static bool UnzipFile(string zipFilePath, string destinationFolder) { return ContractShellAttribute.NotBuilt<bool>("NativeDialogBinding.UnzipFile"); }
    public static int GetStatusBarOrientation() { return ContractShellAttribute.NotBuilt<int>("NativeDialogBinding.GetStatusBarOrientation"); }
    public static string UniqueDeviceIdentifier() { return ContractShellAttribute.NotBuilt<string>("NativeDialogBinding.UniqueDeviceIdentifier"); }
    public static string UniqueGlobalDeviceIdentifier() { return ContractShellAttribute.NotBuilt<string>("NativeDialogBinding.UniqueGlobalDeviceIdentifier"); }
    public static IEnumerator TakeScreenshot(string filename) { ContractShellAttribute.NotBuilt("NativeDialogBinding.TakeScreenshot"); yield break; }
    public static IEnumerator ShowMailComposerWithScreenshot(MonoBehaviour host, string toAddress, string subject, string body, bool isHTML) { ContractShellAttribute.NotBuilt("NativeDialogBinding.ShowMailComposerWithScreenshot"); yield break; }
}
