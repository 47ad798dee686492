using TalmarEngine;

// One camera through which the UI manager looks for controls.
[System.Serializable]
public class UICameraEntry
{
    public Camera camera;
    public int layerMask = -1;
    public float maxDistance = float.PositiveInfinity;
}
