#pragma once
// The resource kinds of the graphics module: textures, shader placeholders,
// fonts, effect descriptions, models and the engine's particle effects.
// The device service registers them; tools that only read or pack content
// call this without making a device.

void RegisterGraphicsKinds();
