// The scripting runtime's side of the plug-in message queue's argument conversion.
#pragma once

struct NativeMessageDelivery;

// Fills the conversion slots (boxing, strings, object arrays) of the delivery record.
void FillNativeMessageManagedConversion(NativeMessageDelivery& delivery);
