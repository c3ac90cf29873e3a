#pragma once
// The tooltip of the in-game interface and the task lines shown with it: a
// message stays a while by its length; the goals button shows the task
// lines, which fade out when a message comes. Main thread only.

#include <string>

class cGameInterface;
class cSceneObject;

class cTooltip {
public:
    explicit cTooltip(cGameInterface& owner) : mOwner(owner) {}
    cTooltip(const cTooltip&) = delete;
    cTooltip& operator=(const cTooltip&) = delete;

    // Finds the tooltip in the built interface.
    void Attach();
    void Show(const std::string& text);
    void Hide();
    void Update(float dt);
    void ShowTaskLines(bool on);
    // A task's line is the text ("tasks", "tasks", task name) of the text
    // table; the lines change when the store's tasks do.
    void UpdateTaskLines();

    float GetTime() const { return mTime; }
    bool IsActive() const { return mActive; }

private:
    // Shown task lines fade out.
    void FadeTaskLines();

    cGameInterface& mOwner;
    cSceneObject* mTooltip = nullptr;
    float mTime = -1.0f;
    bool mActive = false;
};
