// The Lumenform parse tree: the values, state blocks, passes, programs and properties the grammar
// builds from shader text, before they are converted into the runtime shader.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Lumenform
{
// A float given literally (property -1) or through a property name ID.
struct FloatVal
{
    float value = 0.0F;
    int property = -1;
};

// Four components, each literal or from a property, or one property for the whole vector.
struct VectorVal
{
    FloatVal components[4];
    int wholeProperty = -1;

    static VectorVal Literal(float x, float y, float z, float w);
    static VectorVal WholeProperty(int property);
};

typedef std::map<int, int> ParserTags; // tag name ID -> tag value ID

// The vertex-channel binding of a state block or a subprogram: source channel per target, -1 unbound.
struct ParserChannels
{
    enum
    {
        kTargetCount = 29
    };
    int sources[kTargetCount];
    uint32_t targetMask = 0;
    uint32_t sourceMask = 0;

    ParserChannels();
    // Feeds the target from the source; a target outside 0-28 is ignored.
    void Bind(int source, int target);
};

// One state block; each block starts as a copy of the one below it.
struct ParserState
{
    std::string name;
    int zTest = 4;
    int alphaTestFunc = 0;
    FloatVal alphaRef;
    FloatVal shininess;
    int cullMode = 2;
    bool zWrite = true;
    bool lighting = false;
    bool alphaToMask = false;
    int srcBlend = 1, dstBlend = 0, srcBlendAlpha = 1, dstBlendAlpha = 0;
    int colorMask = 15;
    VectorVal color, diffuse, ambient, specular, emission;
    bool separateSpecular = false;
    FloatVal fogStart, fogEnd, fogDensity;
    VectorVal fogColor;
    int fogMode = -1;
    float offsetFactor = 0.0F;
    float offsetUnits = 0.0F;
    int colorMaterial = 0;
    ParserChannels channels;
    ParserTags tags;
    int lod = 0;
};

// Fills the root block: the values every shader starts from, fog read from the built-in fog properties.
void InitRootState(ParserState& state);

struct ParserTextureStage
{
    int textureProperty = -1;
    int matrixProperty = -1;
    uint32_t colorCombiner = 0x01010000;
    uint32_t alphaCombiner = 0x01050004;
    VectorVal constantColor;
    bool hasConstantColor = false;
};

struct ParserNamedParam
{
    std::string name;
    int index = 0;
    int size = 0; // components, rows or dimension
};

struct ParserConstantBuffer
{
    std::string name;
    std::vector<ParserNamedParam> matrixParams;
    std::vector<ParserNamedParam> vectorParams;
    int size = 0;
};

struct ParserSubProgram
{
    std::string text;
    ParserChannels channels;
    uint32_t keywordMask = 0;
    std::vector<ParserNamedParam> vectorParams;
    std::vector<ParserNamedParam> matrixParams;
    std::vector<ParserNamedParam> textureParams;
    std::vector<ParserConstantBuffer> constantBuffers;
    std::vector<std::pair<std::string, int>> bufferBindings;
};

// The subprograms of one Program block kept for the current renderer, in source order.
struct ParserProgram
{
    std::vector<std::unique_ptr<ParserSubProgram>> subPrograms;
};

enum ParserPassKind
{
    kParserPassNormal = 0,
    kParserPassUse = 1,
    kParserPassGrab = 2,
};

class ParserBasePass
{
public:
    explicit ParserBasePass(int kind) : kind(kind) {}
    virtual ~ParserBasePass() = default;
    int kind;
};

class ParserUsePass : public ParserBasePass
{
public:
    explicit ParserUsePass(std::string name) : ParserBasePass(kParserPassUse), name(std::move(name)) {}
    std::string name; // shader name, a slash, pass name
};

class ParserGrabPass : public ParserBasePass
{
public:
    ParserGrabPass() : ParserBasePass(kParserPassGrab) {}
    std::string name;        // upper-cased
    std::string textureName; // empty: the shared grab texture
    ParserTags tags;
};

class ParserPass : public ParserBasePass
{
public:
    ParserPass() : ParserBasePass(kParserPassNormal) {}
    ParserState state;
    std::vector<ParserTextureStage> textureStages;
    std::unique_ptr<ParserProgram> programs[3]; // 1 vertex, 2 fragment; slot 0 stays empty
};

struct ParserSubShader
{
    std::vector<std::unique_ptr<ParserBasePass>> passes;
    ParserTags tags;
    int lod = 0;
};

enum ParserPropertyKind
{
    kParserPropColor = 0,
    kParserPropVector = 1,
    kParserPropFloat = 2,
    kParserPropRange = 3,
    kParserPropTexture = 4,
};

struct ParserTextureDefault
{
    std::string matrixName;
    std::string defaultTextureName;
    int dimension = 5; // any, until set
    int texGenMode = 0;
};

struct ParserProperty
{
    std::string name;
    std::string description;
    int kind = kParserPropFloat;
    float values[4] = {0.0F, 0.0F, 0.0F, 0.0F};
    ParserTextureDefault textureDefault;
};

struct ParserShader
{
    std::vector<ParserProperty> properties;
    std::vector<std::unique_ptr<ParserSubShader>> subshaders;
    std::string name;
    std::string fallbackName;
    std::vector<std::pair<std::string, std::string>> dependencies;
    bool fallbackOff = false;
};
} // namespace Lumenform
