#pragma once
// The fishing rope: point masses joined by springs, integrated with a
// capped step so a long frame slows the rope instead of blowing it up.

struct cLineSegment;

struct RopePoint {
    RopePoint(float px, float py, float m) : x(px), y(py), mass(m) {}

    // Force to velocity to position, then the drag (stronger upright).
    void Integrate(float dt);

    float x = 0.0f;
    float y = 0.0f;
    float mass = 1.0f;
    float vx = 0.0f;
    float vy = 0.0f;
    float ax = 0.0f;
    float ay = 0.0f;
    float fx = 0.0f;
    float fy = 0.0f;
};

struct RopeSpring {
    // The rest length is the points' distance now.
    RopeSpring(RopePoint& a, RopePoint& b, cLineSegment* line);

    // Pulls both points towards the rest length and moves the segment
    // (drawn at z) onto them.
    void Apply(float z);

    RopePoint* first;
    RopePoint* second;
    float restLength;
    cLineSegment* segment; // owned by the line render; may be null
};
