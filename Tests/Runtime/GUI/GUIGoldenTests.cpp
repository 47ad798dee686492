// A golden image of the immediate-mode GUI on Mesa's software OpenGL ES 2.0: a button style (a
// nine-slice background and a line of text) drawn half outside a pushed group, whose clip texture
// cuts the outer half away.
#include "Tests/Runtime/Filters/Misc/TextTestSupport.h"
#include "Tests/Support/GoldenImage.h"
#include "Tests/Support/HeadlessGfxDevice.h"

#include "Platform/Device/Settings/ScreenManager.h"
#include "Runtime/GUI/GUIClip.h"
#include "Runtime/GUI/GUIState.h"
#include "Runtime/GUI/GUIStyle.h"
#include "Runtime/GUI/TextMeshGenerator2.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Input/InputEvent.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Utilities/LogCapture.h"
#include "Runtime/Utilities/Word.h"

#include <fstream>
#include <memory>
#include <sstream>

namespace
{
// The device, the screen manager, the read-back and the golden comparison share this size, so
// changing it also makes the stored golden image stale.
enum
{
    kWidth = 64,
    kHeight = 48,
};

// SetUp builds a real GL device and compiles the GUI shaders from their text for the test, and
// TearDown undoes both. This lets the test compare pixels, where GUIStyleTest reads recorded
// vertices.
class GUIGoldenTest : public TextTest
{
protected:
    void SetUp() override
    {
        // A fatal assertion here ends SetUp and skips the test body, but gtest still runs
        // TearDown.
        ASSERT_TRUE(MakeGlobalHeadlessGfxDeviceOfVersion(2, kWidth, kHeight));
        InitializeBuiltinTextures();
        InitializeShaders();
        // The clip stack's projection is relative to the screen's size.
        InitScreenManager();
        GetScreenManager().SetSize(kWidth, kHeight);
        m_Time = CreateObjectFromCode<TimeManager>();
        SetManagerInContext(ManagerContext::kTimeManager, m_Time);
        // Static, so a manager made here outlives the fixture and the next SetUp finds it instead
        // of making a second one.
        static std::unique_ptr<PersistentManager> persistent;
        if (GetPersistentManagerPtr() == nullptr)
            persistent = std::make_unique<PathNamePersistentManager>(0, 2);
        // Lives until SetUp returns, so messages from the shader set-up and the look-up at the end
        // don't reach the test's own capture.
        LogCapture quiet;
        for (const char* name : {"Internal-GUITexture.shader", "Internal-GUITextureClip.shader",
                                 "Internal-GUITextureClipText.shader"})
        {
            std::ifstream in(std::string(TALMAR_DEFAULT_RESOURCES_DIR) + "/" + name);
            std::stringstream text;
            text << in.rdbuf();
            Shader* shader = NewObject<Shader>();
            m_Shaders.push_back(shader->GetInstanceID());
            shader->Reset();
            shader->SetScript(text.str(), false);
            shader->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
            ASSERT_TRUE(shader->IsSupported()) << name;
            // The shader gets a local identifier under the default resources path, and registering
            // that identifier under the file name lets a look-up by name find it without a
            // resources file on disk.
            const SInt32 local =
                GetPersistentManager().MakeObjectPersistent(shader->GetInstanceID(), kDefaultResourcesPathName);
            GetBuiltinResourceManager().RegisterResource(name, CLASS_Shader, local);
        }
        // The result is dropped. The look-up is made here so that its complaint about the absent
        // resources file lands in the quiet capture.
        GetBuiltinResourceManager().GetResource<Shader>("Internal-GUITexture.shader");
    }
    void TearDown() override
    {
        // The text meshes, style resources and clip texture go first, while the shaders, the
        // built-in textures and the device still exist. The device is destroyed after everything
        // that was made on it.
        TextMeshGenerator2::DiscardAll();
        ForgetGUIStyleResources();
        CleanupGUIClipTexture();
        // The context lets go of the manager before it is destroyed, so no look-up can return a
        // dangling pointer.
        SetManagerInContext(ManagerContext::kTimeManager, nullptr);
        DestroyObject(m_Time);
        TextTest::TearDown();
        CleanupShaders();
        CleanupBuiltinTextures();
        DestroyGfxDevice();
        ReleaseScreenManager();
    }

    TimeManager* m_Time = nullptr;
    std::vector<int> m_Shaders;
};
} // namespace

