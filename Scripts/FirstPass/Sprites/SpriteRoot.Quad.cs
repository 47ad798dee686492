using TalmarEngine;

// The sprite's quad: sizing from the camera or the frame, facing plane, winding, pivot, offset,
// inset, frame and UVs, its corners and vertices, and the pixel and UV conversions.
public partial class SpriteRoot
{
    // Quad geometry and UVs.

    // Sizes the quad from the camera (one texel per screen pixel) or from the frame, then rebuilds.
    // Both use the frame's UV size, so cropping and clipping move corners without resizing.
    public void ApplySizing()
    {
        if (appliedUVs.width == 0f)
            appliedUVs.width = MinimumUVExtent;
        if (appliedUVs.height == 0f)
            appliedUVs.height = MinimumUVExtent;
        Rect f = frame.uvRect;
        if (matchScreenPixels)
        {
            quadWidth = worldPerScreenPixel * f.width * texturePixels.x;
            quadHeight = worldPerScreenPixel * f.height * texturePixels.y;
        }
        else if (sizeFromFrame && worldPerUV.x != 0f && worldPerUV.y != 0f)
        {
            quadWidth = f.width * worldPerUV.x;
            quadHeight = f.height * worldPerUV.y;
        }
        Resize(quadWidth, quadHeight);
    }

    public void SetPixelSize(Vector2 pixels) { Resize(pixels.x * worldPerScreenPixel, pixels.y * worldPerScreenPixel); }

    public Vector2 FramePixelSize() { return new Vector2(appliedUVs.width * texturePixels.x, appliedUVs.height * texturePixels.y); }

    public void SetFacingPlane(QUAD_PLANE plane)
    {
        facingPlane = plane;
        Resize(quadWidth, quadHeight);
    }

    public void SetFaceWinding(FACE_WINDING winding)
    {
        faceWinding = winding;
        OwnQuadMesh own = quadMesh as OwnQuadMesh;
        if (!batched && own != null)
            own.SetWinding((int)winding);
    }

    public void SetPivot(PIVOT value)
    {
        pivot = value;
        Resize(quadWidth, quadHeight);
    }

    public PIVOT Pivot
    {
        get { return pivot; }
        set { SetPivot(value); }
    }

    public void SetOffset(Vector3 offset)
    {
        quadOffset = offset;
        Resize(quadWidth, quadHeight);
    }

    // Moves each edge of the applied UVs inwards by the inset once (in texels, against bleeding).
    public void SetPixelInset(Vector2 inset)
    {
        pixelInset = inset;
        insetUV = PixelsToUVSize(inset);
        insetUVMax = insetUV * -2f;
        float x = appliedUVs.x + insetUV.x;
        float y = appliedUVs.y + insetUV.y;
        float width = (appliedUVs.width + x) + insetUVMax.x - x;
        float height = (appliedUVs.height + y) + insetUVMax.y - y;
        appliedUVs = new Rect(x, y, width, height);
        RefreshUVs();
    }

    public void SetPixelInset(float x, float y) { SetPixelInset(new Vector2(x, y)); }

    public void ReapplyInset() { SetPixelInset(pixelInset); }

    public void SetFrame(SPRITE_FRAME value)
    {
        frame = value;
        appliedUVs = value.uvRect;
        ReapplyInset();
        if (sizeFromFrame || matchScreenPixels)
            ApplySizing();
    }

    public void SetUVs(Rect uvs)
    {
        frame.uvRect = uvs;
        appliedUVs = uvs;
        ReapplyInset();
        if (!Application.isPlaying)
            UpdateWorldPerUV();
        if (sizeFromFrame || matchScreenPixels)
            ApplySizing();
    }

    // A texel rectangle (origin top-left, y down) as the frame's UV rectangle.
    public void SetUVsFromPixels(Rect pixels)
    {
        scratchUVPoint = PixelToUVPoint((int)pixels.x, (int)(pixels.y + pixels.height));
        appliedUVs.x = scratchUVPoint.x;
        appliedUVs.y = scratchUVPoint.y;
        scratchUVPoint = PixelToUVPoint((int)(pixels.x + pixels.width), (int)pixels.y);
        appliedUVs.width = scratchUVPoint.x - appliedUVs.x;
        appliedUVs.height = scratchUVPoint.y - appliedUVs.y;
        frame.uvRect = appliedUVs;
        ReapplyInset();
        if (sizeFromFrame || matchScreenPixels)
            ApplySizing();
    }

