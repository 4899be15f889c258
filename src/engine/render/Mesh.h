#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/Gl.h"

namespace engine {

// Triangles with normals, in one or more sub-meshes (index ranges that each take their own
// material), built on the CPU from procedural primitives and merged; uploaded to the GPU the first
// time it is drawn. Every primitive stands on the origin: its base is centred at (0, 0, 0) and it
// rises along +y (the torus and the sphere are the exceptions named below). Triangles wind
// counter-clockwise seen from outside. Building a mesh needs no GL; drawing needs the context.
// Move-only, shared between renderers through std::shared_ptr.
class Mesh {
public:
    struct Vertex {
        glm::vec3 position;
        glm::vec3 normal;
    };
    struct SubMesh {
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
    };

    Mesh() = default;
    ~Mesh();
    Mesh(Mesh&& other) noexcept;
    Mesh& operator=(Mesh&& other) noexcept;
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    // A box of size x, y, z; flat faces.
    static Mesh Box(const glm::vec3& size);
    // A cylinder whose radius runs from `bottomRadius` to `topRadius` (0 makes a cone), capped.
    // Few segments give a faceted prism, many a smooth round.
    static Mesh Cylinder(float bottomRadius, float topRadius, float height, int segments, bool smooth = true);
    static Mesh Cone(float radius, float height, int segments) {
        return Cylinder(radius, 0.0f, height, segments);
    }
    // The upper half of a sphere, with a floor.
    static Mesh Dome(float radius, int segments, int rings);
    // A whole sphere standing on the origin (its centre at y = radius).
    static Mesh Sphere(float radius, int segments, int rings);
    // A flat rectangle of size x by z facing up, one-sided.
    static Mesh Panel(float sizeX, float sizeZ);
    // A thin pole of `height` with a small ball on top.
    static Mesh Mast(float height, float radius, int segments);
    // A ring lying flat, its centre at the origin: `radius` to the middle of the tube.
    static Mesh Torus(float radius, float tube, int segments, int sides);
    // Half a cylinder lying along z (an arched roof or a tube over the ground), `length` long,
    // centred on the origin along z; flat shaded ends.
    static Mesh Vault(float radius, float length, int segments);
    // A lumpy low-poly stone of about `radius`, flat shaded; the seed chooses its shape.
    static Mesh Rock(float radius, std::uint32_t seed);

    // Adds the other mesh's triangles, moved by the transform, into this mesh's last sub-mesh
    // (the first one when there is none yet).
    void Append(const Mesh& other, const glm::mat4& transform);
    // The same with one sub-mesh of the other mesh only (nothing for an index it does not have).
    void AppendSubMesh(const Mesh& other, std::size_t subMesh, const glm::mat4& transform);
    // Makes room for that many vertices and indices in all, before many appends.
    void Reserve(std::size_t vertices, std::size_t indices);
    // Starts a new, empty sub-mesh; the following appends go into it.
    void BeginSubMesh();

    const std::vector<Vertex>& Vertices() const { return _vertices; }
    const std::vector<std::uint32_t>& Indices() const { return _indices; }
    const std::vector<SubMesh>& SubMeshes() const { return _subMeshes; }
    std::size_t TriangleCount() const { return _indices.size() / 3; }
    bool Empty() const { return _indices.empty(); }
    // Bounding box of the vertices (both zero for an empty mesh).
    glm::vec3 BoundsMin() const { return _min; }
    glm::vec3 BoundsMax() const { return _max; }

    // Draws one sub-mesh with the program in use (attribute 0 position, 1 normal); uploads first.
    void Draw(std::size_t subMesh) const;

private:
    void AddVertex(const glm::vec3& position, const glm::vec3& normal);
    void AppendRange(const Mesh& other, std::size_t firstIndex, std::size_t indexCount,
                     const glm::mat4& transform);
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    // Adds a flat-shaded triangle with its own three vertices.
    void AddFlatTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);
    // Adds the part of a sphere between two latitudes (radians, -pi/2 at the bottom pole) as a grid
    // of `rings` bands by `segments` columns, smooth shaded.
    void AddLatitudeBands(float radius, const glm::vec3& centre, float fromLatitude, float toLatitude,
                          int segments, int rings);
    void Upload() const;
    void ReleaseGpu();

    std::vector<Vertex> _vertices;
    std::vector<std::uint32_t> _indices;
    std::vector<SubMesh> _subMeshes;
    glm::vec3 _min{0.0f};
    glm::vec3 _max{0.0f};

    mutable GLuint _vao = 0;
    mutable GLuint _vbo = 0;
    mutable GLuint _ibo = 0;
    mutable bool _uploaded = false;
};

}  // namespace engine
