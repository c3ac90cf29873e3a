#pragma once
// The game's conversations. Every dialogue is read once from the XML
// resource "dialog" (location, dialogue, then its lines, each with a
// speaker and a text); the progress store's dialogueQueue names the ones
// still to play. Each speaker gets a window from the scene description of
// the speaker's name, the lines appear one at a time in its "message"
// object, a press moves on, and when the windows have left, "on_dialog_end"
// is raised. A dialogue leaves the queue only when its last line is
// dismissed, so one cut short plays again from its start after a load.
// Main thread only.

#include <map>
#include <string>
#include <vector>

class cSceneObject;
class cWindow;

class cDialogueManager {
public:
    struct cLine {
        std::string speaker; // lower case
        std::string text;
    };
    using Dialogues = std::map<std::string, std::map<std::string, std::vector<cLine>>>;

    // Reads "dialog"; without it no dialogue has lines.
    cDialogueManager();
    ~cDialogueManager();
    cDialogueManager(const cDialogueManager&) = delete;
    cDialogueManager& operator=(const cDialogueManager&) = delete;

    // The player while one exists, else null.
    static cDialogueManager* GetCurrent() { return gCurrent; }
    // The current player has a dialogue on screen, which holds the input.
    static bool IsHoldingInput() { return gCurrent && gCurrent->HasSpeakerWindows(); }

    // The location has that dialogue (a location not known yet gains an
    // empty entry).
    bool HasDialogue(const std::string& location, const std::string& dialogue);
    // A fresh primary press moves to the next line.
    void OnClick();
    void Update(float dt);

    // Where the next dialogue is looked up; empty: the store's location.
    void SetDialogueLocation(const std::string& location) { mDialogueLocation = location; }
    const std::string& GetDialogueLocation() const { return mDialogueLocation; }
    // A dialogue is on screen.
    bool HasSpeakerWindows() const { return !mSpeakerWindows.empty(); }
    const std::map<std::string, cWindow*>& GetSpeakerWindows() const { return mSpeakerWindows; }
    cWindow* GetCurrentSpeaker() const { return mCurrentSpeaker; }
    const Dialogues& GetDialogues() const { return mDialogues; }

private:
    void ShowNextLine();
    void EndDialogue();
    // True when the last window has gone.
    bool CloseWindows();
    void StartQueued();
    // A speaker window that the scene deleted leaves the map.
    void OnWindowDeleted(cSceneObject* window);

    static inline cDialogueManager* gCurrent = nullptr;

    Dialogues mDialogues;
    cWindow* mCurrentSpeaker = nullptr;
    std::vector<cLine> mLines;
    std::map<std::string, cWindow*> mSpeakerWindows; // owned by the scene
    std::string mDialogueLocation;
    bool mAdvance = false;
    bool mLastLineShown = false;
};
