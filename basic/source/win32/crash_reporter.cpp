/*
 * Turns a fault signal into a text report and a dump file. Installation takes the paths, prepares
 * a stack and registers OnFault, which applies the module limit and passes the fault to the stored
 * callback; InstallCrashHandler sets that to WriteCrashReport. Both files are built from the same
 * pieces, which share one text buffer, one module table and one stack cursor in CrashState.
 * Descriptions, the stack walk and stack reads run under RunCrashGuarded, so a second fault there
 * costs a section and not the whole report. RefreshCrashReportFolder must run before a fault, as
 * the report reads its paths from the active set.
 */
#include "basic/source/win32/crash_reporter.h"

#include "basic/source/sanitizers.h"
#include "basic/source/win32/folders.h"
#include "basic/source/win32/log.h"
#include "basic/source/win32/path_info.h"
#include "platform/crash/crash_clock.h"
#include "platform/crash/crash_modules.h"
#include "platform/crash/crash_program.h"
#include "platform/crash/crash_stack.h"
#include "platform/crash/crash_text.h"
#include "platform/os/path.h"
#include "platform/os/system.h"

#include <atomic>
#include <mutex>
#include <string>

using platform::CrashInfo;
using platform::CrashKind;
using platform::CrashText;

namespace {

constexpr bool kSanitized = CF_ADDRESS_SANITIZER || CF_THREAD_SANITIZER;

constexpr size_t kPathSize = 1024;
constexpr size_t kMaxReportModules = 250;
constexpr size_t kMaxLimitModules = 64;
// Counts captured addresses, including the handler's own frames ahead of the fault. With 4 such
// frames and a full capture, 60 lines are left for the trace.
constexpr int kMaxStackLines = 64;
constexpr int kStackDumpBytes = 2048;

// What a report needs to know of the process, taken in advance. Two of them,
// so that a fault while one is being refreshed reads the other whole.
struct cCrashPaths {
    char folder[kPathSize] = {};     // the log folder, native, no trailing '/'
    char rootFolder[kPathSize] = {}; // the user-data root, for the dump
    char baseName[256] = {};         // the program file's name without extension
    platform::CrashProgram program;  // "bin\tolvex.dll" of the log folder
};

struct cCrashState {
    std::mutex refreshLock; // one refresh at a time
    cCrashPaths paths[2];
    // Index of the set a report reads; a refresh writes the other one.
    std::atomic<int> active{0};

    std::atomic<cCrashCallback> callback{nullptr};
    std::atomic<size_t> limitCount{0};
    uintptr_t limitModules[kMaxLimitModules] = {};

