// Registration of the material group: the internal calls of Material, MaterialPropertyBlock and
// Shader, and the pass a script applied last for immediate drawing.
#pragma once

class Shader;
class ShaderChannelBinding;

// The pass Material.SetPass applied last: the shader of its material (its instance ID) and the
// channels the pass reads (null when it gave none, or before any).
struct ScriptMaterialPass
{
    int shaderInstanceID = 0;
    const ShaderChannelBinding* channels = nullptr;
};
const ScriptMaterialPass& GetScriptMaterialPass();
// Forgets the applied pass, as before any SetPass (tests that need to start without one).
void ForgetScriptMaterialPass();

// Adds the group's internal calls (once).
void RegisterMaterialInternalCalls();
