using System;
using System.Collections;
using TalmarEngine;

// Receives the native dialogs plug-in's answers on the object "NativeDialogManager" and raises
// them as events; it survives level loads.
public class NativeDialogManager : MonoBehaviour
{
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

    // Joins the two texts of a two-field prompt's answer.
    public const string FieldSeparator = "|||";

    // The fields of the prompt asked last and not answered yet (the binding sets it as it asks): 1
    // or 2, or 0 when no prompt was asked here. A one-field prompt's answer is its text whole, even
    // when the player typed the separator; an answer to no known prompt is read by its separators.
    public static int openPromptFields;

    public void Awake()
    {
        gameObject.name = "NativeDialogManager";
        DontDestroyOnLoad(gameObject);
    }

    public void imagePickerDidCancel(string message) { ImagePickerCancelledEvent?.Invoke(); }
    public void imageSavedToDocuments(string message) { ImageSavedToDocumentsEvent?.Invoke(message); }
    public void alertViewClickedButton(string message) { AlertButtonClickedEvent?.Invoke(message); }
    public void alertPromptCancelled(string message)
    {
        openPromptFields = 0;
        PromptCancelledEvent?.Invoke();
    }
    public void smsComposerFinishedWithResult(string message) { SmsComposerFinishedEvent?.Invoke(message); }
    public void mailComposerFinishedWithResult(string message) { MailComposerFinishedEvent?.Invoke(message); }
    public void urbanAirshipRegistrationDidSucceed(string message) { UrbanAirshipRegistrationSucceededEvent?.Invoke(); }
    public void urbanAirshipRegistrationDidFail(string message) { UrbanAirshipRegistrationFailedEvent?.Invoke(message); }
    public void remoteRegistrationDidSucceed(string message) { RemoteRegistrationSucceededEvent?.Invoke(message); }
    public void remoteRegistrationDidFail(string message) { RemoteRegistrationFailedEvent?.Invoke(message); }
    public void remoteNotificationWasReceived(string message) { RemoteNotificationReceivedEvent?.Invoke(message); }

    // One text, or two joined by "|||". A two-field answer whose fields themselves held the
    // separator gives more parts: it cannot be told apart and is dropped with one log line.
    public void alertPromptEnteredText(string message)
    {
        int fields = openPromptFields;
        openPromptFields = 0;
        string text = message ?? "";
        if (fields == 1)
        {
            SingleFieldPromptTextEnteredEvent?.Invoke(text);
            return;
        }
        string[] parts = text.Split(new[] { FieldSeparator }, StringSplitOptions.None);
        if (parts.Length == 1 && fields != 2)
        {
            SingleFieldPromptTextEnteredEvent?.Invoke(parts[0]);
        }
        else if (parts.Length == 2)
        {
            Action<string, string> handlers = TwoFieldPromptTextEnteredEvent;
            if (handlers != null)
                handlers(parts[0], parts[1]);
        }
        else
        {
            Debug.Log("NativeDialogManager.alertPromptEnteredText: the answer holds " + parts.Length +
                      " fields joined by \"|||\", not " + (fields == 2 ? "two" : "one or two") + "; dropped");
        }
    }

    // Loads the texture at the address (a file address for a saved image): the error handler gets the
    // request's error, the loaded handler the texture when there is one; the request is disposed of.
    public static IEnumerator TextureFromFileAtPath(string url, Action<Texture2D> loaded, Action<string> failed)
    {
        WWW request = new WWW(url);
        try
        {
            yield return request;
            if (!string.IsNullOrEmpty(request.error) && failed != null)
                failed(request.error);
            Texture2D texture = request.texture;
            if (texture != null && loaded != null)
                loaded(texture);
        }
        finally
        {
            request.Dispose();
        }
    }
}