    public Rect AppliedUVs() { return appliedUVs; }

    // Batched: the slot's own vertex array; otherwise a copy of the own mesh's vertices.
    public Vector3[] GetVertices()
    {
        if (quadMesh == null)
            return new Vector3[4];
        if (batched)
            return quadMesh.Vertices;
        OwnQuadMesh own = quadMesh as OwnQuadMesh;
        if (own != null && own.ownMesh != null)
            return own.ownMesh.vertices;
        return (Vector3[])quadMesh.Vertices.Clone();
    }

    public Vector3 GetCenter()
    {
        if (quadMesh == null)
            return Vector3.zero;
        Vector3[] v = quadMesh.Vertices;
        Vector3 p0 = v[0], p2 = v[2];
        switch (facingPlane)
        {
            case QUAD_PLANE.PlaneXZ:
                return new Vector3(p0.x + 0.5f * (p2.x - p0.x), quadOffset.y, p0.z - 0.5f * (p0.z - p2.z));
            case QUAD_PLANE.PlaneYZ:
                return new Vector3(quadOffset.x, p0.y - 0.5f * (p0.y - p2.y), p0.z - 0.5f * (p0.z - p2.z));
            default:
                return new Vector3(p0.x + 0.5f * (p2.x - p0.x), p0.y - 0.5f * (p0.y - p2.y), quadOffset.z);
        }
    }

    public Vector3 PlacedTopLeft()
    {
        if (!hasStarted)
            Start();
        return placedTopLeft;
    }

    public Vector3 PlacedBottomRight()
    {
        if (!hasStarted)
            Start();
        return placedBottomRight;
    }

    public Vector3 MeshTopLeft() { return quadMesh == null ? Vector3.zero : quadMesh.Vertices[0]; }
    public Vector3 MeshBottomRight() { return quadMesh == null ? Vector3.zero : quadMesh.Vertices[2]; }

    public void UpdateWorldPerUV()
    {
        Rect f = frame.uvRect;
        if (f.width == 0f || f.height == 0f)
            worldPerUV = Vector2.zero;
        else
            worldPerUV = new Vector2(quadWidth / f.width, quadHeight / f.height);
    }

    // Texels to UV: (0, 0) while the texture size is not known.
    public Vector2 PixelsToUVSize(Vector2 pixels)
    {
        if (texturePixels.x == 0f || texturePixels.y == 0f)
            return Vector2.zero;
        return new Vector2(pixels.x / texturePixels.x, pixels.y / texturePixels.y);
    }

    public Vector2 PixelsToUVSize(int x, int y) { return PixelsToUVSize(new Vector2(x, y)); }

    public Vector2 PixelToUVPoint(Vector2 pixel)
    {
        if (texturePixels.x == 0f || texturePixels.y == 0f)
            return Vector2.zero;
        return new Vector2(pixel.x / (texturePixels.x - 1f), 1f - pixel.y / (texturePixels.y - 1f));
    }

    public Vector2 PixelToUVPoint(int x, int y) { return PixelToUVPoint(new Vector2(x, y)); }

    // The pivoted corners, then crop, clip and mirroring, written into the quad mesh for the plane.
    void WriteVertices()
    {
        ComputeCorners();
        float ox = quadOffset.x, oy = quadOffset.y, oz = quadOffset.z;
        float l = cornerTopLeft.x, t = cornerTopLeft.y, r = cornerBottomRight.x, b = cornerBottomRight.y;
        Vector3[] v = quadMesh.Vertices;
        switch (facingPlane)
        {
            case QUAD_PLANE.PlaneXY:
                v[0] = new Vector3(ox + l, oy + t, oz);
                v[1] = new Vector3(ox + l, oy + b, oz);
                v[2] = new Vector3(ox + r, oy + b, oz);
                v[3] = new Vector3(ox + r, oy + t, oz);
                break;
            case QUAD_PLANE.PlaneXZ:
                v[0] = new Vector3(ox + l, oy, oz + t);
                v[1] = new Vector3(ox + l, oy, oz + b);
                v[2] = new Vector3(ox + r, oy, oz + b);
                v[3] = new Vector3(ox + r, oy, oz + t);
                break;
            default:
                v[0] = new Vector3(ox, oy + t, oz + l);
                v[1] = new Vector3(ox, oy + b, oz + l);
                v[2] = new Vector3(ox, oy + b, oz + r);
                v[3] = new Vector3(ox, oy + t, oz + r);
                break;
        }
        quadMesh.VerticesChanged();
    }

