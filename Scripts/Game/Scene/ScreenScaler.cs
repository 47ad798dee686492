using TalmarEngine;

// Scales its local position from the design resolution to the screen once at start.
public class ScreenScaler : MonoBehaviour
{
    public bool scaleX = true;
    public bool scaleY = true;
    public bool uniformScale;
    public bool debugLog;
    public Vector2 referenceSize;
    public float factorX;
    public float factorY;
    public Vector3 unusedOffset;
    public bool wasFullScreen;

    void Start()
    {
        Rescale();
    }

    public Vector2 ScalePoint(Vector2 point)
    {
        if (scaleX)
            point.x *= factorX;
        if (scaleY)
            point.y *= factorY;
        if (debugLog)
            print("screen scaler: point " + point);
        return point;
    }

    public Vector3 ScalePosition(Vector3 position)
    {
        if (scaleX)
            position.x *= factorX;
        if (scaleY)
        {
            position.y *= factorY;
            position.z *= factorY;
        }
        if (debugLog)
            print("screen scaler: position " + position);
        return position;
    }

    public void Rescale()
    {
        wasFullScreen = Screen.fullScreen;
        GameObject manager = GameObject.FindWithTag(GameTags.ManagerTag);
        PlatformScreenInfo info = manager ? manager.GetComponent<PlatformScreenInfo>() : null;
        if (info)
            referenceSize = info.referenceResolution;
        if (referenceSize.y == 0f || Screen.height == 0 || Screen.width == 0)
            return;
        float designAspect = referenceSize.x / referenceSize.y;
        float screenAspect = (float)Screen.width / Screen.height;
        if (debugLog)
            print("screen scaler: design aspect " + designAspect + ", screen aspect " + screenAspect);
        if (designAspect == screenAspect)
            return;
        if (uniformScale)
            factorX = factorY = 1f + Mathf.Abs(screenAspect - designAspect);
        else
        {
            factorX = referenceSize.x / Screen.width;
            factorY = referenceSize.y / Screen.height;
        }
        transform.localPosition = ScalePosition(transform.localPosition);
    }
}
