// The state body of a network view's observed component: the layout is picked by the component's
// class (Rigidbody, Transform, Animation, script) and coded by the packer.
#pragma once

class BitstreamPacker;
class MonoBehaviour;
class Object;
class Transform;
struct NetworkMessageInfo;

// Local position, rotation and scale; after reading they are set together as one change of the
// transform (SetLocalTRS), even when nothing changed.
void SerializeTransformState(BitstreamPacker& packer, Transform& transform);
// OnSerializeNetworkView of the script (script message 16), when the behaviour's game object is
// active, it has a script instance and its script declares the message. The script gets a managed
// BitStream whose handle is the packer (cleared after the call, so a kept stream cannot reach the
// finished packer) and, when it declares it, the info. A thrown exception is logged against the
// behaviour and the body stands as the script left it. After the call the behaviour may be gone.
void SerializeScriptState(BitstreamPacker& packer, MonoBehaviour& behaviour, const NetworkMessageInfo& info);
// Dispatches on the class of the observed component in the order Rigidbody, Transform,
// Animation, script. False when the class has no layout (or its module installed no access).
bool SerializeObservedState(BitstreamPacker& packer, Object& observed, const NetworkMessageInfo& info);
