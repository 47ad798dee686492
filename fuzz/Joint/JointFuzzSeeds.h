// The built-in seeds of the joint fuzz target: stored joints of each type written by the engine's
// own writer, each behind a selector byte (its type, JointFuzzType).
#pragma once

#include "fuzz/FuzzSeedFiles.h"

namespace Talmar
{
class Joint;
class GameObject;
}

// Registers the classes the stored joints and their use need and starts physics (once).
void PrepareJointClasses();
// The joint of the selector's type (its value modulo 5) added to the game object.
Talmar::Joint* AddJointOfType(Talmar::GameObject& go, unsigned selector);
// A game object with a body and a unit box at the position.
Talmar::GameObject& MakeJointBody(const char* name, float height);
FuzzSeeds MakeJointSeeds();
