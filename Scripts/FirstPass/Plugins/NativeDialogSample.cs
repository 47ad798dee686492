using System;
using System.Collections;
using TalmarEngine;

// A sample of the native dialogs: remembers where the photo picker saved its image, shows a loaded
// texture on an object and reports errors in an alert.
public class NativeDialogSample : MonoBehaviour
{
    public GameObject textureTarget;
    public string savedImagePath;

    public void OnEnable()
    {
        NativeDialogManager.ImageSavedToDocumentsEvent += OnImageSaved;
    }

    public void OnDisable()
    {
        NativeDialogManager.ImageSavedToDocumentsEvent -= OnImageSaved;
    }

    public void OnImageSaved(string path)
    {
        savedImagePath = path;
    }

    public IEnumerator HideActivityViewAfterDelay()
    {
        yield return new WaitForSeconds(2f);
        NativeDialogBinding.HideActivityView();
    }

    public void ApplyTexture(Texture2D texture)
    {
        if (textureTarget == null || textureTarget.renderer == null)
            return;
        textureTarget.renderer.material.mainTexture = texture;
    }

    public void ShowError(string error)
    {
        NativeDialogBinding.ShowAlertWithTitleMessageAndButton("Error", error, "OK");
        Debug.Log("Native dialog sample error: " + error);
    }
}
