// The level the binding tests run against: built by the data builder (a three-level hierarchy
// Root / Arm / Hand with a sibling Leg, behaviours with float, bool and int fields) and loaded with
// the scripting runtime once per test program.
#pragma once

#include <string>

class Transform;
class Object;

// The transform of the loaded game object with that name; null when there is none.
Transform* FindLoadedTransform(const std::string& gameObjectName);
// The loaded MonoScript of that class name; null when there is none.
Object* FindLoadedScript(const std::string& className);