    // Work space of a report, one fault at a time.
    platform::CrashModuleTable modules;
    // False makes ModuleOf load the table again at its next use.
    bool modulesLoaded = false;
    char text[1024] = {};
    char path[kPathSize] = {};
    uintptr_t frames[kMaxStackLines] = {};
    int frameCount = 0;
    // Index of the next caller to print; 0 means the faulting address was not found among the
    // frames.
    int frameNext = 0;
};

// Never destroyed: a fault may come while the process exits.
cCrashState& CrashState()
{
    // The first call allocates. SetCrashCallback makes that call before it installs the signal
    // handlers, so a fault they deliver finds the state ready.
    static cCrashState* const state = new cCrashState;
    return *state;
}

const cCrashPaths& ActivePaths()
{
    cCrashState& s = CrashState();
    return s.paths[s.active.load()];
}

void CopyText(char* out, size_t size, const std::string& text)
{
    CrashText(out, size).Text(text.c_str());
}

std::string NativeFolder(const std::string& engineFolder)
{
    std::string native = platform::NativePath(engineFolder);
    // CreateIn puts its own '/' between folder and name. The size test keeps the root folder "/"
    // from becoming empty.
    while (native.size() > 1 && native.back() == '/')
        native.pop_back();
    return native;
}

const platform::CrashModule* ModuleOf(uintptr_t address)
{
    cCrashState& s = CrashState();
    // Loaded on demand and then kept for the rest of the report. A failed load leaves the flag
    // false, so the next call tries again.
    if (!s.modulesLoaded)
        s.modulesLoaded = s.modules.Load();
    return s.modulesLoaded ? s.modules.Find(address) : nullptr;
}

// The fault goes to the callback unless the module list leaves it out.
bool OnFault(const CrashInfo& info)
{
    cCrashState& s = CrashState();
    // Modules may have been loaded or unloaded since the table was last filled.
    s.modulesLoaded = false;
    const size_t limits = s.limitCount.load();
    if (limits > 0) {
        const platform::CrashModule* module = ModuleOf(info.instruction);
        bool listed = false;
        // An address in no known module leaves listed false, so with a limit set such a fault is
        // declined too.
        for (size_t i = 0; module && i < limits; ++i)
            listed = listed || s.limitModules[i] == module->start;
        if (!listed)
            return false;
    }
    const cCrashCallback callback = s.callback.load();
    return callback && callback(info);
}

// " <symbol>()+<distance> byte(s)", or the name alone at distance 0; nothing
// when the address has no symbol.
void AppendSymbol(CrashText& out, uintptr_t address, bool bare)
{
    platform::CrashSymbol symbol;
    if (!platform::FindCrashSymbol(address, &symbol) || !symbol.name)
        return;
    const uintptr_t distance = address - symbol.address;
    out.Text(", ").Text(symbol.name);
    if (distance != 0)
        out.Text("()+").Dec(static_cast<int64_t>(distance), 4).Text(" byte(s)");
    else if (!bare)
        out.Char(' ');
}

void AppendDate(CrashText& out, const platform::CrashTime& t)
{
    out.Dec(t.year, 4).Dec(t.month, 2).Dec(t.day, 2).Char('-');
    out.Dec(t.hour, 2).Dec(t.minute, 2).Dec(t.second, 2);
}

void WriteReportHead(platform::CrashFile& report)
{
    const platform::CrashTime t = platform::CrashLocalTime();
    char line[64];
    CrashText text(line, sizeof line);
    text.Text("Date: ").Dec(t.month, 2).Char('-').Dec(t.day, 2).Char('-').Dec(t.year % 100, 2).Char(' ');
    text.Dec(t.hour, 2).Char(':').Dec(t.minute, 2).Char(':').Dec(t.second, 2).Text("\n\n");
    report.Write(text);
}

// Writes what the description gives; a fault while describing leaves it out.
void WriteDescription(platform::CrashFile& file, const CrashInfo& info, const char* (*describe)(const CrashInfo&))
{
    // The guarded function is a plain function taking one pointer, so the lambda cannot capture;
    // its arguments travel in this struct, which outlives the call.
    struct cStep {
        platform::CrashFile* file;
        const CrashInfo* info;
        const char* (*describe)(const CrashInfo&);
    } step{&file, &info, describe};
    platform::RunCrashGuarded(
        [](void* p) {
            auto* s = static_cast<cStep*>(p);
            if (const char* text = s->describe(*s->info))
                s->file->Write(text);
        },
        &step);
}

void WriteFaultSection(platform::CrashFile& report, const CrashInfo& info)
{
    // Both descriptions use the same text buffer, so the first must be in the file before the
    // second is made. The line breaks are written outside the guarded steps and keep the layout
    // when a description is missing.
    WriteDescription(report, info, &DescribeFault);
    report.Write("\n");
    report.Write("\n");
    WriteDescription(report, info, &DescribeRegisters);
    report.Write("\n");
}

void WriteStackSection(platform::CrashFile& file, const CrashInfo& info, uint32_t flags)
{
    struct cStackStep {
        platform::CrashFile* file;
        const CrashInfo* info;
        uint32_t flags;
    } step{&file, &info, flags};
    // The guard covers the whole walk: a fault in it ends the trace, while the lines written
    // before it stay in the file.
    platform::RunCrashGuarded(
        [](void* p) {
            auto* s = static_cast<cStackStep*>(p);
            for (const char* line = FirstStackLine(s->flags, *s->info); line;
                 line = NextStackLine(s->flags, *s->info)) {
                s->file->Write(line);
                s->file->Write("\n");
            }
        },
        &step);
}

// In place of a system minidump: what can be had safely of the fault.
void WriteDump(platform::CrashFile& dump, const CrashInfo& info)
{
    cCrashState& s = CrashState();
    CrashText text(s.text, sizeof s.text);
    text.Text("Crash dump of ").Text(ActivePaths().baseName).Char('\n');
    text.Text("Signal: ").Dec(info.signal).Text(" (").Text(platform::CrashSignalDescription(info.signal));
    text.Text("), code ").Dec(info.code).Text(", address 0x").Hex(info.faultAddress, 8).Text("\n\n");
    // Must be written before the fault section, whose descriptions overwrite the shared buffer
    // that text points into.
    dump.Write(text);
    WriteFaultSection(dump, info);
    dump.Write("\nStack trace:\n");
    WriteStackSection(dump, info, kStackLineModule | kStackLineOffset | kStackLineSymbol);
    WriteStackDump(dump, info.stack);
    dump.Write("\nMemory map:\n");
    // On Linux this file lists the mappings of the process, with which raw addresses in the dump
    // can be matched to modules after the process is gone.
    if (!dump.CopyFrom("/proc/self/maps"))
        dump.Write("not readable\n");
}

bool CreateIn(platform::CrashFile& file, const char* folder, const char* name)
{
    cCrashState& s = CrashState();
    CrashText path(s.path, sizeof s.path);
    path.Text(folder).Char('/').Text(name);
    // A path that did not fit is refused, since its cut form would name a different file.
    return !path.Cut() && file.Create(path.Data());
}

} // namespace

