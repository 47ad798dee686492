using System;
using System.Collections;
using System.Globalization;
using System.IO;
using System.Runtime.InteropServices;
using TalmarEngine;

// Calls the native dialogs plug-in; off the device nothing is called and the queries answer fixed
// defaults. Texts returned by an entry point are heap copies that the runtime frees.
public static class NativeDialogBinding
{
    [DllImport("__Internal")] static extern string _nativeDialogGetCurrentLanguage();
    [DllImport("__Internal")] static extern string _nativeDialogGetLocalizedString(string key, string defaultValue);
    [DllImport("__Internal")] static extern void _nativeDialogShowAlertWithTitleMessageAndButton(string title, string message, string buttonTitle);
    [DllImport("__Internal")] static extern void _nativeDialogShowAlertWithTitleMessageAndButtons(string title, string message, string cancelButtonTitle, string otherButtonTitle);
    [DllImport("__Internal")] static extern void _nativeDialogSetPromptColors(uint borderColor, uint gradientStopOne, uint gradientStopTwo);
    [DllImport("__Internal")] static extern void _nativeDialogShowPromptWithOneField(string title, string message, string placeholder, bool autocorrect);
    [DllImport("__Internal")] static extern void _nativeDialogShowPromptWithTwoFields(string title, string message, string placeholder1, string placeholder2, bool autocorrect);
    [DllImport("__Internal")] static extern void _nativeDialogShowWebPage(string url, bool showControls);
    [DllImport("__Internal")] static extern bool _nativeDialogIsEmailAvailable();
    [DllImport("__Internal")] static extern bool _nativeDialogIsSMSAvailable();
    [DllImport("__Internal")] static extern void _nativeDialogShowMailComposer(string toAddress, string subject, string body, bool isHTML);
    [DllImport("__Internal")] static extern void _nativeDialogShowMailComposerWithAttachment(string filePathToAttachment, string attachmentMimeType, string attachmentFilename, string toAddress, string subject, string body, bool isHTML);
    [DllImport("__Internal")] static extern void _nativeDialogShowSMSComposer(string body);
    [DllImport("__Internal")] static extern void _nativeDialogShowActivityView();
    [DllImport("__Internal")] static extern void _nativeDialogHideActivityView();
    [DllImport("__Internal")] static extern void _nativeDialogShowBezelActivityViewWithLabel(string label);
    [DllImport("__Internal")] static extern void _nativeDialogShowBezelActivityViewWithImage(string label, string imagePath);
    [DllImport("__Internal")] static extern void _nativeDialogAskForReview(int launchesUntilPrompt, int hoursBetweenPrompts, string title, string message, string storeUrl);
    [DllImport("__Internal")] static extern void _nativeDialogAskForReviewImmediately(string title, string message, string storeUrl);
    [DllImport("__Internal")] static extern void _nativeDialogSetPopoverPoint(float x, float y);
    [DllImport("__Internal")] static extern void _nativeDialogPromptForPhoto(float scaledToSize);
    [DllImport("__Internal")] static extern void _nativeDialogResizeImageAtPath(string filePath, float width, float height);
    [DllImport("__Internal")] static extern string _nativeDialogGetImageSize(string filePath);
    [DllImport("__Internal")] static extern void _nativeDialogSaveImageToPhotoAlbum(string filePath);
    [DllImport("__Internal")] static extern void _nativeDialogSetPushNotificationCredentials(string appKey, string appSecret);
    [DllImport("__Internal")] static extern void _nativeDialogRegisterForRemoteNotifications(int types);
    [DllImport("__Internal")] static extern int _nativeDialogGetEnabledRemoteNotificationTypes();
    [DllImport("__Internal")] static extern int _nativeDialogGetBadgeCount();
    [DllImport("__Internal")] static extern void _nativeDialogSetBadgeCount(int badgeCount);
    [DllImport("__Internal")] static extern bool _nativeDialogUnzipFile(string zipFilePath, string destinationFolder);
    [DllImport("__Internal")] static extern int _nativeDialogGetStatusBarOrientation();
    [DllImport("__Internal")] static extern string _nativeDialogUniqueDeviceIdentifier();
    [DllImport("__Internal")] static extern string _nativeDialogUniqueGlobalDeviceIdentifier();

