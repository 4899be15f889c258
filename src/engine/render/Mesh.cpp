/*
 * Generates simple solids as triangle lists, merges them into larger meshes and draws them through
 * OpenGL. The shape builders put their geometry in through AddVertex, which grows the bounds, and
 * AddTriangle, which counts indices into the last sub-mesh, so whichever sub-mesh was opened last
 * receives what follows. Appending copies a range of another mesh through the same two methods,
 * transformed and renumbered. The data stays in CPU memory until Draw finds _uploaded false and
 * calls Upload; BeginSubMesh and a non-empty append clear that flag so that the buffers are filled
 * again. Uploading, drawing and releasing uploaded buffers need the OpenGL context to be current.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <utility>

namespace engine {

namespace {

constexpr float kTau = glm::two_pi<float>();

int AtLeast(int value, int minimum) { return value < minimum ? minimum : value; }

// A stable pseudo-random number in [0, 1) for a point and a seed: shared corners of a rock move
// together, so its faces stay closed.
float Hash(const glm::vec3& point, std::uint32_t seed) {
    // Rounds to thousandths, so corners that differ by a tiny float error nearly always give the
    // same key. The step through a signed integer keeps negative values well defined: -0.7071
    // becomes -707, then wraps to 4294966589.
    auto quantise = [](float v) {
        return static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(v * 1000.0f)));
    };
    std::uint32_t h = seed * 0x9E3779B9u;
    for (std::uint32_t part : {quantise(point.x), quantise(point.y), quantise(point.z)}) {
        h ^= part + 0x7F4A7C15u + (h << 6) + (h >> 2);
        h *= 0x85EBCA6Bu;
        h ^= h >> 13;
    }
    // Only the low 24 bits are used because a float holds them exactly. The largest result is
    // 16777215 / 16777216, so 1 is never reached.
    return static_cast<float>(h & 0xFFFFFFu) / static_cast<float>(0x1000000u);
}

}  // namespace

// A mesh that was never uploaded has zero handles, so destroying it makes no OpenGL call.
Mesh::~Mesh() { ReleaseGpu(); }

// The handles are exchanged for 0 so that only the new mesh owns them; otherwise the destructor of
// the emptied one would delete buffers still in use.
Mesh::Mesh(Mesh&& other) noexcept
    : _vertices(std::move(other._vertices)),
      _indices(std::move(other._indices)),
      _subMeshes(std::move(other._subMeshes)),
      _min(other._min),
      _max(other._max),
      _vao(std::exchange(other._vao, 0)),
      _vbo(std::exchange(other._vbo, 0)),
      _ibo(std::exchange(other._ibo, 0)),
      _uploaded(std::exchange(other._uploaded, false)) {}

Mesh& Mesh::operator=(Mesh&& other) noexcept {
    if (this != &other) {
        // The old buffers must go before their handles are overwritten, or nothing could delete
        // them any more. The self-check above keeps a mesh from releasing its own buffers here.
        ReleaseGpu();
        _vertices = std::move(other._vertices);
        _indices = std::move(other._indices);
        _subMeshes = std::move(other._subMeshes);
        _min = other._min;
        _max = other._max;
        _vao = std::exchange(other._vao, 0);
        _vbo = std::exchange(other._vbo, 0);
        _ibo = std::exchange(other._ibo, 0);
        _uploaded = std::exchange(other._uploaded, false);
    }
    return *this;
}

// Zeroes the handles after deleting, so a second call does nothing. The CPU data is kept, and the
// next Draw can upload it again.
void Mesh::ReleaseGpu() {
    if (_vao != 0) glDeleteVertexArrays(1, &_vao);
    if (_vbo != 0) glDeleteBuffers(1, &_vbo);
    if (_ibo != 0) glDeleteBuffers(1, &_ibo);
    _vao = _vbo = _ibo = 0;
    _uploaded = false;
}

// The first vertex sets both bounds by itself. Growing them from a default value instead could
// pull in a point that the mesh doesn't contain.
void Mesh::AddVertex(const glm::vec3& position, const glm::vec3& normal) {
    if (_vertices.empty()) {
        _min = _max = position;
    } else {
        _min = glm::min(_min, position);
        _max = glm::max(_max, position);
    }
    _vertices.push_back({position, normal});
}

// The indices count from the start of the whole vertex list, not from the sub-mesh. A mesh without
// a sub-mesh gets one starting at index 0, so simple shapes needn't call BeginSubMesh.
void Mesh::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    if (_subMeshes.empty()) _subMeshes.push_back({0, 0});
    _indices.insert(_indices.end(), {a, b, c});
    _subMeshes.back().indexCount += 3;
}

// Gives the triangle three vertices of its own, so its normal isn't shared with neighbours and the
// edges look hard. The normal follows the corner order: swapping two corners turns it round.
void Mesh::AddFlatTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    glm::vec3 normal = glm::cross(b - a, c - a);
    const float length = glm::length(normal);
    // A triangle with practically no area has no direction, so it gets an upward normal instead of
    // a division by zero.
    normal = length > 1e-12f ? normal / length : glm::vec3(0, 1, 0);
    const auto first = static_cast<std::uint32_t>(_vertices.size());
    AddVertex(a, normal);
    AddVertex(b, normal);
    AddVertex(c, normal);
    AddTriangle(first, first + 1, first + 2);
}

// Lays out a grid of (rings + 1) rows by (segments + 1) columns, from one latitude to the other in
// radians. The last column repeats the first position to close the seam. Both counts are divisors
// and must be at least 1, which the callers ensure by clamping.
void Mesh::AddLatitudeBands(float radius, const glm::vec3& centre, float fromLatitude, float toLatitude,
                            int segments, int rings) {
    const auto first = static_cast<std::uint32_t>(_vertices.size());
    const auto columns = static_cast<std::uint32_t>(segments + 1);
    for (int r = 0; r <= rings; ++r) {
        const float latitude =
            fromLatitude + (toLatitude - fromLatitude) * static_cast<float>(r) / static_cast<float>(rings);
        for (int s = 0; s <= segments; ++s) {
            const float angle = kTau * static_cast<float>(s) / static_cast<float>(segments);
            const glm::vec3 normal(std::cos(latitude) * std::cos(angle), std::sin(latitude),
                                   std::cos(latitude) * std::sin(angle));
            AddVertex(normal * radius + centre, normal);
        }
    }
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            // Index of the quad's corner at row r, column s; b is the same column one row further
            // on. With 8 segments a row has 9 vertices, so r = 2, s = 3 gives a = first + 21 and b
            // = first + 30.
            const auto a = first + static_cast<std::uint32_t>(r) * columns + static_cast<std::uint32_t>(s);
            const auto b = a + columns;
            AddTriangle(a, b + 1, a + 1);
            AddTriangle(a, b, b + 1);
        }
    }
}

// The box stands on y = 0, centred in x and z. A size of (2, 3, 4) spans (-1, 0, -2) to (1, 3, 2).
// Taking the absolute size matters because one negative side would turn the faces inside out.
Mesh Mesh::Box(const glm::vec3& size) {
    Mesh mesh;
    const glm::vec3 half = glm::abs(size) * 0.5f;
    const glm::vec3 centre(0.0f, half.y, 0.0f);
    // Each face: its normal and two edges whose cross product is that normal.
    const glm::vec3 faces[6][3] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}},
    };
    for (const auto& face : faces) {
        // Each direction lies along one axis, so the product by components keeps just the half
        // size of that axis.
        const glm::vec3 n = face[0] * half;
        const glm::vec3 u = face[1] * half;
        const glm::vec3 v = face[2] * half;
        // Four new vertices per face, 24 in all, because a corner needs a different normal for
        // each of the three faces meeting there.
        const auto first = static_cast<std::uint32_t>(mesh._vertices.size());
        mesh.AddVertex(centre + n - u - v, face[0]);
        mesh.AddVertex(centre + n + u - v, face[0]);
        mesh.AddVertex(centre + n + u + v, face[0]);
        mesh.AddVertex(centre + n - u + v, face[0]);
        mesh.AddTriangle(first, first + 1, first + 2);
        mesh.AddTriangle(first, first + 2, first + 3);
    }
    return mesh;
}

// Stands on y = 0 and narrows or widens towards the top; a radius of 0 at one end makes a cone.
// Negative sizes are treated as 0, and fewer than 3 segments as 3.
Mesh Mesh::Cylinder(float bottomRadius, float topRadius, float height, int segments, bool smooth) {
    Mesh mesh;
    segments = AtLeast(segments, 3);
    bottomRadius = std::max(0.0f, bottomRadius);
    topRadius = std::max(0.0f, topRadius);
    height = std::max(0.0f, height);
    const float slope = bottomRadius - topRadius;
    auto ring = [&](float radius, float y, float angle) {
        return glm::vec3(radius * std::cos(angle), y, radius * std::sin(angle));
    };
    auto sideNormal = [&](float angle) {
        // This is perpendicular to the slanted side: radii 2 and 1 with height 1 tilt it 45
        // degrees upwards. The tiny upward term avoids normalising a zero vector when the height
        // is 0 and the radii are equal.
        return glm::normalize(glm::vec3(std::cos(angle) * height, slope, std::sin(angle) * height) +
                              glm::vec3(0.0f, 1e-6f, 0.0f));
    };
    for (int i = 0; i < segments; ++i) {
        const float a0 = kTau * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = kTau * static_cast<float>(i + 1) / static_cast<float>(segments);
        const glm::vec3 b0 = ring(bottomRadius, 0.0f, a0);
        const glm::vec3 b1 = ring(bottomRadius, 0.0f, a1);
        const glm::vec3 t0 = ring(topRadius, height, a0);
        const glm::vec3 t1 = ring(topRadius, height, a1);
        // When smooth, each edge takes the normal at its own angle, which the next segment
        // computes again for the shared edge, so shading runs on. Otherwise both edges use the
        // angle midway between them and the segment looks flat.
        const glm::vec3 n0 = smooth ? sideNormal(a0) : sideNormal(0.5f * (a0 + a1));
        const glm::vec3 n1 = smooth ? sideNormal(a1) : n0;
        const auto first = static_cast<std::uint32_t>(mesh._vertices.size());
        mesh.AddVertex(b0, n0);
        mesh.AddVertex(b1, n1);
        mesh.AddVertex(t1, n1);
        mesh.AddVertex(t0, n0);
        mesh.AddTriangle(first, first + 2, first + 1);
        mesh.AddTriangle(first, first + 3, first + 2);
    }
    // Caps as fans around their centres.
    for (int cap = 0; cap < 2; ++cap) {
        const float radius = cap == 0 ? bottomRadius : topRadius;
        // The pointed end of a cone has no cap.
        if (radius <= 0.0f) continue;
        const float y = cap == 0 ? 0.0f : height;
        const glm::vec3 normal(0.0f, cap == 0 ? -1.0f : 1.0f, 0.0f);
        const auto centre = static_cast<std::uint32_t>(mesh._vertices.size());
        mesh.AddVertex({0.0f, y, 0.0f}, normal);
        // One more rim vertex than segments: the last repeats the first position, so the final
        // wedge can use a + 1 without wrapping round.
        for (int i = 0; i <= segments; ++i) {
            mesh.AddVertex(ring(radius, y, kTau * static_cast<float>(i) / static_cast<float>(segments)),
                           normal);
        }
        for (int i = 0; i < segments; ++i) {
            const auto a = centre + 1 + static_cast<std::uint32_t>(i);
            // The rim runs from +x towards +z, which is counter-clockwise seen from below. The top
            // cap therefore needs the opposite order to face up.
            if (cap == 0) {
                mesh.AddTriangle(centre, a, a + 1);
            } else {
                mesh.AddTriangle(centre, a + 1, a);
            }
        }
    }
    return mesh;
}

// A half sphere with its flat side on y = 0. The bands run from the equator up to the pole, and a
// downward-facing fan closes the base with rim vertices of its own, since the curved rim has
// sideways normals.
Mesh Mesh::Dome(float radius, int segments, int rings) {
    Mesh mesh;
    segments = AtLeast(segments, 3);
    rings = AtLeast(rings, 1);
    radius = std::max(0.0f, radius);
    mesh.AddLatitudeBands(radius, glm::vec3(0.0f), 0.0f, glm::half_pi<float>(), segments, rings);
    const auto centre = static_cast<std::uint32_t>(mesh._vertices.size());
    mesh.AddVertex({0.0f, 0.0f, 0.0f}, {0, -1, 0});
    for (int s = 0; s <= segments; ++s) {
        const float angle = kTau * static_cast<float>(s) / static_cast<float>(segments);
        mesh.AddVertex({radius * std::cos(angle), 0.0f, radius * std::sin(angle)}, {0, -1, 0});
    }
    for (int s = 0; s < segments; ++s) {
        const auto a = centre + 1 + static_cast<std::uint32_t>(s);
        mesh.AddTriangle(centre, a, a + 1);
    }
    return mesh;
}

Mesh Mesh::Sphere(float radius, int segments, int rings) {
    Mesh mesh;
    segments = AtLeast(segments, 3);
    rings = AtLeast(rings, 2);
    radius = std::max(0.0f, radius);
    // Raising the centre by the radius puts the lowest point on y = 0, so the sphere stands on the
    // ground like the box and cylinder.
    mesh.AddLatitudeBands(radius, glm::vec3(0.0f, radius, 0.0f), -glm::half_pi<float>(),
                          glm::half_pi<float>(), segments, rings);
    return mesh;
}

// A single quad at y = 0 whose corner order faces up, so it is seen from above only when back
// faces are culled. The fixed indices are right because the mesh starts empty.
Mesh Mesh::Panel(float sizeX, float sizeZ) {
    Mesh mesh;
    const float x = std::abs(sizeX) * 0.5f;
    const float z = std::abs(sizeZ) * 0.5f;
    const glm::vec3 up(0, 1, 0);
    mesh.AddVertex({-x, 0, -z}, up);
    mesh.AddVertex({-x, 0, z}, up);
    mesh.AddVertex({x, 0, z}, up);
    mesh.AddVertex({x, 0, -z}, up);
    mesh.AddTriangle(0, 1, 2);
    mesh.AddTriangle(0, 2, 3);
    return mesh;
}

Mesh Mesh::Mast(float height, float radius, int segments) {
    Mesh mesh = Cylinder(radius, radius * 0.7f, height, segments);
    const float ball = radius * 2.2f;
    // The sphere's own origin is its lowest point, so this sinks a quarter of the ball into the
    // pole. With height 10 and radius 0.1 the ball has radius 0.22 and spans 9.89 to 10.33, which
    // makes the mesh taller than `height`.
    mesh.Append(Sphere(ball, segments, AtLeast(segments / 2, 3)),
                glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, height - ball * 0.5f, 0.0f)));
    return mesh;
}

// Lies flat around the y axis and is centred on y = 0, so half of it is below the ground until the
// caller lifts it. `radius` reaches to the middle of the tube: 2 with a tube of 0.5 extends to
// 2.5.
Mesh Mesh::Torus(float radius, float tube, int segments, int sides) {
    Mesh mesh;
    segments = AtLeast(segments, 3);
    sides = AtLeast(sides, 3);
    const auto columns = static_cast<std::uint32_t>(sides + 1);
    for (int s = 0; s <= segments; ++s) {
        const float u = kTau * static_cast<float>(s) / static_cast<float>(segments);
        for (int t = 0; t <= sides; ++t) {
            const float v = kTau * static_cast<float>(t) / static_cast<float>(sides);
            const glm::vec3 normal(std::cos(v) * std::cos(u), std::sin(v), std::cos(v) * std::sin(u));
            const glm::vec3 centre(radius * std::cos(u), 0.0f, radius * std::sin(u));
            mesh.AddVertex(centre + normal * tube, normal);
        }
    }
    for (int s = 0; s < segments; ++s) {
        for (int t = 0; t < sides; ++t) {
            // s walks round the ring and t round the tube. Both directions have an extra closing
            // row or column, so a + 1 and b + 1 stay inside the grid.
            const auto a = static_cast<std::uint32_t>(s) * columns + static_cast<std::uint32_t>(t);
            const auto b = a + columns;
            mesh.AddTriangle(a, a + 1, b + 1);
            mesh.AddTriangle(a, b + 1, b);
        }
    }
    return mesh;
}

// Half a cylinder lying along z, arching from +x over the top to -x, with closed ends but no
// floor.
Mesh Mesh::Vault(float radius, float length, int segments) {
    Mesh mesh;
    // A single segment would run straight from +x to -x at y = 0 and have no height at all.
    segments = AtLeast(segments, 2);
    radius = std::max(0.0f, radius);
    const float z = std::abs(length) * 0.5f;
    for (int i = 0; i < segments; ++i) {
        const float a0 = glm::pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
        const float a1 = glm::pi<float>() * static_cast<float>(i + 1) / static_cast<float>(segments);
        const glm::vec3 n0(std::cos(a0), std::sin(a0), 0.0f);
        const glm::vec3 n1(std::cos(a1), std::sin(a1), 0.0f);
        const auto first = static_cast<std::uint32_t>(mesh._vertices.size());
        mesh.AddVertex(n0 * radius + glm::vec3(0, 0, -z), n0);
        mesh.AddVertex(n1 * radius + glm::vec3(0, 0, -z), n1);
        mesh.AddVertex(n1 * radius + glm::vec3(0, 0, z), n1);
        mesh.AddVertex(n0 * radius + glm::vec3(0, 0, z), n0);
        mesh.AddTriangle(first, first + 1, first + 2);
        mesh.AddTriangle(first, first + 2, first + 3);
        // The two half-disc ends.
        const glm::vec3 p0 = n0 * radius;
        const glm::vec3 p1 = n1 * radius;
        // Each segment adds one wedge to both end discs. The far end swaps p0 and p1 so that its
        // normal points to -z.
        mesh.AddFlatTriangle(glm::vec3(0, 0, z), p0 + glm::vec3(0, 0, z), p1 + glm::vec3(0, 0, z));
        mesh.AddFlatTriangle(glm::vec3(0, 0, -z), p1 + glm::vec3(0, 0, -z), p0 + glm::vec3(0, 0, -z));
    }
    return mesh;
}

Mesh Mesh::Rock(float radius, std::uint32_t seed) {
    // An octahedron split once into 32 faces, each corner pushed in or out a little.
    static const glm::vec3 corners[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    static const int faces[8][3] = {{2, 4, 0}, {2, 0, 5}, {2, 5, 1}, {2, 1, 4},
                                    {3, 0, 4}, {3, 5, 0}, {3, 1, 5}, {3, 4, 1}};
    radius = std::max(0.0f, radius);
    // Hashing the normalised direction, not the final point, gives a corner the same push in every
    // face that uses it and makes the shape independent of the radius. The same seed gives the
    // same rock.
    auto shape = [&](glm::vec3 direction) {
        direction = glm::normalize(direction);
        // The factor runs from 0.72 to just under 1.17; a hash of 0.5 gives 0.945.
        const float scale = 0.72f + 0.45f * Hash(direction, seed);
        glm::vec3 point = direction * radius * scale;
        point.y = point.y * 0.7f;
        return point;
    };
    Mesh mesh;
    for (const auto& face : faces) {
        const glm::vec3 a = corners[face[0]];
        const glm::vec3 b = corners[face[1]];
        const glm::vec3 c = corners[face[2]];
        // The midpoints cut the face into four: three at its corners and one in the middle. A
        // neighbouring face finds the same midpoint on the shared edge, as the order of the sum
        // doesn't matter.
        const glm::vec3 ab = (a + b) * 0.5f;
        const glm::vec3 bc = (b + c) * 0.5f;
        const glm::vec3 ca = (c + a) * 0.5f;
        const glm::vec3 tris[4][3] = {{a, ab, ca}, {ab, b, bc}, {ca, bc, c}, {ab, bc, ca}};
        for (const auto& tri : tris) mesh.AddFlatTriangle(shape(tri[0]), shape(tri[2]), shape(tri[1]));
    }
    // Sit it on the ground, a little sunk in.
    const float lift = -mesh._min.y * 0.75f;
    for (Vertex& vertex : mesh._vertices) vertex.position.y += lift;
    mesh._min.y += lift;
    mesh._max.y += lift;
    return mesh;
}

void Mesh::Reserve(std::size_t vertices, std::size_t indices) {
    _vertices.reserve(vertices);
    _indices.reserve(indices);
}

// Starts an empty range at the current end of the indices; triangles added from now on count
// towards it and the earlier ranges are closed. Call it before adding the geometry of the new
// part.
void Mesh::BeginSubMesh() {
    _subMeshes.push_back({static_cast<std::uint32_t>(_indices.size()), 0});
    _uploaded = false;
}

// All triangles of the other mesh go into the current sub-mesh here; its own division into
// sub-meshes is lost. Use AppendSubMesh to take one part at a time.
void Mesh::Append(const Mesh& other, const glm::mat4& transform) {
    AppendRange(other, 0, other._indices.size(), transform);
}

// A sub-mesh number out of range is ignored and leaves the mesh unchanged.
void Mesh::AppendSubMesh(const Mesh& other, std::size_t subMesh, const glm::mat4& transform) {
    if (subMesh >= other._subMeshes.size()) return;
    const SubMesh& range = other._subMeshes[subMesh];
    AppendRange(other, range.firstIndex, range.indexCount, transform);
}

void Mesh::AppendRange(const Mesh& other, std::size_t firstIndex, std::size_t indexCount,
                       const glm::mat4& transform) {
    // This comes before the early return, so even appending an empty mesh leaves at least one
    // sub-mesh, with no indices.
    if (_subMeshes.empty()) _subMeshes.push_back({0, 0});
    const std::size_t end = std::min(other._indices.size(), firstIndex + indexCount);
    if (firstIndex >= end) return;
    // Only the vertices the triangles use are copied: those of one sub-mesh lie together.
    std::uint32_t low = other._indices[firstIndex];
    std::uint32_t high = low;
    // Finds the lowest and highest vertex used. Everything between them is copied, so a range
    // whose vertices are scattered still works but brings unused ones along.
    for (std::size_t i = firstIndex; i < end; ++i) {
        low = std::min(low, other._indices[i]);
        high = std::max(high, other._indices[i]);
    }
    // The inverse transpose keeps normals perpendicular under uneven scaling. Stretching x by 2
    // turns the normal (1, 1, 0) into (0.5, 1, 0) before it is normalised, while the plain matrix
    // would tilt it the wrong way.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    // A mirroring transform, such as a scale of -1 in x, reverses the corner order as seen from
    // outside. Swapping two indices below restores it, so culling still treats the faces as
    // before.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    const auto offset = static_cast<std::uint32_t>(_vertices.size());
    for (std::uint32_t v = low; v <= high; ++v) {
        const Vertex& vertex = other._vertices[v];
        glm::vec3 normal = normalMatrix * vertex.normal;
        const float length = glm::length(normal);
        normal = length > 1e-12f ? normal / length : glm::vec3(0, 1, 0);
        AddVertex(glm::vec3(transform * glm::vec4(vertex.position, 1.0f)), normal);
    }
    for (std::size_t i = firstIndex; i + 2 < end; i += 3) {
        // Moves the index from the other mesh's numbering to this one's: with low = 40 and offset
        // = 100, index 45 becomes 105.
        const std::uint32_t a = other._indices[i] - low + offset;
        const std::uint32_t b = other._indices[i + 1] - low + offset;
        const std::uint32_t c = other._indices[i + 2] - low + offset;
        if (mirrored) {
            AddTriangle(a, c, b);
        } else {
            AddTriangle(a, b, c);
        }
    }
    // The buffers no longer match the data, so the next Draw uploads the whole mesh again.
    _uploaded = false;
}

// Creates the handles once and reuses them later; glBufferData replaces the old contents whatever
// their size. It can be const because only the GPU side changes.
void Mesh::Upload() const {
    if (_vao == 0) glGenVertexArrays(1, &_vao);
    if (_vbo == 0) glGenBuffers(1, &_vbo);
    if (_ibo == 0) glGenBuffers(1, &_ibo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)),
                 _vertices.data(), GL_STATIC_DRAW);
    // The vertex array remembers this binding, so it has to be made while _vao is bound; Draw then
    // needs to bind nothing but _vao.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(_indices.size() * sizeof(std::uint32_t)),
                 _indices.data(), GL_STATIC_DRAW);
    // Attribute 0 is the position and 1 the normal, so a shader drawing these meshes must use the
    // same locations. Each pointer also records the array buffer bound at this moment.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, normal)));
    // Unbinding keeps later index buffer bindings from changing this vertex array.
    glBindVertexArray(0);
    _uploaded = true;
}

// A sub-mesh number out of range or an empty sub-mesh draws nothing and doesn't trigger an upload.
// The first real draw after a change pays for sending the data.
void Mesh::Draw(std::size_t subMesh) const {
    if (subMesh >= _subMeshes.size() || _subMeshes[subMesh].indexCount == 0) return;
    if (!_uploaded) Upload();
    glBindVertexArray(_vao);
    const SubMesh& part = _subMeshes[subMesh];
    // OpenGL takes the start as a byte offset disguised as a pointer: firstIndex 36 becomes 144,
    // at 4 bytes an index.
    glDrawElements(
        GL_TRIANGLES, static_cast<GLsizei>(part.indexCount), GL_UNSIGNED_INT,
        reinterpret_cast<const void*>(static_cast<std::uintptr_t>(part.firstIndex) * sizeof(std::uint32_t)));
    glBindVertexArray(0);
}

}  // namespace engine