bool InstallCrashHandler()
{
    // The paths and the stack come first: once the signal handlers are in place, a fault may need
    // both at any moment.
    RefreshCrashReportFolder();
    platform::PrepareCrashStack();
    return SetCrashCallback(&WriteCrashReport) == 1;
}

int SetCrashCallback(cCrashCallback callback)
{
    cCrashState& s = CrashState();
    if (!callback) {
        // The handlers go before the callback is cleared, so a fault in between is not caught only
        // to find no callback. Setting the count to 0 is enough to empty the module list, as
        // entries beyond it are not read.
        platform::RemoveCrashSignals();
        s.callback.store(nullptr);
        s.limitCount.store(0);
        return 1;
    }
    // Stored before the handlers are installed, so that the very first fault they catch already
    // has a callback.
    s.callback.store(callback);
    return platform::InstallCrashSignals(&OnFault) ? 1 : 0;
}

int AddCrashLimitModule(uintptr_t moduleBase)
{
    cCrashState& s = CrashState();
    const size_t count = s.limitCount.load();
    if (moduleBase == 0 || count >= kMaxLimitModules)
        return 0;
    // The entry is filled before the count is raised; a fault between the two steps sees the old
    // count and does not read a half-added entry.
    s.limitModules[count] = moduleBase;
    s.limitCount.store(count + 1);
    return 1;
}

size_t GetCrashLimitModuleCount()
{
    return CrashState().limitCount.load();
}

int GetCrashLimitModules(uintptr_t* buffer, size_t capacity)
{
    cCrashState& s = CrashState();
    if (!buffer)
        return -1;
    const size_t count = s.limitCount.load();
    // Checked before anything is copied, so a buffer that is too small is left untouched. For an
    // empty list a capacity of 0 will do.
    if (capacity < count)
        return -2;
    for (size_t i = 0; i < count; ++i)
        buffer[i] = s.limitModules[i];
    return 1;
}

void RefreshCrashReportFolder()
{
    cCrashState& s = CrashState();
    std::lock_guard<std::mutex> lock(s.refreshLock);
    // With active at 0 this is paths[1], and the next refresh takes paths[0]. The lock keeps two
    // refreshes from filling the same set.
    cCrashPaths& next = s.paths[1 - s.active.load()];

    // Until the log is placed, it would go to the current folder.
    std::string logFolder = GetLogFolder();
    // The separator is needed because the program's path is appended directly below; NativeFolder
    // takes it off again for the stored folder.
    if (logFolder.empty())
        logFolder = GetCurrentFolder() + "\\";
    std::string root = GetUserDataFolder();
    if (root.empty())
        root = platform::GetUserAppDataFolder();
    CopyText(next.folder, sizeof next.folder, NativeFolder(logFolder));
    CopyText(next.rootFolder, sizeof next.rootFolder, NativeFolder(root));
    CopyText(next.baseName, sizeof next.baseName, cPathInfo(platform::ProgramFilePath(), "/").name);
    next.program.Prepare(platform::NativePath(logFolder + "bin\\tolvex.dll"), next.folder);
    platform::PrepareCrashClock();
    // Switched last, when the new set is complete. Any earlier, a fault could read a mixture of
    // old and new paths.
    s.active.store(1 - s.active.load());
}

const char* GetCrashReportFolder()
{
    // Points into the set that is active now. The next refresh fills the other set, but the one
    // after it overwrites this text, so a caller that keeps the folder longer must copy it.
    return ActivePaths().folder;
}

