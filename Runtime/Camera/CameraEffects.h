// CameraEffects: plugs the drawing extras into the camera's render sequence (image filters, depth
// textures, the flare layer, the per-camera intermediate renderers) and gives scripts' image filters
// their way onto a camera.
#pragma once

#include "Runtime/Camera/ImageFilters.h"

class Object;

// Fills the camera render hooks; called once with the rendering player steps.
void RegisterCameraEffects();

// A script component with "OnRenderImage" became active (or inactive): the camera of its game object,
// when it has one, adds (removes) the filter.
void AddCameraImageFilter(Object& component, ImageFilter::RenderFunction render, ImageFilter::OrderFunction order);
void RemoveCameraImageFilter(Object& component, ImageFilter::RenderFunction render, ImageFilter::OrderFunction order);
