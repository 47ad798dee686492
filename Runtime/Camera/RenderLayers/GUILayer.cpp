// GUILayer: the element registry, drawing the elements for the layer's camera and hit testing them.
#include "Runtime/Camera/RenderLayers/GUILayer.h"

#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraRenderHooks.h"
#include "Runtime/Camera/RenderLayers/GUIElement.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/MemoryPool.h"
#include "Runtime/Utilities/TempArena.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <utility>
#include <vector>

IMPLEMENT_CLASS_HAS_INIT(GUILayer)
IMPLEMENT_OBJECT_SERIALIZE(GUILayer)

template <class TransferFunction> void GUILayer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

namespace
{
// Layer 2 holds what pointer tests ignore.
constexpr int kIgnoreHitTestLayer = 2;

struct ElementRegistry
{
    // Ascending instance IDs; the nodes come from the shared set-node pool.
    std::set<int, std::less<int>, memory_pool<int>> elements;
    // (add, instance ID) in the order the elements were enabled and disabled.
    std::vector<std::pair<bool, int>> pending;

    void ApplyPending()
    {
        for (const std::pair<bool, int>& record : pending)
        {
            if (record.first)
                elements.insert(record.second);
            else
                elements.erase(record.second);
        }
        pending.clear();
    }
};

std::unique_ptr<ElementRegistry> gRegistry;

float LocalZ(GUIElement& element)
{
    const Transform* transform = element.GetTransformPtr();
    return transform != nullptr ? transform->GetLocalPosition().z : 0.0F;
}

bool InMask(GUIElement& element, UInt32 mask)
{
    const Talmar::GameObject* go = element.GetGameObjectPtr();
    const int layer = go != nullptr ? go->GetLayer() : 0;
    return go != nullptr && layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
}
} // namespace

void GUILayer::InitializeClass()
{
    if (gRegistry == nullptr)
        gRegistry = std::make_unique<ElementRegistry>();
    GetCameraRenderHooks().renderGUILayer = [](Camera& camera) {
        GUILayer* layer = camera.QueryComponent<GUILayer>();
        if (layer != nullptr && layer->GetEnabled())
            layer->DrawElements();
    };
}

void GUILayer::CleanupClass()
{
    gRegistry.reset();
}

void GUILayer::QueueElementRecord(bool add, int instanceID)
{
    if (gRegistry != nullptr)
        gRegistry->pending.emplace_back(add, instanceID);
}

size_t GUILayer::GetRegisteredElementCount() { return gRegistry != nullptr ? gRegistry->elements.size() : 0; }

size_t GUILayer::GetPendingRecordCount() { return gRegistry != nullptr ? gRegistry->pending.size() : 0; }

void GUILayer::DrawElements()
{
    if (gRegistry == nullptr)
        return;
    gRegistry->ApplyPending();
    if (gRegistry->elements.empty())
        return;

    // The per-draw array is frame scratch; the set is walked in ascending ID order.
    GUIElement** sorted = GetTempArena().Allocate<GUIElement*>(gRegistry->elements.size());
    size_t count = 0;
    for (int id : gRegistry->elements)
        if (GUIElement* element = dynamic_pptr_cast<GUIElement>(Object::IDToPointer(id)))
            sorted[count++] = element;
    // By local z, without the heap: a few elements by insertion, which keeps equal z in ascending ID
    // order; many by introsort, where the order among equal z is not fixed. Later elements draw on top.
    const auto byZ = [](GUIElement* a, GUIElement* b) { return LocalZ(*a) < LocalZ(*b); };
    if (count <= 16)
    {
        for (size_t i = 1; i < count; ++i)
            for (size_t j = i; j > 0 && byZ(sorted[j], sorted[j - 1]); --j)
                std::swap(sorted[j], sorted[j - 1]);
    }
    else
        std::sort(sorted, sorted + count, byZ);

    Camera* camera = QueryComponent<Camera>();
    if (camera == nullptr)
        return;
    const UInt32 mask = camera->GetCullingMask();
    const Rectf cameraRect = camera->GetPixelRect();
    for (size_t i = 0; i < count; ++i)
        if (InMask(*sorted[i], mask))
            sorted[i]->Draw(cameraRect);
}

GUIElement* GUILayer::HitTest(const Vector2f& screenPosition)
{
    Camera* camera = QueryComponent<Camera>();
    const RenderManager* manager = GetRenderManagerPtr();
    if (camera == nullptr || gRegistry == nullptr || manager == nullptr)
        return nullptr;
    const Vector3f viewport = camera->ScreenToViewportPoint(Vector3f(screenPosition.x, screenPosition.y, 0.0F));
    if (!(viewport.x >= 0.0F && viewport.x < 1.0F && viewport.y >= 0.0F && viewport.y < 1.0F))
        return nullptr;
    const Rectf& window = manager->GetWindowRect();
    const Vector2f point(viewport.x * window.width, viewport.y * window.height);
    const Rectf cameraRect = camera->GetPixelRect();
    const UInt32 mask = camera->GetCullingMask() & ~(1u << kIgnoreHitTestLayer);

    // The set as it stands: records queued since the last draw are not applied here.
    GUIElement* best = nullptr;
    float bestZ = -std::numeric_limits<float>::infinity();
    for (int id : gRegistry->elements)
    {
        GUIElement* element = dynamic_pptr_cast<GUIElement>(Object::IDToPointer(id));
        if (element == nullptr || !InMask(*element, mask) || !element->HitTest(point, cameraRect))
            continue;
        const float z = LocalZ(*element);
        if (z > bestZ)
        {
            best = element;
            bestZ = z;
        }
    }
    return best;
}
