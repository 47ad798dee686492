// Shader assets on the recording device: parsing and the error shader, the default shader, shadow
// passes, shaders by name, dependencies, levels of detail with the materials' queues, reloading.
#include "Tests/Runtime/Shaders/ShaderTestSupport.h"

#include "External/lumenform/Library/IntShader.h"
#include "External/lumenform/Library/LumenformGlobals.h"
#include "External/lumenform/Library/LumenformParser.h"
#include "External/lumenform/Library/LumenformTags.h"
#include "External/lumenform/Library/Pass.h"
#include "External/lumenform/Library/PropertySheet.h"
#include "External/lumenform/Library/SubShader.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/GameCode/InitializeEngine.h"
#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/recording/GfxDeviceRecording.h"
#include "Runtime/Misc/ScriptMapper.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Shaders/CGProgram.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Utilities/LogCapture.h"

#include <climits>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
// One subshader with one pass, so SetPass has exactly one valid pair of indices, (0, 0). The green
// of 0.5 serves as the value to look for in the property sheet.
const char kDiffuse[] = "Shader \"Test/Diffuse\" { Properties { _Color (\"Main\", Color) = (1, 0.5, 0.25, 1) }"
                        " SubShader { Pass { Name \"BASE\" Lighting On SetTexture [_MainTex] { combine texture * primary } } } }";

// A stand-in for a material: only its queue, reached through the queue access.
struct FakeMaterial
{
    int queue = 0;
    ListNode<Talmar::Material> node;
    // The node has to carry a Material pointer, so it is given this object's address under that
    // type. The pointer is only good for casting back, as the queue access does; using it as a
    // real Material would read foreign memory.
    FakeMaterial() : node(reinterpret_cast<Talmar::Material*>(this)) {}
};

class ShaderTest : public ShaderTestFixture
{
protected:
    void SetUp() override
    {
        ShaderTestFixture::SetUp();
        // While this access is installed, whatever is linked to a shader is treated as a
        // FakeMaterial. Tests of this class must therefore not link real materials to their
        // shaders.
        ShaderMaterialQueueAccess access;
        access.getCustomRenderQueue = [](Talmar::Material& m) { return reinterpret_cast<FakeMaterial&>(m).queue; };
        access.setCustomRenderQueue = [](Talmar::Material& m, int queue) { reinterpret_cast<FakeMaterial&>(m).queue = queue; };
        Shader::SetMaterialQueueAccess(access);
    }
    void TearDown() override
    {
        // The queue access and the global LOD are static and would carry over into later tests.
        // Both are reset before the base tear-down destroys the shaders.
        Shader::SetMaterialQueueAccess(ShaderMaterialQueueAccess());
        Shader::SetGlobalMaximumLOD(INT_MAX);
        ShaderTestFixture::TearDown();
    }

    // A shader with the text, listed in the script mapper under its declared name; with threaded,
    // prepared on the loading thread and left waiting to be parsed.
    Shader& Make(const std::string& text, bool threaded = false)
    {
        Shader* shader = NewObject<Shader>(nullptr, threaded ? kCreateObjectFromNonMainThread : kCreateObjectDefault);
        m_Objects.push_back(shader->GetInstanceID());
        shader->SetScriptDontDirty(text);
        if (threaded)
        {
            // Prepares the text without parsing it, so NeedsParsing stays true until something
            // asks for the shader.
            shader->PrepareOnLoadingThread();
            // The mapper finds shaders under the names the data builder gives them.
            const size_t open = text.find('"'), close = text.find('"', open + 1);
            m_Mapper->AddShader(text.substr(open + 1, close - open - 1), shader);
        }
        else
        {
            // Waking parses the text, and only then does GetName return the declared name for the
            // mapper.
            shader->AwakeAfterLoad(kDidLoadFromDisk);
            m_Mapper->AddShader(shader->GetName(), shader);
        }
        return *shader;
    }
};

// Records every reference a remapping transfer visits.
class CollectIDs : public GenerateIDFunctor
{
public:
    // Returns the ID unchanged, so the transfer only visits the references and rewrites none of
    // them. An ID of 0 is an empty reference and is left out.
    SInt32 GenerateID(SInt32 id, TransferMetaFlags) override
    {
        if (id != 0)
            ids.insert(id);
        return id;
    }
    // A set, so a shader that is referred to more than once, as by UsePass and Fallback, counts
    // once.
    std::set<int> ids;
};
} // namespace

