// The installed property source and its fallback on the built-in values.
#include "Runtime/GfxDevice/GpuProgramPropertySource.h"

#include "Runtime/GfxDevice/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDevice.h"

namespace
{
// Answers shader property lookups through a replaceable table of callbacks, which starts out all
// null. Each lookup tests its own callback, so a source may install some and leave the rest to the
// fallback. That fallback ignores the sheet and reads the device's built-in values by the index
// held in the name.
GpuProgramPropertySource gSource;
const Vector4f kZeroVector(0.0F, 0.0F, 0.0F, 0.0F);
const Matrix4x4f kIdentityMatrix;

const Vector4f* BuiltinVector(int nameID)
{
    FastPropertyName name;
    name.index = nameID;
    GfxDevice* device = GetGfxDevicePtr();
    // The index is checked against the table size before use; null tells the callers to answer
    // zero.
    if (!device || !name.IsBuiltinVector() || name.BuiltinIndex() >= kShaderVecCount)
        return nullptr;
    return &device->GetBuiltinParamValues().GetVectorParam(name.BuiltinIndex());
}
} // namespace

void SetGpuProgramPropertySource(const GpuProgramPropertySource& source)
{
    gSource = source;
}

const GpuProgramPropertySource& GetGpuProgramPropertySource()
{
    return gSource;
}

float GpuProgramLookupFloat(const Lumenform::PropertySheet* sheet, int nameID)
{
    if (gSource.lookupFloat)
        return gSource.lookupFloat(sheet, nameID);
    const Vector4f* builtin = BuiltinVector(nameID);
    return builtin ? builtin->x : 0.0F;
}

const Vector4f& GpuProgramLookupVector(const Lumenform::PropertySheet* sheet, int nameID)
{
    if (gSource.lookupVector)
        return gSource.lookupVector(sheet, nameID);
    // The result is returned by reference, so the fallback has to be an object that outlives the
    // call, hence the file-level constants.
    const Vector4f* builtin = BuiltinVector(nameID);
    return builtin ? *builtin : kZeroVector;
}

const Matrix4x4f& GpuProgramLookupMatrix(const Lumenform::PropertySheet* sheet, int nameID)
{
    if (gSource.lookupMatrix)
        return gSource.lookupMatrix(sheet, nameID);
    FastPropertyName name;
    name.index = nameID;
    GfxDevice* device = GetGfxDevicePtr();
    if (device && name.IsBuiltinMatrix() && name.BuiltinIndex() < kShaderMatCount)
        return device->GetBuiltinParamValues().GetMatrixParam(name.BuiltinIndex());
    return kIdentityMatrix;
}
