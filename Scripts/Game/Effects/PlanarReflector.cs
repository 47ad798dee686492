using System.Collections.Generic;
using TalmarEngine;

// A live mirror image on flat surfaces (floors, water, polished panels). Each frame the visible
// surface nearest to the main camera is chosen; a hidden mirror camera renders the scene reflected
// in that surface's plane (through its position, its up axis as normal) into a render texture, with
// an oblique near plane so that nothing below the surface is drawn; every surface material shows the
// texture under textureProperty. At wake the first surface gets the material of the chosen detail
// level and the optional companions (the glint light, the sparkle emitter, the hum sound) that the
// level cannot afford are removed; without render textures the component switches itself off.
public class PlanarReflector : MonoBehaviour
{
    public Transform[] surfaces;
    public Material[] surfaceMaterials;
    public Transform currentSurface;
    public Shader replacementShader;
    public string textureProperty = GameTexts.ReflectionTextureProperty;
    public Camera reflectionCamera;
    [System.NonSerialized] public Dictionary<Camera, bool> renderedCameras;
    public Material skinMaterialC;
    public Material skinMaterialB;
    public Material skinMaterialA;
    public int reflectLayers = -1;
    public bool largeTexture;
    public Color clearColor = new Color(0f, 0f, 0f, 1f);
    public float clipPlaneOffset = 0.07f;
    public Vector3 sourcePosition;

    // Surfaces without a renderer, each reported once.
    readonly HashSet<Transform> m_ReportedSurfaces = new HashSet<Transform>();

    void Awake()
    {
        GameObject prefsObject = GameTags.FindOptional(GameTags.GamePrefsTag);
        GamePrefs prefs = prefsObject ? prefsObject.GetComponent<GamePrefs>() : null;
        if (!prefs)
            return;
        string skin = prefs.detailLevel;
        if (skin == GameTexts.SkinA)
        {
            if (skinMaterialA)
                ApplyMaterial(skinMaterialA);
            DestroyCompanion(GetComponent<Light>());
            DestroyCompanions();
        }
        else if (skin == GameTexts.SkinB)
        {
            if (skinMaterialB)
                ApplyMaterial(skinMaterialB);
            DestroyCompanions();
        }
        else if (skin == GameTexts.SkinC)
        {
            if (skinMaterialC)
                ApplyMaterial(skinMaterialC);
            DestroyCompanions();
        }
    }

    // The second and third companions: the sparkle emitter and the hum sound.
    void DestroyCompanions()
    {
        DestroyCompanion(GetComponent<ParticleEmitter>());
        DestroyCompanion(GetComponent<AudioSource>());
    }

    static void DestroyCompanion(Component companion)
    {
        if (companion)
            Destroy(companion);
    }

    void ApplyMaterial(Material material)
    {
        if (surfaceMaterials != null && surfaceMaterials.Length > 0)
            surfaceMaterials[0] = material;
        Renderer first = surfaces != null && surfaces.Length > 0 && surfaces[0] ? SurfaceRenderer(surfaces[0]) : null;
        if (!first)
            return;
        if (Application.loadedLevelName == GameTexts.SpecialLevelName)
        {
            Material[] materials = first.materials;
            if (materials.Length > 3)
            {
                materials[3] = material;
                first.materials = materials;
            }
        }
        else
            first.material = material;
    }

    void Start()
    {
        if (!SystemInfo.supportsRenderTextures)
            enabled = false;
    }

    public void UseLargeTexture()
    {
        largeTexture = true;
    }

    void LateUpdate()
    {
        Camera view = Camera.main;
        if (view)
        {
            Transform chosen = NearestVisibleSurface(view.transform.position);
            if (chosen)
                RenderForSurface(chosen, view);
        }
        if (renderedCameras != null)
            renderedCameras.Clear();
    }

    // Among the visible surfaces, in array order, the one nearest to the point (the first of equals).
    public Transform NearestVisibleSurface(Vector3 from)
    {
        return NearestSurface(from, SeenThisFrame);
    }