TEST_F(ShaderTest, ParsedTextGivesTheRuntimeShaderAndBadTextTheErrorShader)
{
    Shader& good = Make(kDiffuse);
    EXPECT_TRUE(good.IsSupported());
    EXPECT_STREQ(good.GetName(), "Test/Diffuse");
    EXPECT_EQ(good.GetScriptClassName(), "Test/Diffuse");
    ASSERT_NE(good.GetLumenformShader(), nullptr);
    EXPECT_NE(good.GetLumenformShader(), Shader::GetErrorShader());
    std::unique_ptr<Lumenform::PropertySheet> sheet = good.CreatePropertySheet();
    // The y of the vector is the green of the colour's default (1, 0.5, 0.25, 1).
    EXPECT_FLOAT_EQ(sheet->GetVector(FastPropertyName("_Color")).y, 0.5F);
    EXPECT_NE(good.SetPass(0, 0, sheet.get()), nullptr);
    // The first index selects the subshader and the second the pass. An index beyond either count
    // gives null: here there is no second pass, and below no fourth subshader.
    EXPECT_EQ(good.SetPass(0, 1, sheet.get()), nullptr);
    EXPECT_EQ(good.SetPass(3, 0, sheet.get()), nullptr);

    ::testing::internal::CaptureStdout();
    // Cull takes no such value, so parsing fails. SetScript returns false but still keeps the new
    // text, and the shader draws with the shared error shader in place of its former one.
    EXPECT_FALSE(good.SetScript("Shader \"Broken\" { SubShader { Pass { Cull Sideways } } }"));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Unsupported: Broken\n");
    EXPECT_FALSE(good.IsSupported());
    EXPECT_EQ(good.GetLumenformShader(), Shader::GetErrorShader());
    EXPECT_EQ(good.GetScript(), "Shader \"Broken\" { SubShader { Pass { Cull Sideways } } }");

    // The error shader: one subshader, one pass, magenta.
    const Lumenform::IntShader& error = *Shader::GetErrorShader();
    ASSERT_EQ(error.subShaders.size(), 1u);
    EXPECT_EQ(error.subShaders[0]->passes.size(), 1u);
    // A failed parse is not final: good text set on the same object makes it supported again.
    EXPECT_TRUE(good.SetScript(kDiffuse));
    EXPECT_TRUE(good.IsSupported());
}

TEST_F(ShaderTest, TheDefaultShaderHoldsTheErrorShader)
{
    Shader* shader = GetDefaultShader();
    ASSERT_NE(shader, nullptr);
    EXPECT_EQ(GetDefaultShader(), shader);
    EXPECT_EQ(shader->GetHideFlags(), kHideAndDontSave);
    EXPECT_EQ(shader->GetLumenformShader(), Shader::GetErrorShader());
    // Having something to draw with does not make a shader supported; one that holds the error
    // shader reports false.
    EXPECT_FALSE(shader->IsSupported());

    // Shutdown deletes the default and the error shader; a shader that outlives it keeps no pointer
    // to the deleted error shader and parses again when next used.
    const int defaultID = shader->GetInstanceID();
    ::testing::internal::CaptureStdout();
    // Made before the shutdown on purpose, so that it holds the error shader at the moment that
    // shader is deleted. The output is captured only to keep the expected message out of the test
    // log.
    Shader& broken = Make("Shader \"Broken\" { x }");
    ::testing::internal::GetCapturedStdout();
    CleanupShaders();
    EXPECT_EQ(Object::IDToPointer(defaultID), nullptr);
    EXPECT_EQ(broken.GetLumenformShader(), nullptr);
    EXPECT_TRUE(broken.NeedsParsing());
    // Starts the shader system again, because the rest of the test and the fixture's tear-down,
    // which runs its own cleanup, rely on it.
    InitializeShaders();
    EXPECT_NE(GetDefaultShader()->GetInstanceID(), defaultID);

    // Created and destroyed within the test, so it is not added to m_Objects.
    CGProgram* program = NewObject<CGProgram>();
    EXPECT_EQ(program->GetClassID(), 109);
    EXPECT_TRUE(program->IsDerivedFrom(CLASS_TextAsset));
    EXPECT_EQ(program->GetScriptClassName(), "");
    DestroyObject(program);
}

TEST_F(ShaderTest, ShadowPassesAreFoundInEverySubShader)
{
    // Both shadow passes sit in the second subshader, which does not draw. The upper-case tag name
    // and lower-case value of the last pass show that case is ignored.
    Shader& shader = Make("Shader \"Shadowed\" { SubShader { Pass { } }"
                          " SubShader { Pass { Tags { \"LightMode\" = \"ShadowCollector\" } }"
                          " Pass { Tags { \"LIGHTMODE\" = \"shadowcaster\" } } } }");
    ASSERT_EQ(shader.GetLumenformShader()->subShaders.size(), 2u);
    EXPECT_EQ(shader.GetLumenformShader()->activeSubShader[0], 0) << "the first subshader draws";
    EXPECT_EQ(shader.GetShadowCasterPass(), shader.GetLumenformShader()->subShaders[1]->passes[1]);
    EXPECT_EQ(shader.GetShadowCollectorPass(), shader.GetLumenformShader()->subShaders[1]->passes[0]);
    EXPECT_EQ(Make(kDiffuse).GetShadowCasterPass(), nullptr);
}

