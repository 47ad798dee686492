using System;
using System.Collections;
using System.Collections.Generic;
using TalmarEngine;

// A sample of the native dialogs: a saved photo becomes the texture of an object.
[ContractShell]
public class NativeDialogSample : MonoBehaviour
{
    public GameObject textureTarget;
    public string savedImagePath;

    public void OnEnable() { ContractShellAttribute.NotBuilt("NativeDialogSample.OnEnable"); }
    public void OnDisable() { ContractShellAttribute.NotBuilt("NativeDialogSample.OnDisable"); }
    public void OnImageSaved(string path) { ContractShellAttribute.NotBuilt("NativeDialogSample.OnImageSaved"); }
    public IEnumerator HideActivityViewAfterDelay() { ContractShellAttribute.NotBuilt("NativeDialogSample.HideActivityViewAfterDelay"); yield break; }
    public void ApplyTexture(Texture2D texture) { ContractShellAttribute.NotBuilt("NativeDialogSample.ApplyTexture"); }
    public void ShowError(string error) { ContractShellAttribute.NotBuilt("NativeDialogSample.ShowError"); }
}