TEST_F(GUIGoldenTest, ButtonHalfOutsideAPushedGroupIsCut)
{
    // A 12 x 12 button skin: a dark 3-px frame around a light blue face.
    Texture2D* skin = CreateTexture2DObject();
    Keep(skin);
    skin->InitTexture(12, 12, kTexFormatRGBA32, 0, 1);
    uint8_t* p = skin->GetRawImageData();
    for (int y = 0; y < 12; ++y)
        for (int x = 0; x < 12; ++x, p += 4)
        {
            // Columns and rows 0 to 2 and 9 to 11 are frame, which leaves a 6 x 6 face at 3 to 8.
            const bool frame = x < 3 || x > 8 || y < 3 || y > 8;
            p[0] = frame ? 30 : 120;
            p[1] = frame ? 40 : 170;
            p[2] = frame ? 90 : 240;
            p[3] = 255;
        }
    skin->GetSettings().m_FilterMode = 0;
    skin->ApplySettings();
    skin->ApplyKeepingMipmaps();

    // Glyphs are 4 wide and 8 high, so "OKAY" measures 16 x 8.
    Font& font = MakeMonospaceFont(4.0F, 8.0F);
    GUIStyle::SetDefaultFont(&font);
    GUIStyle button;
    button.normal.background = skin;
    button.normal.textColor = ColorRGBA(1.0F, 0.9F, 0.2F, 1.0F);
    // The border equals the painted frame's width, so the frame keeps its 3 px while the face is
    // stretched.
    button.border = GUIEdges{3, 3, 3, 3};
    button.padding = GUIEdges{4, 4, 4, 4};
    // Centres the text. The 32 x 24 button less its padding leaves 24 x 16, so the text starts at
    // x -16 + 4 + 4 = -8 in the group and the clip edge at 0 falls between "OK" and "AY".
    button.alignment = 4;

    GfxDevice& device = GetGfxDevice();
    // 0.2 * 255 = 51, the value the pixel checks below take as background.
    const float clear[4] = {0.2F, 0.2F, 0.2F, 1};
    device.Clear(kGfxClearAll, clear, 1.0F, 0);

    LogCapture log;
    GUIClipStack clip;
    InputEvent repaint;
    repaint.type = InputEvent::kRepaint;
    // Begin and End enclose the stack's use, and Push and Pop pair up inside them with the same
    // event.
    clip.Begin(repaint, repaint.type);
    clip.Push(repaint, repaint.type, Rectf(24.0F, 8.0F, 36.0F, 32.0F), Vector2f(0.0F, 0.0F), Vector2f(0.0F, 0.0F),
              false);
    // WideText is built from a pointer and a length, so this buffer has to stay alive and
    // unchanged during the draw.
    std::vector<UInt16> text;
    ConvertUTF8ToUTF16("OKAY", text);
    // From x -16 to 16 in the group: its left half lies outside.
    button.Draw(Rectf(-16.0F, 4.0F, 32.0F, 24.0F), WideText{text.data(), (int)text.size(), false}, nullptr, false,
                false, false, false);
    clip.Pop(repaint, repaint.type);
    clip.End(repaint.type);
    for (const CapturedLogEntry& e : log.Entries())
    {
        if (e.message.find("talmar default resources") == std::string::npos) // no resources file in tests
        {
            EXPECT_NE(e.mode, kError) << e.message;
        }
    }

    std::vector<uint8_t> pixels(static_cast<size_t>(kWidth) * kHeight * 4);
    // Rendering is finished before the read-back, so the button is in the pixels. GL returns the
    // bottom row first, hence the conversion to a top-down image.
    device.FinishRendering();
    device.ReadPixelsRGBA32(0, 0, kWidth, kHeight, pixels.data());
    const GoldenImage seen = GoldenFromBottomUp(kWidth, kHeight, pixels);
    int changed = 0;
    // Looks at red alone: the frame's 30 and the face's 120 both differ from the background's 51.
    for (size_t i = 0; i < seen.rgba.size(); i += 4)
        changed += seen.rgba[i] != 51;
    // The visible half spans x 24 to 40 and y 12 to 36 on the screen, 16 x 24 = 384 pixels, so 300
    // leaves some room.
    EXPECT_GT(changed, 300) << "the visible half of the button";
    // Left of the group nothing was drawn.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < 24; ++x)
            ASSERT_EQ(seen.rgba[(size_t)(y * kWidth + x) * 4], 51) << x << ", " << y;
    // The checks above don't depend on the stored image. This last one does, and tolerates small
    // differences in rasterising and blending.
    GoldenTolerance tolerance;
    tolerance.perChannel = 6;
    tolerance.outliers = 4;
    EXPECT_TRUE(MatchesGolden(seen, GoldenPath("Tests/Runtime/GUI/Golden", "ButtonClippedByGroupES2"), tolerance));
}
