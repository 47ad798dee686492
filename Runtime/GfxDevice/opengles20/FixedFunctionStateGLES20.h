// FixedFunctionStateGLES20: the key of one fixed-function state of the OpenGL ES 2.0 device, built
// from its state cache at each draw; it chooses the generated shaders and program.
#pragma once

#include <cstdint>

struct DeviceStateGLES20;

struct FixedFunctionStateGLES20
{
    enum
    {
        kUnitCount = 8,
    };
    uint32_t colorCombiner[kUnitCount];
    uint32_t alphaCombiner[kUnitCount];
    uint8_t isCube[kUnitCount] = {};
    int32_t texGen[kUnitCount] = {};
    int32_t unitCount = 0;
    uint8_t lighting = 0;
    uint8_t specular = 1;
    uint8_t directionalOnly = 0;
    int8_t lightCount = 0;
    int8_t fogMode = 0;
    int8_t alphaTest = 0; // compare function; 0 none
    uint8_t uniformColor = 0;
    uint8_t colorMaterialAmbientDiffuse = 0;
    uint8_t colorMaterialEmission = 0;

    FixedFunctionStateGLES20()
    {
        for (int i = 0; i < kUnitCount; i++)
            colorCombiner[i] = alphaCombiner[i] = 0xFFFFFFFFu;
    }

    // Whether the vertex stage computes the eye-space position.
    bool NeedsEyePosition() const;
    bool HasAlphaTest() const { return alphaTest != 0 && alphaTest != 8; }
};

// The key of the device's state for a draw with the fog mode.
FixedFunctionStateGLES20 BuildFixedFunctionStateGLES20(const DeviceStateGLES20& state, int fogMode);

// Strict orders over the fields each cache compares.
struct FixedFunctionProgramKeyLess
{
    bool operator()(const FixedFunctionStateGLES20& a, const FixedFunctionStateGLES20& b) const;
};
struct FixedFunctionVertexKeyLess
{
    bool operator()(const FixedFunctionStateGLES20& a, const FixedFunctionStateGLES20& b) const;
};
struct FixedFunctionFragmentKeyLess
{
    bool operator()(const FixedFunctionStateGLES20& a, const FixedFunctionStateGLES20& b) const;
};