// The report's date and modules are written first, then the whole dump, then the report's fault
// and stack sections. Each file is optional: if one cannot be created, the other is still written.
// The order also matters for the module table, which WriteModuleList loads and later lookups
// reuse.
bool WriteCrashReport(const CrashInfo& info)
{
    const cCrashPaths& paths = ActivePaths();
    char name[512];
    CrashText reportName(name, sizeof name);
    reportName.Text(paths.baseName).Text("_crash.txt");
    platform::CrashFile report;
    CreateIn(report, paths.folder, name);
    if (report.IsOpen()) {
        WriteReportHead(report);
        WriteModuleList(report);
    }

    // Reuses the name buffer, which is free again because the report has already been created.
    CrashText dumpName(name, sizeof name);
    dumpName.Text(paths.baseName).Text("_crush");
    AppendDate(dumpName, platform::CrashLocalTime());
    dumpName.Text(".dmp");
    platform::CrashFile dump;
    // The second attempt, in the user-data root, covers a log folder that is missing or cannot be
    // written.
    if (!CreateIn(dump, paths.folder, name))
        CreateIn(dump, paths.rootFolder, name);
    if (dump.IsOpen())
        WriteDump(dump, info);
    dump.Close();

    if (report.IsOpen()) {
        WriteFaultSection(report, info);
        report.Write("\nStack trace (execinfo):\n");
        WriteStackSection(report, info, kStackLineModule | kStackLineSymbol);
    }
    report.Close();

    // Started only after both files are closed, so the program finds them finished.
    paths.program.Start();
    // Tells the signal side that the fault is dealt with, which ends the process with the fault's
    // signal.
    return true;
}

const char* ExceptionCodeName(CrashKind kind)
{
    switch (kind) {
    case CrashKind::kAccessViolation: return "EXCEPTION_ACCESS_VIOLATION";
    case CrashKind::kStackOverflow: return "EXCEPTION_STACK_OVERFLOW";
    case CrashKind::kMisalignment: return "EXCEPTION_DATATYPE_MISALIGNMENT";
    case CrashKind::kInPageError: return "EXCEPTION_IN_PAGE_ERROR";
    case CrashKind::kIntDivideByZero: return "EXCEPTION_INT_DIVIDE_BY_ZERO";
    case CrashKind::kIntOverflow: return "EXCEPTION_INT_OVERFLOW";
    case CrashKind::kFloatDivideByZero: return "EXCEPTION_FLT_DIVIDE_BY_ZERO";
    case CrashKind::kFloatOverflow: return "EXCEPTION_FLT_OVERFLOW";
    case CrashKind::kFloatUnderflow: return "EXCEPTION_FLT_UNDERFLOW";
    case CrashKind::kFloatInexact: return "EXCEPTION_FLT_INEXACT_RESULT";
    case CrashKind::kFloatInvalid: return "EXCEPTION_FLT_INVALID_OPERATION";
    case CrashKind::kFloatSubscript: return "EXCEPTION_ARRAY_BOUNDS_EXCEEDED";
    case CrashKind::kPrivilegedInstruction: return "EXCEPTION_PRIV_INSTRUCTION";
    case CrashKind::kIllegalInstruction: return "EXCEPTION_ILLEGAL_INSTRUCTION";
    case CrashKind::kBreakpoint: return "EXCEPTION_BREAKPOINT";
    // Null makes DescribeFault fall back to the description of the signal.
    case CrashKind::kOther: return nullptr;
    }
    return nullptr;
}

const char* DescribeFault(const CrashInfo& info)
{
    cCrashState& s = CrashState();
    CrashText out(s.text, sizeof s.text);
    out.Text(ActivePaths().baseName).Text(" caused an ");
    const char* name = ExceptionCodeName(info.kind);
    out.Text(name ? name : platform::CrashSignalDescription(info.signal));
    out.Text(" in module ");
    // Looks up the instruction that faulted and not the data address it touched, so the line names
    // the module whose code was running.
    const platform::CrashModule* module = ModuleOf(info.instruction);
    out.Text(module ? platform::CrashBaseName(module->path) : "<UNKNOWN>");
    out.Text(" at ").Hex(info.codeSegment, 4).Char(':').Hex(info.instruction, 8);
    AppendSymbol(out, info.instruction, false);
    return out.Data();
}

const char* DescribeRegisters(const CrashInfo& info)
{
    cCrashState& s = CrashState();
    CrashText out(s.text, sizeof s.text);
    platform::FormatCrashRegisters(info, out);
    return out.Data();
}

namespace {

// Builds one trace line in the shared buffer. An address outside the known modules gives null,
// which WriteStackSection takes as the end of the trace.
const char* StackLine(uint32_t flags, const CrashInfo& info, uintptr_t address)
{
    cCrashState& s = CrashState();
    const platform::CrashModule* module = ModuleOf(address);
    if (!module)
        return nullptr;
    CrashText out(s.text, sizeof s.text);
    out.Hex(info.codeSegment, 4).Char(':').Hex(address, 8);
    if (flags & kStackLineModule)
        out.Char(' ').Text(platform::CrashBaseName(module->path));
    if (flags & kStackLineOffset)
        out.Text("+0x").Hex(address - module->start);
    if (flags & kStackLineSymbol)
        AppendSymbol(out, address, true);
    return out.Data();
}

} // namespace

