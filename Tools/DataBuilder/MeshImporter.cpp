// The "mesh" importer: the mesh text format (one directive a line) and the procedural shapes, built
// into a Mesh with the engine's own setters and handed back as its stored fields.
#include "Tools/DataBuilder/MeshImporter.h"

#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Tools/DataBuilder/Builder.h"
#include "Tools/DataBuilder/Importers.h"
#include "Tools/DataBuilder/SourceFile.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <sstream>

namespace DataBuilder
{
namespace
{
// Turns a mesh text file into the stored fields of a Mesh. ReadMeshText goes through the file line
// by line and gathers either listed vertex data or one procedural shape, checks counts and indices
// once the text has been read, and then fills the Mesh through its setters. Shapes are put
// together from curved or flat grids that AddSurface samples, and BuildShape works out their size
// before building. ImportMesh writes the finished Mesh in binary form and decodes those bytes by
// its type tree into JSON. Parse errors carry the file name and, where one line is to blame, its
// number.
const int kMaxVertices = 65535;
// Bounds one setting, not the total: a plane of 1024 x 1024 segments would have 1,050,625
// vertices, so BuildShape checks the vertex count as well.
const int kMaxSegments = 1024;
const float kPi = 3.14159265358979F;

struct ParseError
{
    std::string message;
};

std::string At(const std::string& file, int line, const std::string& message)
{
    return file + ":" + std::to_string(line) + ": " + message;
}

bool ParseFloat(const std::string& token, float& out)
{
    if (token.empty())
        return false;
    char* end = nullptr;
    // strtod sets errno on a range error but never clears it, so an old value would look like a
    // failure.
    errno = 0;
    const double value = std::strtod(token.c_str(), &end);
    // The whole token must be used up, so "1.5x" fails, as do "inf" and "nan". The 3.0e38 limit
    // lies below the largest float, which keeps the cast finite.
    if (end != token.c_str() + token.size() || errno == ERANGE || !std::isfinite(value) ||
        std::fabs(value) > 3.0e38)
        return false;
    out = (float)value;
    return true;
}

// Both limits are allowed values. 'out' is written on success only, so a caller's default survives
// a failure; "12.0" fails because parsing stops at the dot.
bool ParseInt(const std::string& token, long long low, long long high, long long& out)
{
    if (token.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(token.c_str(), &end, 10);
    if (end != token.c_str() + token.size() || errno == ERANGE || value < low || value > high)
        return false;
    out = value;
    return true;
}

// ---- Procedural shapes ----

struct ShapeGeometry
{
    // Positions, normals and uv run in parallel, with one entry each per vertex.
    std::vector<Vector3f> positions;
    std::vector<Vector3f> normals;
    std::vector<Vector2f> uv;
    // Three indices per triangle, counted over the whole shape and not per surface.
    std::vector<UInt32> triangles;
};

// Must set both position and normal for the given s and t. The normal also decides the winding, so
// it has to point out of the visible side.
typedef std::function<void(float s, float t, Vector3f& position, Vector3f& normal)> SurfaceFunction;

// A grid of (segmentsS + 1) x (segmentsT + 1) vertices over s, t in 0..1 (texture coordinates s, t).
// Each triangle is wound so that the cross product of its edges points along its vertices' normals
// (the way normals are recalculated); triangles without area are left out.
void AddSurface(ShapeGeometry& shape, int segmentsS, int segmentsT, const SurfaceFunction& surface)
{
    // A shape may hold several surfaces; this surface's indices start after the vertices already
    // there.
    const UInt32 base = (UInt32)shape.positions.size();
    // Vertices go row by row, which index() below relies on. Where a surface closes on itself, s =
    // 0 and s = 1 still get vertices of their own, so the texture runs its full width up to the
    // seam.
    for (int j = 0; j <= segmentsT; ++j)
        for (int i = 0; i <= segmentsS; ++i)
        {
            const float s = (float)i / (float)segmentsS, t = (float)j / (float)segmentsT;
            Vector3f position, normal;
            surface(s, t, position, normal);
            shape.positions.push_back(position);
            shape.normals.push_back(normal);
            shape.uv.push_back(Vector2f(s, t));
        }
    // With segmentsS = 2 a row has three vertices, so i = 1, j = 1 gives base + 4.
    auto index = [&](int i, int j) { return base + (UInt32)(j * (segmentsS + 1) + i); };
    auto add = [&](UInt32 a, UInt32 b, UInt32 c) {
        const Vector3f& pa = shape.positions[a];
        const Vector3f ab = shape.positions[b] - pa, ac = shape.positions[c] - pa;
        const Vector3f cross = Cross(ab, ac);
        // Corners that meet at a pole (up to rounding) make no triangle.
        if (SqrMagnitude(cross) <= 1e-10F * SqrMagnitude(ab) * SqrMagnitude(ac))
            return;
        const Vector3f normal = shape.normals[a] + shape.normals[b] + shape.normals[c];
        // Swapping two corners reverses the winding; callers can therefore pass their edges in
        // either order.
        if (Dot(cross, normal) < 0)
            std::swap(b, c);
        shape.triangles.insert(shape.triangles.end(), {a, b, c});
    };
    for (int j = 0; j < segmentsT; ++j)
        for (int i = 0; i < segmentsS; ++i)
        {
            // The two triangles of a cell share the diagonal from (i + 1, j) to (i, j + 1).
            add(index(i, j), index(i + 1, j), index(i, j + 1));
            add(index(i + 1, j), index(i + 1, j + 1), index(i, j + 1));
        }
}

// A flat rectangle from origin along the edges u and v, facing normal.
void AddPlane(ShapeGeometry& shape, const Vector3f& origin, const Vector3f& u, const Vector3f& v,
              const Vector3f& normal, int segmentsU, int segmentsV)
{
    // The normal is used as given and not derived from u and v. It should be perpendicular to
    // them, because the winding follows it.
    AddSurface(shape, segmentsU, segmentsV, [&](float s, float t, Vector3f& position, Vector3f& n) {
        position = origin + u * s + v * t;
        n = normal;
    });
}

// Part of a sphere of the radius around centre, from polar angle phi0 to phi1 (0 at +y).
void AddSphereBand(ShapeGeometry& shape, const Vector3f& centre, float radius, float phi0, float phi1,
                   int segments, int rings)
{
    AddSurface(shape, segments, rings, [&](float s, float t, Vector3f& position, Vector3f& normal) {
        // s goes once around the y axis and t goes down from phi0 to phi1; at phi = pi / 2 the
        // normal is level, on the sphere's equator.
        const float theta = 2 * kPi * s, phi = phi0 + (phi1 - phi0) * t;
        // Already of unit length, so scaling it by the radius gives the offset from the centre.
        normal = Vector3f(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
        position = centre + normal * radius;
    });
}

// Makes the wall alone, open at both ends; t = 0 is the top edge. One segment in height is enough
// because the wall is straight along y.
void AddTube(ShapeGeometry& shape, float radius, float top, float bottom, int segments)
{
    AddSurface(shape, segments, 1, [&](float s, float t, Vector3f& position, Vector3f& normal) {
        const float theta = 2 * kPi * s;
        normal = Vector3f(std::cos(theta), 0, std::sin(theta));
        position = Vector3f(radius * normal.x, top + (bottom - top) * t, radius * normal.z);
    });
}

// A disc is a grid of one ring whose t = 0 row lies entirely at the centre. One triangle of each
// cell then has no area and AddSurface drops it: 24 segments give 50 vertices and 24 triangles.
// 'facing' is 1 for up and -1 for down.
void AddDisc(ShapeGeometry& shape, float radius, float y, float facing, int segments)
{
    AddSurface(shape, segments, 1, [&](float s, float t, Vector3f& position, Vector3f& normal) {
        const float theta = 2 * kPi * s;
        position = Vector3f(radius * t * std::cos(theta), y, radius * t * std::sin(theta));
        normal = Vector3f(0, facing, 0);
    });
}

struct ShapeSettings
{
    std::map<std::string, std::vector<float>> values; // key -> numbers given
};

struct ShapeKind
{
    // The word after 'shape' in the text.
    const char* name;
    // key, count of numbers, default values
    std::vector<std::pair<std::string, std::vector<float>>> keys;
    // Gets a value for every key of the kind, given or default, so its at() lookups find them.
    std::function<void(const std::map<std::string, std::vector<float>>&, ShapeGeometry&)> build;
};

// BuildShape has already checked that the value is whole and within range, so the cast loses
// nothing.
int Segments(float value) { return (int)value; }

// Built once and kept, so BuildShape may hold a pointer to an entry. The number of defaults under
// a key also says how many numbers that setting takes.
const std::vector<ShapeKind>& ShapeKinds()
{
    static const std::vector<ShapeKind> kinds = {
        {"cube",
         {{"size", {1, 1, 1}}, {"segments", {1}}},
         [](const auto& k, ShapeGeometry& g) {
             // Half the size: the box is centred on the origin, while x, y and z below are its
             // full edges.
             const Vector3f h = Vector3f(k.at("size")[0], k.at("size")[1], k.at("size")[2]) * 0.5F;
             const int n = Segments(k.at("segments")[0]);
             const Vector3f x(2 * h.x, 0, 0), y(0, 2 * h.y, 0), z(0, 0, 2 * h.z);
             // Each face has its own vertices, because corners shared between faces could not hold
             // three different normals. With one segment that makes 24 vertices and 12 triangles.
             AddPlane(g, Vector3f(-h.x, -h.y, -h.z), x, y, Vector3f(0, 0, -1), n, n);
             AddPlane(g, Vector3f(h.x, -h.y, h.z), -x, y, Vector3f(0, 0, 1), n, n);
             AddPlane(g, Vector3f(-h.x, -h.y, h.z), z * -1.0F, y, Vector3f(-1, 0, 0), n, n);
             AddPlane(g, Vector3f(h.x, -h.y, -h.z), z, y, Vector3f(1, 0, 0), n, n);
             AddPlane(g, Vector3f(-h.x, h.y, -h.z), x, z, Vector3f(0, 1, 0), n, n);
             AddPlane(g, Vector3f(-h.x, -h.y, h.z), x, z * -1.0F, Vector3f(0, -1, 0), n, n);
         }},
        {"plane",
         {{"size", {10, 10}}, {"segments", {1, 1}}},
         [](const auto& k, ShapeGeometry& g) {
             const float w = k.at("size")[0], d = k.at("size")[1];
             // Lies level at y = 0; t starts at the +z edge and runs towards -z.
             AddPlane(g, Vector3f(-w / 2, 0, d / 2), Vector3f(w, 0, 0), Vector3f(0, 0, -d), Vector3f(0, 1, 0),
                      Segments(k.at("segments")[0]), Segments(k.at("segments")[1]));
         }},
        {"quad",
         {{"size", {1, 1}}},
         [](const auto& k, ShapeGeometry& g) {
             const float w = k.at("size")[0], h = k.at("size")[1];
             // Stands upright in the xy plane and faces -z.
             AddPlane(g, Vector3f(-w / 2, -h / 2, 0), Vector3f(w, 0, 0), Vector3f(0, h, 0), Vector3f(0, 0, -1), 1, 1);
         }},
        {"sphere",
         {{"radius", {0.5F}}, {"segments", {24}}, {"rings", {16}}},
         [](const auto& k, ShapeGeometry& g) {
             // One band from the top pole to the bottom one. The defaults make a grid of 25 x 17 =
             // 425 vertices.
             AddSphereBand(g, Vector3f::zero, k.at("radius")[0], 0, kPi, Segments(k.at("segments")[0]),
                           Segments(k.at("rings")[0]));
         }},
        {"cylinder",
         {{"radius", {0.5F}}, {"height", {2}}, {"segments", {24}}},
         [](const auto& k, ShapeGeometry& g) {
             // h is half the height: the default 2 puts the caps at y = 1 and y = -1.
             const float r = k.at("radius")[0], h = k.at("height")[0] / 2;
             const int n = Segments(k.at("segments")[0]);
             AddTube(g, r, h, -h, n);
             // The caps repeat the rim's vertices, since their normals point up and down while the
             // wall's point outwards.
             AddDisc(g, r, h, 1, n);
             AddDisc(g, r, -h, -1, n);
         }},
        {"capsule",
         {{"radius", {0.5F}}, {"height", {2}}, {"segments", {24}}, {"rings", {8}}},
         [](const auto& k, ShapeGeometry& g) {
             const float r = k.at("radius")[0];
             // The height includes both round ends: the defaults 2 and 0.5 leave a straight part
             // from 0.5 to -0.5, and the tip is at 1. A height below twice the radius is clamped
             // to 0, which makes a sphere.
             const float half = std::max(k.at("height")[0] / 2 - r, 0.0F);
             const int n = Segments(k.at("segments")[0]), rings = Segments(k.at("rings")[0]);
             AddSphereBand(g, Vector3f(0, half, 0), r, 0, kPi / 2, n, rings);
             // Without a straight part the tube would have no height, so it is left out.
             if (half > 0)
                 AddTube(g, r, half, -half, n);
             AddSphereBand(g, Vector3f(0, -half, 0), r, kPi / 2, kPi, n, rings);
         }},
    };
    return kinds;
}

bool BuildShape(const std::string& file, int line, const std::vector<std::string>& tokens, ShapeGeometry& shape,
                std::string& error)
{
    if (tokens.size() < 2)
    {
        error = At(file, line, "'shape' needs a kind (cube, plane, quad, sphere, cylinder or capsule)");
        return false;
    }
    const ShapeKind* kind = nullptr;
    for (const ShapeKind& k : ShapeKinds())
        if (tokens[1] == k.name)
            kind = &k;
    if (kind == nullptr)
    {
        error = At(file, line, "unknown shape (cube, plane, quad, sphere, cylinder or capsule)");
        return false;
    }
    std::map<std::string, std::vector<float>> values;
    // Starting from the defaults means that settings left out still have values, and that looking
    // a key up here tells whether this kind knows it.
    for (const auto& [key, defaults] : kind->keys)
        values[key] = defaults;
    // The counter moves inside the loop, past a key and its numbers. In "shape plane size 4 2
    // segments 3 1", size takes two numbers and the next key is read at 'segments'. A key given
    // twice keeps the later numbers.
    for (size_t i = 2; i < tokens.size();)
    {
        auto it = values.find(tokens[i]);
        if (it == values.end())
        {
            std::string keys;
            for (const auto& [key, defaults] : kind->keys)
                keys += (keys.empty() ? "" : ", ") + key;
            error = At(file, line, "a " + tokens[1] + " has no such setting (" + keys + ")");
            return false;
        }
        const std::string key = tokens[i++];
        const size_t count = it->second.size();
        for (size_t c = 0; c < count; ++c, ++i)
        {
            float value = 0;
            // Running out of tokens and meeting a word that is no number get the same message, so
            // a following key is never taken for a missing number.
            if (i >= tokens.size() || !ParseFloat(tokens[i], value))
            {
                error = At(file, line, "'" + key + "' takes " + std::to_string(count) + " number(s)");
                return false;
            }
            const bool count_like = key == "segments" || key == "rings";
            // The limit is tested while the value is still a float, before Segments casts it to
            // int.
            if (count_like && (value != std::floor(value) || value < 1 || value > kMaxSegments))
            {
                error = At(file, line, "'" + key + "' must be whole numbers from 1 to " + std::to_string(kMaxSegments));
                return false;
            }
            if (!count_like && !(value > 0))
            {
                error = At(file, line, "'" + key + "' must be above 0");
                return false;
            }
            it->second[c] = value;
        }
    }
    // Sphere-like shapes need at least three segments around and two rings to close.
    if ((tokens[1] == "sphere" || tokens[1] == "cylinder" || tokens[1] == "capsule") && values["segments"][0] < 3)
    {
        error = At(file, line, "a " + tokens[1] + " needs at least 3 segments");
        return false;
    }
    // Only the sphere is checked: a capsule's ends are each a band of their own, so one ring in
    // each is accepted.
    if (tokens[1] == "sphere" && values["rings"][0] < 2)
    {
        error = At(file, line, "a sphere needs at least 2 rings");
        return false;
    }
    // The vertex count before building: every surface is a grid.
    const auto grid = [](float s, float t) { return ((double)s + 1) * ((double)t + 1); };
    double vertices = 0;
    // A quad has no 'segments' key, and looking it up with [] would add one to the values.
    const float n = values.count("segments") != 0 ? values["segments"][0] : 1;
    if (tokens[1] == "cube")
        vertices = 6 * grid(n, n);
    else if (tokens[1] == "plane")
        vertices = grid(values["segments"][0], values["segments"][1]);
    else if (tokens[1] == "quad")
        vertices = 4;
    else if (tokens[1] == "sphere")
        vertices = grid(n, values["rings"][0]);
    else if (tokens[1] == "cylinder")
        vertices = 3 * grid(n, 1);
    else
        vertices = 2 * grid(n, values["rings"][0]) + grid(n, 1);
    // For a cube the limit falls between 103 segments (6 x 104 x 104 = 64,896 vertices) and 104
    // (66,150). A capsule is counted with its tube even when that is left out, so its figure may
    // be too high but not too low.
    if (vertices > kMaxVertices)
    {
        error = At(file, line, "the " + tokens[1] + " would have " + std::to_string((long long)vertices) +
                                   " vertices, more than " + std::to_string(kMaxVertices));
        return false;
    }
    // Reached only when the settings have passed, so a refused line leaves the shape empty.
    kind->build(values, shape);
    return true;
}

// ---- The text format ----

template <class T> struct Channel
{
    std::vector<T> values;
    // Where the channel began; a wrong number of entries is found after the last line and is
    // reported here.
    int firstLine = 0;
    void Add(const T& value, int line)
    {
        if (values.empty())
            firstLine = line;
        values.push_back(value);
    }
};

// An index with its source line. Faces may come before the vertices they use, so the index is
// compared with the vertex count after the whole file is read, and the line is needed for the
// message.
struct IndexAt
{
    long long index;
    int line;
};

struct SubMeshText
{
    std::vector<IndexAt> indices;
    // At most one of 'strip' and 'list' becomes true; both stay false while the sub-mesh has no
    // indices.
    bool strip = false;
    bool list = false;
    int line = 0;
};

bool ReadNumbers(const std::vector<std::string>& tokens, size_t count, float* out)
{
    // The first token is the directive itself. The count must match exactly, so extra numbers are
    // an error too.
    if (tokens.size() != count + 1)
        return false;
    for (size_t i = 0; i < count; ++i)
        if (!ParseFloat(tokens[i + 1], out[i]))
            return false;
    return true;
}
} // namespace

// The mesh is left alone until the text has passed its checks. After that, a refused sub-mesh is
// the one failure that can leave it partly filled.
bool ReadMeshText(const std::string& fileName, const std::string& text, Mesh& mesh, std::string& error)
{
    Channel<Vector3f> positions, normals;
    Channel<Vector2f> uv, uv1;
    Channel<ColorRGBA32> colors;
    Channel<Vector4f> tangents;
    Channel<BoneInfluence> weights;
    std::vector<Matrix4x4f> bindPoses;
    // The first sub-mesh exists from the start, so a file with a single one needs no 'submesh'
    // line; each such line adds another after it.
    std::vector<SubMeshText> subMeshes(1);
    ShapeGeometry shape;
    // Line numbers start at 1, so 0 means that no such line has been seen. The two exclude each
    // other: a file either has a shape or lists its own data.
    int shapeLine = 0, dataLine = 0;
    std::string name;
    long long usage = 0;
    long long compression = 0;

    std::istringstream lines(text);
    std::string lineText;
    for (int line = 1; std::getline(lines, lineText); ++line)
    {
        // A '#' starts a comment anywhere on a line, even within a name.
        if (const size_t hash = lineText.find('#'); hash != std::string::npos)
            lineText.resize(hash);
        std::istringstream words(lineText);
        std::vector<std::string> tokens;
        for (std::string word; words >> word;)
            tokens.push_back(word);
        if (tokens.empty())
            continue;
        const std::string& key = tokens[0];
        // Returns false so that a directive can set the message and leave in one statement.
        auto fail = [&](const std::string& message) {
            error = At(fileName, line, message);
            return false;
        };
        // Sixteen places for the longest directive, 'bindpose'.
        float f[16];
        if (key == "name")
        {
            if (tokens.size() < 2)
                return fail("'name' needs the mesh's name");
            // Cuts the name from the line and not from the tokens, which keeps the spaces inside
            // it. The search starts after the key: for "name am" it would otherwise find "am"
            // within the word "name".
            name = lineText.substr(lineText.find(tokens[1], lineText.find(key) + key.size()));
            while (!name.empty() && std::isspace((unsigned char)name.back()))
                name.pop_back();
            continue;
        }
        if (key == "usage")
        {
            // The range alone would let 1, 3 and 5 through; the bit test refuses them.
            if (tokens.size() != 2 || !ParseInt(tokens[1], 0, 6, usage) || (usage & 1) != 0)
                return fail("'usage' takes 0, 2 (cook the convex mesh), 4 (the triangle mesh) or 6 (both)");
            continue;
        }
        if (key == "compression")
        {
            if (tokens.size() != 2 || !ParseInt(tokens[1], 0, 3, compression))
                return fail("'compression' takes 0 (stored plain) or a level from 1 to 3 (stored compressed)");
            continue;
        }
        if (key == "shape")
        {
            if (shapeLine != 0)
                return fail("a second 'shape' (the first is on line " + std::to_string(shapeLine) + ")");
            if (dataLine != 0)
                return fail("'shape' in a file that lists its own vertices (line " + std::to_string(dataLine) + ")");
            shapeLine = line;
            if (!BuildShape(fileName, line, tokens, shape, error))
                return false;
            continue;
        }
        // 'name', 'usage' and 'compression' have been dealt with above, so they can stand before
        // or after a shape, and anything else is refused.
        if (shapeLine != 0)
            return fail("'" + key + "' in a shape's file (a shape file holds only 'name', 'usage', 'compression' and "
                                    "'shape')");
        if (dataLine == 0)
            dataLine = line;
        if (key == "v" || key == "n")
        {
            if (!ReadNumbers(tokens, 3, f))
                return fail("'" + key + "' takes three numbers");
            (key == "v" ? positions : normals).Add(Vector3f(f[0], f[1], f[2]), line);
        }
        else if (key == "uv" || key == "uv1")
        {
            if (!ReadNumbers(tokens, 2, f))
                return fail("'" + key + "' takes two numbers");
            (key == "uv" ? uv : uv1).Add(Vector2f(f[0], f[1]), line);
        }
        else if (key == "tangent")
        {
            if (!ReadNumbers(tokens, 4, f))
                return fail("'tangent' takes four numbers");
            tangents.Add(Vector4f(f[0], f[1], f[2], f[3]), line);
        }
        else if (key == "color")
        {
            long long c[4];
            if (tokens.size() != 5)
                return fail("'color' takes four whole numbers from 0 to 255 (r g b a)");
            for (int i = 0; i < 4; ++i)
                if (!ParseInt(tokens[(size_t)i + 1], 0, 255, c[i]))
                    return fail("'color' takes four whole numbers from 0 to 255 (r g b a)");
            colors.Add(ColorRGBA32((UInt8)c[0], (UInt8)c[1], (UInt8)c[2], (UInt8)c[3]), line);
        }
        else if (key == "weights")
        {
            const size_t pairs = (tokens.size() - 1) / 2;
            // The directive and two tokens per pair make an odd total: "weights 0 0.75 3 0.25" has
            // five tokens and two pairs.
            if (tokens.size() < 3 || tokens.size() % 2 != 1 || pairs > 4)
                return fail("'weights' takes one to four pairs of a bone index and a weight");
            BoneInfluence influence;
            for (size_t p = 0; p < pairs; ++p)
            {
                long long bone = 0;
                if (!ParseInt(tokens[1 + 2 * p], 0, 1 << 20, bone) || !ParseFloat(tokens[2 + 2 * p], f[0]))
                    return fail("'weights' takes pairs of a bone index (0 or more) and a weight");
                influence.boneIndex[p] = (int)bone;
                influence.weight[p] = f[0];
            }
            weights.Add(influence, line);
        }
        else if (key == "bindpose")
        {
            if (!ReadNumbers(tokens, 16, f))
                return fail("'bindpose' takes sixteen numbers, the matrix row by row");
            // Token order is row by row, so f[3] is row 0, column 3.
            Matrix4x4f pose;
            for (int r = 0; r < 4; ++r)
                for (int c = 0; c < 4; ++c)
                    pose.Get(r, c) = f[r * 4 + c];
            bindPoses.push_back(pose);
        }
        else if (key == "submesh")
        {
            if (tokens.size() != 1)
                return fail("'submesh' takes nothing");
            subMeshes.emplace_back();
            subMeshes.back().line = line;
        }
        else if (key == "f" || key == "strip")
        {
            SubMeshText& sub = subMeshes.back();
            const bool strip = key == "strip";
            // A strip is one run of indices, so a second 'strip' or an 'f' line would join onto it
            // wrongly. Several 'f' lines in one sub-mesh are fine.
            if ((strip && (sub.strip || sub.list)) || (!strip && sub.strip))
                return fail(strip ? "a sub-mesh holds one 'strip' and no 'f' lines; start another with 'submesh'"
                                  : "'f' in a strip sub-mesh; start another with 'submesh'");
            if (!strip && tokens.size() != 4)
                return fail("'f' takes three vertex numbers");
            if (strip && tokens.size() < 4)
                return fail("'strip' takes three or more vertex numbers");
            for (size_t i = 1; i < tokens.size(); ++i)
            {
                long long index = 0;
                // Keeps the index within what a mesh of the largest size can have (65534); whether
                // the vertex exists is checked after the last line.
                if (!ParseInt(tokens[i], 0, kMaxVertices - 1, index))
                    return fail("vertex numbers are whole numbers from 0 to " + std::to_string(kMaxVertices - 1));
                sub.indices.push_back({index, line});
            }
            (strip ? sub.strip : sub.list) = true;
        }
        else
            // Unknown words are not quoted: the file named may hold anything, and its text stays out
            // of the message (the file and line say where).
            return fail("unknown directive (name, usage, compression, shape, v, n, uv, uv1, color, tangent, weights, "
                        "bindpose, submesh, f, strip)");
    }

    // A shape skips the checks of the other branch: BuildShape has limited its vertex count, its
    // channels are filled together, and its indices come from its own grids.
    if (shapeLine != 0)
    {
        positions.values = shape.positions;
        normals.values = shape.normals;
        uv.values = shape.uv;
        for (UInt32 index : shape.triangles)
            subMeshes[0].indices.push_back({index, shapeLine});
        subMeshes[0].list = true;
    }
    else
    {
        const size_t count = positions.values.size();
        if (count == 0)
        {
            error = fileName + ": the mesh has no vertices (no 'v' lines and no 'shape')";
            return false;
        }
        if (count > (size_t)kMaxVertices)
        {
            error = At(fileName, positions.firstLine,
                       std::to_string(count) + " vertices, more than " + std::to_string(kMaxVertices));
            return false;
        }
        const struct
        {
            const char* key;
            size_t size;
            int line;
        } channels[] = {{"n", normals.values.size(), normals.firstLine},
                        {"uv", uv.values.size(), uv.firstLine},
                        {"uv1", uv1.values.size(), uv1.firstLine},
                        {"color", colors.values.size(), colors.firstLine},
                        {"tangent", tangents.values.size(), tangents.firstLine},
                        {"weights", weights.values.size(), weights.firstLine}};
        // A channel is given for all vertices or not at all, because the n-th line of each belongs
        // to the n-th vertex. Three 'uv' lines for four vertices are refused.
        for (const auto& channel : channels)
            if (channel.size != 0 && channel.size != count)
            {
                error = At(fileName, channel.line,
                           std::to_string(channel.size) + " '" + channel.key + "' lines for " +
                               std::to_string(count) + " vertices (give one for every vertex, or none)");
                return false;
            }
        for (const SubMeshText& sub : subMeshes)
        {
            for (const IndexAt& index : sub.indices)
                if (index.index >= (long long)count)
                {
                    error = At(fileName, index.line,
                               "vertex " + std::to_string(index.index) + " does not exist (the mesh has " +
                                   std::to_string(count) + " vertices, numbered from 0)");
                    return false;
                }
        }
    }

    const int count = (int)positions.values.size();
    mesh.Clear();
    // The vertices go in first; the channels after them are per vertex, and the triangles refer to
    // them by number.
    mesh.SetVertices(positions.values.data(), count);
    mesh.SetNormals(normals.values.data(), (int)normals.values.size());
    mesh.SetUV(uv.values.data(), (int)uv.values.size());
    mesh.SetUV1(uv1.values.data(), (int)uv1.values.size());
    mesh.SetColors32(colors.values.data(), (int)colors.values.size());
    mesh.SetTangents(tangents.values.data(), (int)tangents.values.size());
    mesh.SetBoneWeights(weights.values.data(), (int)weights.values.size());
    mesh.SetBindposes(bindPoses.data(), (int)bindPoses.size());
    // The sub-meshes must exist before SetTriangles addresses them by index.
    mesh.SetSubMeshCount((int)subMeshes.size());
    for (size_t i = 0; i < subMeshes.size(); ++i)
    {
        std::vector<UInt32> indices;
        for (const IndexAt& index : subMeshes[i].indices)
            indices.push_back((UInt32)index.index);
        if (!mesh.SetTriangles(indices.data(), (int)indices.size(), (int)i, subMeshes[i].strip))
        {
            error = At(fileName, subMeshes[i].line, "sub-mesh " + std::to_string(i) + " was refused");
            return false;
        }
    }
    mesh.RecalculateBounds();
    mesh.SetMeshUsageFlags((int)usage);
    mesh.SetMeshCompression((UInt8)compression);
    // Without a 'name' line the mesh's name is not set here, so the one ImportMesh took from the
    // file's name is not replaced.
    if (!name.empty())
        mesh.SetName(name.c_str());
    return true;
}

namespace
{
// DecodeObject needs a codec for references to other objects. This one decodes a reference as null
// and refuses to encode one.
class NoReferences : public ReferenceCodec
{
public:
    Json DecodeReference(int32_t, int32_t) override { return nullptr; }
    bool EncodeReference(const Json&, int32_t&, int32_t&, std::string& error) override
    {
        error = "a mesh holds no references";
        return false;
    }
};

// Lets unique_ptr give the mesh back through the engine's DestroyObject, so each return from
// ImportMesh releases it.
struct DestroyMesh
{
    void operator()(Mesh* mesh) const { DestroyObject(mesh); }
};

bool ImportMesh(const ImportContext& context, Json& fields, std::string& error)
{
    std::string text;
    if (!ReadSourceFile(context.sourcePath, "the mesh file", text, error))
        return false;
    std::unique_ptr<Mesh, DestroyMesh> mesh(CreateObjectFromCode<Mesh>());
    // Set before the text is read, so that a 'name' line in the file takes precedence.
    mesh->SetName(std::filesystem::path(context.sourcePath).stem().string().c_str());
    if (!ReadMeshText(context.sourcePath, text, *mesh, error))
        return false;

    TypeTree tree;
    // The tree describes the layout of the bytes written below, so both must come from the same
    // mesh.
    BuildTypeTreeOf(*mesh, tree);
    std::vector<UInt8> bytes;
    BinaryWriteTransfer writer(bytes);
    mesh->VirtualRedirectTransfer(writer);
    // Bytes may still sit in the writer's buffer; they have to be in the vector before it is
    // decoded.
    writer.Flush();
    NoReferences refs;
    CodecError codec;
    // Going through the binary form means the field names and layout come from Mesh's own transfer
    // code, with no list of them to maintain here.
    if (!DecodeObject(FieldTypeFromTypeTree(tree), bytes, refs, fields, codec))
    {
        error = "'" + context.sourcePath + "': the mesh's fields could not be read back (" + codec.field + ": " +
                codec.message + ")";
        return false;
    }
    return true;
}
} // namespace

// Takes the place of the "mesh" hook, so it has to run after RegisterBuiltinImporters; the other
// way round, the hook would replace it. With no setting keys listed, the import takes just
// 'importer' and 'path'.
void RegisterMeshImporter()
{
    Importer importer;
    importer.name = "mesh";
    importer.classNames = {"Mesh"};
    importer.function = &ImportMesh;
    RegisterImporter(importer);
}
} // namespace DataBuilder
