// CreatePrimitive: a new game object of one of the built-in shapes, with its mesh filter, a collider
// fitted to the mesh and a mesh renderer with the built-in default material.
#pragma once

namespace Talmar
{
class GameObject;
}

enum PrimitiveType
{
    kPrimitiveSphere = 0,
    kPrimitiveCapsule = 1,
    kPrimitiveCylinder = 2,
    kPrimitiveCube = 3,
    kPrimitivePlane = 4,
};

// Null for a kind outside 0-4. A mesh or material missing from the built-in resources leaves its slot
// empty.
Talmar::GameObject* CreatePrimitive(int kind);