// Captures the stack once and sets the cursor for NextStackLine. If the frames are two of the
// handler, the faulting address and callers A and B, the match is at index 2 and frameNext becomes
// 3: this call prints the fault, the next two print A and B. Without a match frameNext stays 0 and
// the trace is this one line.
const char* FirstStackLine(uint32_t flags, const CrashInfo& info)
{
    cCrashState& s = CrashState();
    s.frameCount = platform::CaptureCrashStack(s.frames, kMaxStackLines);
    // The walk starts inside the handler; the trace starts at the fault.
    s.frameNext = 0;
    for (int i = 0; i < s.frameCount; ++i) {
        if (s.frames[i] == info.instruction) {
            s.frameNext = i + 1;
            break;
        }
    }
    return StackLine(flags, info, info.instruction);
}

// Needs a FirstStackLine call before it, which fills the frames. The address printed is one below
// the stored one, so a frame of 0x4015 appears as 0x4014; this also keeps a call at the very end
// of a function from being credited to the function behind it.
const char* NextStackLine(uint32_t flags, const CrashInfo& info)
{
    cCrashState& s = CrashState();
    if (s.frameNext <= 0 || s.frameNext >= s.frameCount)
        return nullptr;
    // A return address points after the call; the call itself is one back.
    return StackLine(flags, info, s.frames[s.frameNext++] - 1);
}

void WriteModuleList(platform::CrashFile& file)
{
    cCrashState& s = CrashState();
    s.modulesLoaded = s.modules.Load();
    if (!s.modulesLoaded) {
        file.Write("Failed getting loaded modules for this process!\n");
    } else {
        // The 64 extra bytes hold the text around the path: a 64-bit address has at most 16 hex
        // digits, and the fixed characters add fewer than ten.
        char line[platform::CrashModule::kPathSize + 64];
        const size_t count = s.modules.Count() < kMaxReportModules ? s.modules.Count() : kMaxReportModules;
        for (size_t i = 0; i < count; ++i) {
            const platform::CrashModule& module = s.modules.At(i);
            CrashText text(line, sizeof line);
            text.Text("   0x").Hex(module.start, 8).Text(" - ").Text(module.path).Char('\n');
            file.Write(text);
        }
    }
    file.Write("\n");
}

void WriteStackDump(platform::CrashFile& file, uintptr_t stackAddress)
{
    cCrashState& s = CrashState();
    CrashText head(s.text, sizeof s.text);
    head.Text("\nStack dump: ").Dec(kStackDumpBytes).Text(" bytes from SP(0x").Hex(stackAddress, 8).Text(")\n");
    file.Write(head);
    struct cLine {
        uintptr_t address;
        // Rounds down to a multiple of 16, so a stack pointer of 0x1238 starts the dump at 0x1230
        // and the first line may show a few bytes from below it.
        uint8_t bytes[16];
    } line{stackAddress & ~uintptr_t(15), {}};
    for (int done = 0; done < kStackDumpBytes; done += 16, line.address += 16) {
        // Only the copy is guarded; formatting then works on the local bytes. Guarding line by
        // line keeps what was read before an unreadable page, as may lie beyond the end of the
        // stack.
        const bool readable = platform::RunCrashGuarded(
            [](void* p) {
                auto* l = static_cast<cLine*>(p);
                platform::CopyCrashMemory(l->address, l->bytes, sizeof l->bytes);
            },
            &line);
        if (!readable)
            break;
        CrashText out(s.text, sizeof s.text);
        out.Hex(line.address, 8).Text(": ");
        for (uint8_t byte : line.bytes)
            out.Hex(byte, 2).Char(' ');
        for (uint8_t byte : line.bytes)
            out.Char(byte < 32 || byte > 126 ? '.' : static_cast<char>(byte)); // the file stays plain text
        out.Char('\n');
        file.Write(out);
    }
}

// Loads the module table afresh, so modules added since the last lookup are found. The path
// returned belongs to that shared table and must be used before the table is loaded again.
const char* ModuleNameOfAddress(uintptr_t address)
{
    CrashState().modulesLoaded = false;
    const platform::CrashModule* module = ModuleOf(address);
    return module ? module->path : "<UNKNOWN>";
}

namespace {

// As early as the program's own static objects, so that the whole life of
// the process is covered.
[[maybe_unused]] const bool g_installedAtStart = !kSanitized && InstallCrashHandler();

} // namespace