    // What GetCurrentLanguage answers off the device.
    public const string FallbackLanguage = "en";
    // The screenshot mail's attachment.
    public const string ScreenshotExtension = ".png";
    public const string ScreenshotMimeType = "image/png";
    public const string ScreenshotAttachmentName = "screenshot.png";
    // How many frames TakeScreenshot waits for the file before it gives up.
    public const int ScreenshotWaitFrames = 300;

    static bool On { get { return PluginPlatform.OnDevice; } }

    public static string GetCurrentLanguage()
    {
        return On ? PluginPlatform.Call(nameof(_nativeDialogGetCurrentLanguage), _nativeDialogGetCurrentLanguage, FallbackLanguage) : FallbackLanguage;
    }

    public static string GetLocalizedString(string key, string defaultValue)
    {
        return On ? PluginPlatform.Call(nameof(_nativeDialogGetLocalizedString), () => _nativeDialogGetLocalizedString(key, defaultValue), "") : "";
    }

    // A one-button alert; answers alertViewClickedButton.
    public static void ShowAlertWithTitleMessageAndButton(string title, string message, string buttonTitle)
    {
        if (On) PluginPlatform.Call(nameof(_nativeDialogShowAlertWithTitleMessageAndButton), () => _nativeDialogShowAlertWithTitleMessageAndButton(title, message, buttonTitle));
    }

    // A two-button alert; answers alertViewClickedButton.
    public static void ShowAlertWithTitleMessageAndButtons(string title, string message, string cancelButtonTitle, string otherButtonTitle)
    {
        if (On) PluginPlatform.Call(nameof(_nativeDialogShowAlertWithTitleMessageAndButtons), () => _nativeDialogShowAlertWithTitleMessageAndButtons(title, message, cancelButtonTitle, otherButtonTitle));
    }

    public static void SetPromptColors(uint borderColor, uint gradientStopOne, uint gradientStopTwo)
    {
        if (On) PluginPlatform.Call(nameof(_nativeDialogSetPromptColors), () => _nativeDialogSetPromptColors(borderColor, gradientStopOne, gradientStopTwo));
    }

    // Answers alertPromptEnteredText or alertPromptCancelled.
    public static void ShowPromptWithOneField(string title, string message, string placeholder, bool autocorrect)
    {
        if (!On)
            return;
        NativeDialogManager.openPromptFields = 1;
        PluginPlatform.Call(nameof(_nativeDialogShowPromptWithOneField), () => _nativeDialogShowPromptWithOneField(title, message, placeholder, autocorrect));
    }

    public static void ShowPromptWithTwoFields(string title, string message, string placeholder1, string placeholder2, bool autocorrect)
    {
        if (!On)
            return;
        NativeDialogManager.openPromptFields = 2;
        PluginPlatform.Call(nameof(_nativeDialogShowPromptWithTwoFields), () => _nativeDialogShowPromptWithTwoFields(title, message, placeholder1, placeholder2, autocorrect));
    }

    public static void ShowWebPage(string url, bool showControls)
    {
        if (On) PluginPlatform.Call(nameof(_nativeDialogShowWebPage), () => _nativeDialogShowWebPage(url, showControls));
    }

    public static bool IsEmailAvailable()
    {
        return On && PluginPlatform.Call(nameof(_nativeDialogIsEmailAvailable), _nativeDialogIsEmailAvailable, false);
    }

    public static bool IsSmsAvailable()
    {
        return On && PluginPlatform.Call(nameof(_nativeDialogIsSMSAvailable), _nativeDialogIsSMSAvailable, false);
    }

