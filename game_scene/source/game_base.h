#pragma once
// The engine's game application base. While the game object is being
// constructed it reads the player's settings, opens the standard resource
// lists and applies the game configuration resource "config" (fonts,
// cursors, text tables, window title); its Initialize handles the "-pack"
// start mode, creates the message boxes and runs the game's start step; it
// offers a quit request with an optional confirmation box.
//
// Everything here runs on the main thread.

#include <memory>
#include <string>
#include <vector>

#include "basic/source/win32/app_interface.h"

class cConfig;

// The per-user folder of the settings and the profiles:
// <user-data root>quillbox\Copperfen_Manor\.
inline constexpr const char kCompanyFolder[] = "quillbox";
inline constexpr const char kProductFolder[] = "Copperfen_Manor";

class cGameBase : public cAppInterface {
public:
    // Reads the settings itself (full screen by default), then opens the
    // lists and applies the configuration.
    cGameBase();
    // Takes settings the game main read before it made the graphics device
    // (CreateSettings); null reads them here as the default constructor does.
    explicit cGameBase(std::unique_ptr<cConfig> settings);
    // Saves the settings.
    ~cGameBase() override;

    cGameBase(const cGameBase&) = delete;
    cGameBase& operator=(const cGameBase&) = delete;

    // The graphics device exists and its cooperative-level test succeeds.
    bool IsDeviceReady() override;
    // The game's start step with the words of the command line; the base
    // has nothing to start.
    virtual bool Start(const std::vector<std::string>& words);

    // "-pack" anywhere on the command line writes the pack files and gives
    // false; otherwise the message boxes are made and Start decides.
    bool Initialize();
    // The same with a command line of its own.
    bool Initialize(const std::string& commandLine);
    // Ends the frame loop after this frame, or, with confirm, once the
    // player says yes in the yes/no box ("exit_title", "exit_message").
    void RequestQuit(bool confirm);

    // The settings object of the run (never null).
    cConfig& GetSettings() const { return *mSettings; }
    // The game base that exists now, null before it is made and after it
    // is gone (tools, screens tested alone); the engine screens reach the
    // settings through it.
    static cGameBase* GetCurrent();
    // The settings of config.xml with every value bound to the service that
    // owns it (graphics device, cursor, sound groups, low quality).
    static std::unique_ptr<cConfig> CreateSettings(bool fullScreenDefault = true);

    // name + "." + language when a file or folder of that name is in the
    // current folder, else the name. The language is the setting "lang", or
    // the system's when that is empty; it is looked up on every call.
    static std::string LocalizedName(const std::string& name);
    static std::string LangPackName() { return LocalizedName("lang_pack"); }
    // The lists in the order they are opened: a later list's resource
    // replaces an earlier one of the same name.
    static std::vector<std::string> ResourceListNames();

    // The steps of construction and of pack mode, open for tests and tools.
    static void OpenResourceLists();
    // False, with an error entry, when there is no resource "config".
    static bool ApplyGameConfig();
    // Every resource list as a pack and the particle templates as a copy,
    // in "packed"; what was written and what was left out go to stderr.
    static void WritePacks();
    // Every folder (not file) of the current folder whose name begins with
    // the list name becomes "packed\<folder>", read afresh from its files.
    static void WritePackedList(const std::string& listName);
    static bool IsPackedListFolder(const std::string& folder);
    // The particle library's .bin files, sub-folders too.
    static void CopyParticleFolder(const std::string& from, const std::string& to);

private:
    std::unique_ptr<cConfig> mSettings;
};
