#pragma once

// Keeps borrowed tables alive: what a resolved motion or collision shape
// holds so that the model resource its pointers point into stays loaded.
class cTableOwner {
public:
    virtual ~cTableOwner() = default;
};