    void ComputeCorners()
    {
        float w = quadWidth, h = quadHeight;
        float l = cornerTopLeft.x, t = cornerTopLeft.y, r = cornerBottomRight.x, b = cornerBottomRight.y;
        switch (pivot)
        {
            case PIVOT.TopLeft: l = 0f; t = 0f; r = w; b = -h; break;
            case PIVOT.TopMiddle: l = w * -0.5f; t = 0f; r = w * 0.5f; b = -h; break;
            case PIVOT.TopRight: l = -w; t = 0f; r = 0f; b = -h; break;
            case PIVOT.MiddleLeft: l = 0f; t = h * 0.5f; r = w; b = h * -0.5f; break;
            case PIVOT.Middle: l = w * -0.5f; t = h * 0.5f; r = w * 0.5f; b = h * -0.5f; break;
            case PIVOT.MiddleRight: l = -w; t = h * 0.5f; r = 0f; b = h * -0.5f; break;
            case PIVOT.BottomLeft: l = 0f; t = h; r = w; b = 0f; break;
            case PIVOT.BottomMiddle: l = w * -0.5f; t = h; r = w * 0.5f; b = 0f; break;
            case PIVOT.BottomRight: l = -w; t = h; r = 0f; b = 0f; break;
            case PIVOT.FrameDefined:
                l = w * frameSizeFactor.x * frameTrimTopLeft.x;
                t = h * frameSizeFactor.y * frameTrimTopLeft.y;
                r = w * frameSizeFactor.x * frameTrimBottomRight.x;
                b = h * frameSizeFactor.y * frameTrimBottomRight.y;
                break;
        }
        placedTopLeft = new Vector3(l, t, 0f) + quadOffset;
        placedBottomRight = new Vector3(r, b, 0f) + quadOffset;

        if (isCropped)
        {
            l = r - (r - l) * cropLeft;
            t = b - (b - t) * cropTop;
            r = l - (l - r) * cropRight;
            b = t - (t - b) * cropBottom;
        }

        if (isClipped && r - l != 0f && t - b != 0f)
        {
            float l0 = l, t0 = t, r0 = r, b0 = b;
            float cx = localClipRect.x - quadOffset.x, cy = localClipRect.y - quadOffset.y;
            float cw = localClipRect.width, ch = localClipRect.height;
            if (l < cx)
            {
                clipKeepLeft = 1f - (cx - l0) / (r0 - l0);
                l = Mathf.Clamp(cx, l0, r0);
                if (clipKeepLeft <= 0f)
                    l = r = cx;
            }
            else
            {
                clipKeepLeft = 1f;
            }
            if (cx + cw < r)
            {
                clipKeepRight = ((cx + cw) - l0) / (r0 - l0);
                r = Mathf.Clamp(cx + cw, l0, r0);
                if (clipKeepRight <= 0f)
                    l = r = cx + cw;
            }
            else
            {
                clipKeepRight = 1f;
            }
            if (cy + ch < t)
            {
                clipKeepTop = ((cy + ch) - b0) / (t0 - b0);
                t = Mathf.Clamp(cy + ch, b0, t0);
                if (clipKeepTop <= 0f)
                    t = b = cy + ch;
            }
            else
            {
                clipKeepTop = 1f;
            }
            if (b < cy)
            {
                clipKeepBottom = 1f - (cy - b0) / (t0 - b0);
                b = Mathf.Clamp(cy, b0, t0);
                if (clipKeepBottom <= 0f)
                    t = b = cy;
            }
            else
            {
                clipKeepBottom = 1f;
            }
        }

        if (faceWinding == FACE_WINDING.CounterClockwise)
        {
            l = -l;
            r = -r;
        }
        cornerTopLeft = new Vector3(l, t, 0f);
        cornerBottomRight = new Vector3(r, b, 0f);
    }
}
