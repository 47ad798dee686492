// TalmarViewController: holds the GL view, decides which rotations the platform may make and
// rotates the view itself when the engine handles rotation.
#pragma once

class EAGLView;

class TalmarViewController
{
public:
    explicit TalmarViewController(EAGLView* view);

    EAGLView* GetView() const { return m_View; }

    bool shouldAutorotateToInterfaceOrientation(int interfaceOrientation);
    void willRotateToInterfaceOrientation(int interfaceOrientation, double duration);
    void didRotateFromInterfaceOrientation(int fromInterfaceOrientation);
    // After every player-loop step: performs a pending rotation requested through the screen manager.
    void UpdateOrientation();

    int GetCurrentOrientation() const { return m_CurrentOrientation; }
    int GetAutorotationRequest() const { return m_AutorotationRequest; }
    void SetEngineRotates(bool engineRotates) { m_EngineRotates = engineRotates; }
    void SetUseOSAutorotation(bool use) { m_UseOSAutorotation = use; }
    void SetMovieViewShown(bool shown) { m_MovieViewShown = shown; }
    bool IsMovieViewShown() const { return m_MovieViewShown; }
    // Frames rendered without a present while the framebuffer was rebuilt (tests).
    int GetRebuildCount() const { return m_RebuildCount; }

    // The steps a rotation runs; the shell fills them (tests record them).
    struct Steps
    {
        void (*finishRendering)() = nullptr;
        void (*rebuildFramebuffer)(int width, int height) = nullptr;
        void (*playerLoopStep)() = nullptr;
        void (*setRebuilding)(bool rebuilding) = nullptr; // presents are skipped meanwhile
        void (*present)() = nullptr;
        void (*hideKeyboardForRotation)() = nullptr;
        void (*restoreKeyboardAfterRotation)() = nullptr;
        bool (*isContextReady)() = nullptr;
    };
    void SetSteps(const Steps& steps) { m_Steps = steps; }

private:
    void RebuildFramebuffer();

    EAGLView* m_View;
    Steps m_Steps;
    int m_CurrentOrientation = 1;
    int m_AutorotationRequest = 0;
    int m_PreviousOrientation = 1;
    bool m_EngineRotates = false;
    bool m_UseOSAutorotation = true;
    bool m_MovieViewShown = false;
    int m_RebuildCount = 0;
    float m_ScreenWidth;
    float m_ScreenHeight;
};

TalmarViewController* GetRootViewController();
void SetRootViewController(TalmarViewController* controller);
// Called by the movie player: the next rotation is accepted and rebuilds the framebuffer.
void SetMovieViewShown(bool shown);
