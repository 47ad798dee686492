// The loops the managed math benchmark times: one over the script API's Vector3 and Quaternion,
// and the same arithmetic written out over plain floats.
using TalmarEngine;

public static class ManagedMathLoops
{
    // Per iteration: a quaternion product, a vector rotation, a scale, an add and a dot product.
    public static float VectorLoop(int count)
    {
        Vector3 position = new Vector3(0.1f, 0.2f, 0.3f);
        Vector3 velocity = new Vector3(1f, 0.5f, -0.25f);
        Quaternion step = new Quaternion(0f, 0.0087265f, 0f, 0.99996192f);
        Quaternion orientation = Quaternion.identity;
        float sum = 0f;
        for (int i = 0; i < count; i++)
        {
            orientation = orientation * step;
            Vector3 v = orientation * velocity;
            position = position + v * 0.001f;
            sum += Vector3.Dot(position, v);
        }
        return sum + position.x + orientation.w;
    }

    public static float PlainLoop(int count)
    {
        float px = 0.1f, py = 0.2f, pz = 0.3f;
        float vx = 1f, vy = 0.5f, vz = -0.25f;
        float sx = 0f, sy = 0.0087265f, sz = 0f, sw = 0.99996192f;
        float ox = 0f, oy = 0f, oz = 0f, ow = 1f;
        float sum = 0f;
        for (int i = 0; i < count; i++)
        {
            float nx = ow * sx + ox * sw + oy * sz - oz * sy;
            float ny = ow * sy + oy * sw + oz * sx - ox * sz;
            float nz = ow * sz + oz * sw + ox * sy - oy * sx;
            float nw = ow * sw - ox * sx - oy * sy - oz * sz;
            ox = nx;
            oy = ny;
            oz = nz;
            ow = nw;

            float x2 = ox * 2f, y2 = oy * 2f, z2 = oz * 2f;
            float xx = ox * x2, yy = oy * y2, zz = oz * z2;
            float xy = ox * y2, xz = ox * z2, yz = oy * z2;
            float wx = ow * x2, wy = ow * y2, wz = ow * z2;
            float rx = (1f - (yy + zz)) * vx + (xy - wz) * vy + (xz + wy) * vz;
            float ry = (xy + wz) * vx + (1f - (xx + zz)) * vy + (yz - wx) * vz;
            float rz = (xz - wy) * vx + (yz + wx) * vy + (1f - (xx + yy)) * vz;

            px += rx * 0.001f;
            py += ry * 0.001f;
            pz += rz * 0.001f;
            sum += px * rx + py * ry + pz * rz;
        }
        return sum + px + ow;
    }
}