    static bool SeenThisFrame(Renderer surfaceRenderer)
    {
        return surfaceRenderer.isVisible;
    }

    // The same choice among the surfaces whose renderer passes the test.
    public Transform NearestSurface(Vector3 from, System.Predicate<Renderer> seen)
    {
        if (surfaces == null)
            return null;
        Transform chosen = null;
        float best = 0f;
        foreach (Transform surface in surfaces)
        {
            if (!surface)
                continue;
            Renderer surfaceRenderer = SurfaceRenderer(surface);
            if (!surfaceRenderer || !seen(surfaceRenderer))
                continue;
            float distance = (surface.position - from).sqrMagnitude;
            if (!chosen || distance < best)
            {
                chosen = surface;
                best = distance;
            }
        }
        return chosen;
    }

    // The surface's renderer; a surface without one is reported once, naming it, and then skipped.
    Renderer SurfaceRenderer(Transform surface)
    {
        Renderer surfaceRenderer = surface.renderer;
        if (!surfaceRenderer && m_ReportedSurfaces.Add(surface))
            Debug.LogError("PlanarReflector on " + gameObject.name + ": the surface " + surface.name +
                           " has no renderer; it is not reflected");
        return surfaceRenderer;
    }

    public void RenderForSurface(Transform surface, Camera view)
    {
        if (!surface)
            return;
        currentSurface = surface;
        RenderFor(view);
    }

    void RenderFor(Camera view)
    {
        if (renderedCameras == null)
            renderedCameras = new Dictionary<Camera, bool>();
        bool done;
        if (!renderedCameras.TryGetValue(view, out done))
            renderedCameras[view] = false;
        if (done)
            return;
        if (!reflectionCamera)
        {
            reflectionCamera = CreateReflectionCamera(view);
            if (surfaceMaterials != null)
                foreach (Material material in surfaceMaterials)
                    if (material)
                        material.SetTexture(textureProperty, reflectionCamera.targetTexture);
        }
        RenderReflection(view, reflectionCamera);
        renderedCameras[view] = true;
    }

    Camera CreateReflectionCamera(Camera view)
    {
        string name = gameObject.name + GameTags.ReflectionTag + view.name;
        GameObject mirrorObject = GameObject.Find(name);
        if (!mirrorObject)
            mirrorObject = new GameObject(name, typeof(Camera));
        Camera mirror = mirrorObject.camera;
        if (!mirror)
            mirror = mirrorObject.AddComponent<Camera>();
        mirror.backgroundColor = clearColor;
        mirror.clearFlags = 2;
        ConfigureReflectionCamera(mirror);
        if (!mirror.targetTexture)
            mirror.targetTexture = CreateReflectionTexture(view);
        return mirror;
    }

    void ConfigureReflectionCamera(Camera mirror)
    {
        mirror.backgroundColor = new Color(0f, 0f, 0f, 1f);
        mirror.enabled = false;
        mirror.cullingMask = reflectLayers;
    }

    // The mirror image's size: half the camera's pixel size, three quarters with largeTexture.
    public static void ReflectionTextureSize(Camera view, bool large, out int width, out int height)
    {
        float factor = large ? 0.75f : 0.5f;
        width = (int)(view.pixelWidth * factor);
        height = (int)(view.pixelHeight * factor);
    }

    RenderTexture CreateReflectionTexture(Camera view)
    {
        int format = SystemInfo.SupportsRenderTextureFormat(4) ? 4 : 7;
        int width, height;
        ReflectionTextureSize(view, largeTexture, out width, out height);
        var texture = new RenderTexture(width, height, 24, format);
        texture.hideFlags = HideFlags.DontSave;
        return texture;
    }

    static void ResetCameraSettings(Camera mirror)
    {
        mirror.depthTextureMode = 0;
        mirror.backgroundColor = new Color(0f, 0f, 0f, 1f);
        mirror.clearFlags = 2;
        mirror.renderingPath = 1;
    }