TEST_F(ShaderTest, ShadersByNameAreParsedOnDemandAndKeptAsDependencies)
{
    // The last argument leaves Base unparsed but listed in the mapper, so the parse of User below
    // has to find it by name and parse it first.
    Shader& base = Make("Shader \"Base\" { SubShader { Pass { Name \"Lit\" Lighting On } } }", true);
    EXPECT_TRUE(base.NeedsParsing());
    EXPECT_EQ(base.GetLumenformShader(), nullptr);
    // The reference is the shader's name, a slash and the pass name. LIT finds the pass declared
    // as Lit, so pass names match without regard to case.
    Shader& user = Make("Shader \"User\" { SubShader { UsePass \"Base/LIT\" } Fallback \"Base\" }");
    EXPECT_FALSE(base.NeedsParsing());
    EXPECT_TRUE(base.IsSupported());
    EXPECT_STREQ(user.GetName(), "User") << "the nested parse keeps the current name";
    EXPECT_STREQ(base.GetName(), "Base");
    ASSERT_TRUE(user.IsSupported());
    EXPECT_EQ(user.GetLumenformShader()->subShaders[0]->passes[0], base.GetLumenformShader()->subShaders[0]->passes[0])
        << "UsePass shares the pass";
    // User has one subshader of its own, and the fallback Base adds its one.
    EXPECT_EQ(user.GetLumenformShader()->subShaders.size(), 2u) << "the fallback's subshader is appended";

    // Dependency collection sees the used and the fallback shader.
    CollectIDs collect;
    PPtrRemapTransfer transfer(&collect, false);
    user.VirtualRedirectTransfer(transfer);
    // Base is used twice, through UsePass and Fallback, and is the only shader reported. It is
    // found although the text names it and no object reference was assigned.
    EXPECT_EQ(collect.ids, std::set<int>{base.GetInstanceID()});

    EXPECT_EQ(Shader::Find("Base"), &base);
    EXPECT_EQ(Shader::Find("Nobody"), nullptr);
}

TEST_F(ShaderTest, LevelsOfDetailChooseSubShadersAndUpdateUnpinnedMaterialQueues)
{
    Shader& shader = Make("Shader \"LOD\" { SubShader { Tags { \"Queue\" = \"Transparent\" } LOD 300 Pass { } }"
                          " SubShader { LOD 100 Pass { } } }");
    FakeMaterial follows, pinned;
    follows.queue = 1234;
    // The top bit marks a queue set by a script. The low bits hold the queue itself, 2500.
    pinned.queue = static_cast<int>(0x80000000u | 2500u);
    shader.AddMaterialUser(follows.node);
    shader.AddMaterialUser(pinned.node);
    EXPECT_EQ(shader.GetMaterialUserCount(), 2u);

    // A new shader starts at -1, so this call changes nothing and must not touch the queues
    // either.
    shader.SetMaximumLOD(-1);
    EXPECT_EQ(follows.queue, 1234) << "the same LOD changes nothing";
    // With a limit of 200 the subshader of LOD 300 is passed over and the one of LOD 100 is
    // chosen. The queue stays at 3000 although the chosen subshader has no Queue tag.
    shader.SetMaximumLOD(200);
    EXPECT_EQ(shader.GetMaximumLOD(), 200);
    EXPECT_EQ(shader.GetLumenformShader()->activeSubShader[0], 1);
    EXPECT_EQ(follows.queue, 3000) << "the shader's queue without the script mark";
    EXPECT_EQ(static_cast<unsigned>(pinned.queue), 0x80000000u | 2500u);

    // Takes back the shader's own limit, so that the global one below is what decides. The queue
    // is then set to 1 to make the next update visible.
    shader.SetMaximumLOD(-1);
    follows.queue = 1;
    Shader::SetGlobalMaximumLOD(150);
    EXPECT_EQ(Shader::GetGlobalMaximumLOD(), 150);
    EXPECT_EQ(shader.GetLumenformShader()->activeSubShader[0], 1);
    EXPECT_EQ(follows.queue, 3000);
    // INT_MAX lifts the global limit, and the subshader of LOD 300 is chosen again.
    Shader::SetGlobalMaximumLOD(INT_MAX);
    EXPECT_EQ(shader.GetLumenformShader()->activeSubShader[0], 0);

    // Gives the index of a subshader that has the tag with this value, or -1 if there is none.
    EXPECT_EQ(shader.FindSubShaderWithTag(Lumenform::TagNameToID("Queue"), Lumenform::TagNameToID("Transparent")), 0);
    EXPECT_EQ(shader.FindSubShaderWithTag(Lumenform::TagNameToID("Queue"), Lumenform::TagNameToID("Overlay")), -1);
}

TEST_F(ShaderTest, ReloadParsesEveryShaderAgain)
{
    Shader& shader = Make(kDiffuse);
    ::testing::internal::CaptureStdout();
    Shader& broken = Make("Shader \"Broken\" { x }");
    // The broken shader reports itself once when made and once more here. Exactly two lines in the
    // output show that each parse runs once and that the default shader adds no message.
    ReloadGraphicsResources(kGfxReloadShaders);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Unsupported: Broken\nUnsupported: Broken\n");
    EXPECT_TRUE(shader.IsSupported());
    EXPECT_NE(shader.GetLumenformShader(), nullptr);
    EXPECT_FALSE(broken.IsSupported());
    EXPECT_EQ(GetDefaultShader()->GetLumenformShader(), Shader::GetErrorShader()) << "the default shader stays";
}
