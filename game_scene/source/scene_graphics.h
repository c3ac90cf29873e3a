#pragma once

struct cMatrix;

// The scene's few calls into the graphics device, in one place.
void SetGraphicsWorldMatrix(const cMatrix& world);

class cCamera;
// Makes the camera current on the device and applies it.
void ApplyGraphicsCamera(cCamera* camera);
