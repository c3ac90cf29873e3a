#pragma once
// Short fades of the scene objects the in-game interface shows or hides:
// each runs kSeconds over the object's colour and ends with the object shown
// or hidden for good. Main thread only.

#include <string>
#include <vector>

class cSceneObject;

class cInterfaceFades {
public:
    static constexpr float kSeconds = 0.3f;
    // A queued fade of one object, ended by the update when its time is up.
    struct Fade {
        bool hide;
        float remaining;
        cSceneObject* object;
    };

    // Nothing for a null object.
    void Queue(bool hide, cSceneObject* object);
    // Ends every fade now.
    void Flush();
    // The object's own fade goes, as those of everything under it.
    void RemoveUnder(cSceneObject* object);
    bool IsPending(const std::string& name, bool hide) const;
    void Update(float dt);
    void Clear() { mFades.clear(); }
    const std::vector<Fade>& GetFades() const { return mFades; }

private:
    static void End(const Fade& fade);

    std::vector<Fade> mFades;
};