    // Answers mailComposerFinishedWithResult.
    public static void ShowMailComposer(string toAddress, string subject, string body, bool isHTML)
    {
        if (On) PluginPlatform.Call(nameof(_nativeDialogShowMailComposer), () => _nativeDialogShowMailComposer(toAddress, subject, body, isHTML));
    }

    // Shows nothing when the file does not exist.
    public static void ShowMailComposerWithAttachment(string filePathToAttachment, string attachmentMimeType, string attachmentFilename, string toAddress, string subject, string body, bool isHTML)
    {
        if (On) PluginPlatform.Call(nameof(_nativeDialogShowMailComposerWithAttachment), () => _nativeDialogShowMailComposerWithAttachment(filePathToAttachment, attachmentMimeType, attachmentFilename, toAddress, subject, body, isHTML));
    }

    // Answers smsComposerFinishedWithResult.
    public static void ShowSmsComposer(string body)
    {
        if (On) PluginPlatform.Call(nameof(_nativeDialogShowSMSComposer), () => _nativeDialogShowSMSComposer(body));
    }

    public static void ShowActivityView()
    {
        if (On) PluginPlatform.Call(nameof(_nativeDialogShowActivityView), _nativeDialogShowActivityView);
    }

    public static void HideActivityView()
    {
        if (On) PluginPlatform.Call(nameof(_nativeDialogHideActivityView), _nativeDialogHideActivityView);
    }

    public static void ShowOverlayActivityViewWithLabel(string label)
    {
        if (On) PluginPlatform.Call(nameof(_nativeDialogShowBezelActivityViewWithLabel), () => _nativeDialogShowBezelActivityViewWithLabel(label));
    }

    public static void ShowOverlayActivityViewWithImage(string label, string imagePath)
    {
        if (On) PluginPlatform.Call(nameof(_nativeDialogShowBezelActivityViewWithImage), () => _nativeDialogShowBezelActivityViewWithImage(label, imagePath));
    }

    // The review prompt after enough launches and hours; the plug-in keeps the counters.
    public static void AskForReview(int launchesUntilPrompt, int hoursBetweenPrompts, string title, string message, string storeUrl)
    {
        if (On) PluginPlatform.Call(nameof(_nativeDialogAskForReview), () => _nativeDialogAskForReview(launchesUntilPrompt, hoursBetweenPrompts, title, message, storeUrl));
    }

    public static void AskForReviewImmediately(string title, string message, string storeUrl)
    {
        if (On) PluginPlatform.Call(nameof(_nativeDialogAskForReviewImmediately), () => _nativeDialogAskForReviewImmediately(title, message, storeUrl));
    }

    public static void SetPopoverPoint(float x, float y)
    {
        if (On) PluginPlatform.Call(nameof(_nativeDialogSetPopoverPoint), () => _nativeDialogSetPopoverPoint(x, y));
    }

    // Answers imageSavedToDocuments with the saved file's path, or imagePickerDidCancel.
    public static void PromptForPhoto(float scaledToSize)
    {
        if (On) PluginPlatform.Call(nameof(_nativeDialogPromptForPhoto), () => _nativeDialogPromptForPhoto(scaledToSize));
    }

    public static void ResizeImageAtPath(string filePath, float width, float height)
    {
        if (On) PluginPlatform.Call(nameof(_nativeDialogResizeImageAtPath), () => _nativeDialogResizeImageAtPath(filePath, width, height));
    }

    // The image's size in points; (0, 0) off the device, for a missing file and for any reply that is
    // not two numbers joined by ",".
    public static Vector2 GetImageSize(string filePath)
    {
        if (!On)
            return Vector2.zero;
        return ParseImageSize(PluginPlatform.Call(nameof(_nativeDialogGetImageSize), () => _nativeDialogGetImageSize(filePath), ""));
    }

