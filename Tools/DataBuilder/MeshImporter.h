// The data builder's "mesh" importer: a small text file describing a mesh, either a procedural shape
// (cube, plane, quad, sphere, cylinder, capsule with sizes and segment counts) or the mesh's own
// positions, normals, texture coordinates, colours, tangents, bone weights, bind poses and the
// triangles of each sub-mesh (docs/data-description.md, "Mesh files").
#pragma once

#include <string>

class Mesh;

namespace DataBuilder
{
// Registers the "mesh" importer in place of its hook.
void RegisterMeshImporter();

// Fills the mesh from the text of a mesh file; false with "<file>:<line>: <message>" in error. The
// file name only labels the messages.
bool ReadMeshText(const std::string& fileName, const std::string& text, Mesh& mesh, std::string& error);
} // namespace DataBuilder
