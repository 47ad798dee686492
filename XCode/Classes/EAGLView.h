// EAGLView: the GL view. It owns no GL objects (the shell's framebuffer does); it turns pointer
// events into touches for the platform input layer.
#pragma once

// One touch as the view hands it on: position in view pixels (origin top left).
struct ViewTouch
{
    int fingerId = 0;
    float x = 0.0F;
    float y = 0.0F;
    int tapCount = 1;
    double timestamp = 0.0;
};

// Where touches go: the platform input layer registers its OnTouches* functions here.
struct TouchSink
{
    void (*onTouchesBegan)(const ViewTouch* touches, int count) = nullptr;
    void (*onTouchesMoved)(const ViewTouch* touches, int count) = nullptr;
    void (*onTouchesEnded)(const ViewTouch* touches, int count) = nullptr;
    void (*onTouchesCancelled)(const ViewTouch* touches, int count) = nullptr;
};
void SetTouchSink(const TouchSink& sink);

class EAGLView
{
public:
    EAGLView(int width, int height);

    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    bool IsMultipleTouchEnabled() const { return m_MultipleTouch; }
    bool IsExclusiveTouch() const { return m_ExclusiveTouch; }
    // The rotation (radians) and bounds the controller gives the view.
    void SetTransform(float radians) { m_Transform = radians; }
    float GetTransform() const { return m_Transform; }
    void SetBounds(float width, float height);

    void touchesBegan(const ViewTouch* touches, int count);
    void touchesMoved(const ViewTouch* touches, int count);
    void touchesEnded(const ViewTouch* touches, int count);
    void touchesCancelled(const ViewTouch* touches, int count);

private:
    int m_Width;
    int m_Height;
    float m_Transform = 0.0F;
    bool m_MultipleTouch = true;
    bool m_ExclusiveTouch = true;
};