    public static Vector2 ParseImageSize(string reply)
    {
        string[] parts = (reply ?? "").Split(',');
        float width, height;
        if (parts.Length == 2 &&
            float.TryParse(parts[0], NumberStyles.Float, CultureInfo.InvariantCulture, out width) &&
            float.TryParse(parts[1], NumberStyles.Float, CultureInfo.InvariantCulture, out height))
            return new Vector2(width, height);
        return Vector2.zero;
    }

    public static void SaveImageToPhotoAlbum(string filePath)
    {
        if (On) PluginPlatform.Call(nameof(_nativeDialogSaveImageToPhotoAlbum), () => _nativeDialogSaveImageToPhotoAlbum(filePath));
    }

    // Credentials of the push-registration service.
    public static void SetUrbanAirshipCredentials(string appKey, string appSecret)
    {
        if (On) PluginPlatform.Call(nameof(_nativeDialogSetPushNotificationCredentials), () => _nativeDialogSetPushNotificationCredentials(appKey, appSecret));
    }

    public static void RegisterForRemoteNotifications(int types)
    {
        if (On) PluginPlatform.Call(nameof(_nativeDialogRegisterForRemoteNotifications), () => _nativeDialogRegisterForRemoteNotifications(types));
    }

    public static int GetEnabledRemoteNotificationTypes()
    {
        return On ? PluginPlatform.Call(nameof(_nativeDialogGetEnabledRemoteNotificationTypes), _nativeDialogGetEnabledRemoteNotificationTypes, 0) : 0;
    }

    public static int GetBadgeCount()
    {
        return On ? PluginPlatform.Call(nameof(_nativeDialogGetBadgeCount), _nativeDialogGetBadgeCount, 0) : 0;
    }

    public static void SetBadgeCount(int badgeCount)
    {
        if (On) PluginPlatform.Call(nameof(_nativeDialogSetBadgeCount), () => _nativeDialogSetBadgeCount(badgeCount));
    }

    public static bool UnzipFile(string zipFilePath, string destinationFolder)
    {
        return On && PluginPlatform.Call(nameof(_nativeDialogUnzipFile), () => _nativeDialogUnzipFile(zipFilePath, destinationFolder), false);
    }

    // The status bar's orientation (1 to 4); 1 off the device.
    public static int GetStatusBarOrientation()
    {
        return On ? PluginPlatform.Call(nameof(_nativeDialogGetStatusBarOrientation), _nativeDialogGetStatusBarOrientation, 1) : 1;
    }

    public static string UniqueDeviceIdentifier()
    {
        return On ? PluginPlatform.Call(nameof(_nativeDialogUniqueDeviceIdentifier), _nativeDialogUniqueDeviceIdentifier, "") : "";
    }

    public static string UniqueGlobalDeviceIdentifier()
    {
        return On ? PluginPlatform.Call(nameof(_nativeDialogUniqueGlobalDeviceIdentifier), _nativeDialogUniqueGlobalDeviceIdentifier, "") : "";
    }

    // Captures the next rendered frame into the documents folder under the file name and waits, up
    // to ScreenshotWaitFrames frames, until the file is there; it gives up silently.
    public static IEnumerator TakeScreenshot(string filename)
    {
        yield return new WaitForEndOfFrame();
        Application.CaptureScreenshot(filename);
        string path = Application.persistentDataPath + "/" + filename;
        for (int frames = 0; !File.Exists(path) && frames < ScreenshotWaitFrames; frames++)
            yield return null;
    }

    // Takes a screenshot on the host behaviour and opens the mail composer with it attached; off the
    // device it finishes at once.
    public static IEnumerator ShowMailComposerWithScreenshot(MonoBehaviour host, string toAddress, string subject, string body, bool isHTML)
    {
        if (!On)
            yield break;
        string filename = Guid.NewGuid().ToString() + ScreenshotExtension;
        yield return host.StartCoroutine(TakeScreenshot(filename));
        ShowMailComposerWithAttachment(Application.persistentDataPath + "/" + filename, ScreenshotMimeType, ScreenshotAttachmentName,
                                       toAddress, subject, body, isHTML);
    }
}