    void RenderReflection(Camera view, Camera mirror)
    {
        if (!mirror || !currentSurface)
            return;
        ResetCameraSettings(mirror);
        mirror.backgroundColor = clearColor;
        // A mirrored view turns the winding of every triangle round.
        GL.SetRevertBackfacing(true);
        try
        {
            Vector3 e = view.transform.eulerAngles;
            mirror.transform.eulerAngles = new Vector3(-e.x, e.y, e.z);
            mirror.transform.position = view.transform.position;

            Vector3 p = currentSurface.position;
            Vector3 n = currentSurface.up;
            float d = -Vector3.Dot(n, p) - clipPlaneOffset;
            Matrix4x4 reflection = ReflectionMatrix(new Vector4(n.x, n.y, n.z, d));
            sourcePosition = view.transform.position;
            Vector3 mirrored = reflection.MultiplyPoint(sourcePosition);
            mirror.worldToCameraMatrix = view.worldToCameraMatrix * reflection;

            Vector4 clipPlane = CameraSpacePlane(mirror, p, n, 1.0f);
            mirror.projectionMatrix = ObliqueProjection(view.projectionMatrix, clipPlane);

            mirror.transform.position = mirrored;
            e = view.transform.eulerAngles;
            mirror.transform.eulerAngles = new Vector3(-e.x, e.y, e.z);
            mirror.RenderWithShader(replacementShader, GameTags.ReflectionTag);
        }
        finally
        {
            GL.SetRevertBackfacing(false);
        }
    }

    // The projection made oblique: its near plane becomes the clip plane (in camera space).
    public static Matrix4x4 ObliqueProjection(Matrix4x4 projection, Vector4 clipPlane)
    {
        Vector4 q = projection.inverse * new Vector4(Sign(clipPlane.x), Sign(clipPlane.y), 1.0f, 1.0f);
        Vector4 c = clipPlane * (2.0f / Vector4.Dot(clipPlane, q));
        projection[2, 0] = c.x - projection[3, 0];
        projection[2, 1] = c.y - projection[3, 1];
        projection[2, 2] = c.z - projection[3, 2];
        projection[2, 3] = c.w - projection[3, 3];
        return projection;
    }

    // The reflection about the plane (a, b, c, d) with a unit normal (a, b, c).
    public static Matrix4x4 ReflectionMatrix(Vector4 plane)
    {
        Matrix4x4 m = Matrix4x4.identity;
        m.m00 = 1f - 2f * plane.x * plane.x;
        m.m01 = -2f * plane.x * plane.y;
        m.m02 = -2f * plane.x * plane.z;
        m.m03 = -2f * plane.w * plane.x;
        m.m10 = -2f * plane.y * plane.x;
        m.m11 = 1f - 2f * plane.y * plane.y;
        m.m12 = -2f * plane.y * plane.z;
        m.m13 = -2f * plane.w * plane.y;
        m.m20 = -2f * plane.z * plane.x;
        m.m21 = -2f * plane.z * plane.y;
        m.m22 = 1f - 2f * plane.z * plane.z;
        m.m23 = -2f * plane.w * plane.z;
        m.m30 = 0f;
        m.m31 = 0f;
        m.m32 = 0f;
        m.m33 = 1f;
        return m;
    }

    public static float Sign(float a)
    {
        if (a > 0f)
            return 1f;
        if (a < 0f)
            return -1f;
        return 0f;
    }

    // The plane through the point with the normal, lifted clipPlaneOffset along it, in the camera's
    // space; side -1 turns it round.
    public Vector4 CameraSpacePlane(Camera cam, Vector3 position, Vector3 normal, float side)
    {
        Vector3 offsetPosition = position + normal * clipPlaneOffset;
        Matrix4x4 w = cam.worldToCameraMatrix;
        Vector3 cp = w.MultiplyPoint(offsetPosition);
        Vector3 cn = w.MultiplyVector(normal).normalized * side;
        return new Vector4(cn.x, cn.y, cn.z, -Vector3.Dot(cp, cn));
    }
}
