// The strip builder that the strip utilities make.
#include "Runtime/Graphics/StripBuilder.h"

#include "Runtime/Graphics/PerTriangleStripBuilder.h"

namespace
{
StripBuilderFactory gFactory = nullptr;
}

void SetStripBuilderFactory(StripBuilderFactory factory)
{
    gFactory = factory;
}

std::unique_ptr<StripBuilder> CreateStripBuilder()
{
    return gFactory ? gFactory() : std::make_unique<PerTriangleStripBuilder>();
}
