/*
 * Catches the fault signals, describes each fault in a CrashInfo and lets a callback decide
 * whether the process ends or the earlier handler gets its turn. One shared SignalState holds the
 * saved handlers, the callback, the thread now reporting and a stack of jump points. OnSignal
 * looks at the jump points first, so a fault inside RunCrashGuarded returns there instead of
 * starting a second report. Otherwise it claims the report for its thread, fills the CrashInfo and
 * calls the callback. InstallCrashSignals must come first, as guards have no effect on a fault
 * until OnSignal is in place.
 */
#include "platform/crash/crash_signals.h"

#include <atomic>
#include <csetjmp>
#include <csignal>
#include <cstring>
#include <mutex>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <ucontext.h>
#include <unistd.h>

namespace platform {
namespace {

// A signal's position here is also its index in SignalState::previous.
constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kSignalCount = sizeof kSignals / sizeof kSignals[0];
// Room for the report's stack walk and symbol lookups.
constexpr size_t kAltStackSize = 256 * 1024;

struct SignalState {
    std::mutex installLock; // guards installed and previous while they change
    bool installed = false;
    struct sigaction previous[kSignalCount];
    std::atomic<CrashCallback> callback{nullptr};
    // The thread that is in the handler now, 0 for none.
    std::atomic<long> handlingThread{0};
    // The guarded calls in progress, innermost last, and their thread.
    static constexpr int kMaxGuards = 8;
    sigjmp_buf guards[kMaxGuards];
    // A plain int, because it is used just by the thread that holds guardThread, its signal
    // handler included.
    int guardDepth = 0;
    std::atomic<long> guardThread{0};
};

// Never destroyed: a fault may come during exit.
SignalState& State()
{
    // InstallCrashSignals calls State before it sets a handler, so this allocation never happens
    // inside OnSignal.
    static SignalState* const state = new SignalState;
    return *state;
}

long ThreadId()
{
    // Kernel thread ids are positive, which leaves 0 free to mean "none" in the atomics.
    return static_cast<long>(::syscall(SYS_gettid));
}

int SignalIndex(int signal)
{
    for (int i = 0; i < kSignalCount; ++i)
        if (kSignals[i] == signal)
            return i;
    return -1;
}

// An alternate stack belongs to one thread, so this serves the caller alone. Without one, a
// handler for a stack overflow would have no room to run. The mapping stays in place once it is
// registered.
bool GiveThreadAltStack()
{
    stack_t current;
    if (::sigaltstack(nullptr, &current) == 0 && !(current.ss_flags & SS_DISABLE))
        return true; // one is there already (the sanitizers make their own)
    void* memory = ::mmap(nullptr, kAltStackSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        return false;
    stack_t stack{};
    stack.ss_sp = memory;
    stack.ss_size = kAltStackSize;
    if (::sigaltstack(&stack, nullptr) != 0) {
        ::munmap(memory, kAltStackSize);
        return false;
    }
    return true;
}

// The faults must reach the handler while it reports, so that a guarded
// step that faults ends only that step.
void UnblockFaultSignals()
{
    // The system blocks a signal while its own handler runs, and a real fault whose signal is
    // blocked kills the process at once, without reaching OnSignal and its jump.
    sigset_t set;
    ::sigemptyset(&set);
    for (int signal : kSignals)
        ::sigaddset(&set, signal);
    ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
}

// Ends the process by the signal itself, so that the parent sees that signal as the cause. It is
// unblocked before raise, since a blocked one would merely stay pending. Should raise return, the
// exit code follows the shell's custom: 139 for signal 11.
[[noreturn]] void EndWithSignal(int signal)
{
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    ::sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
    sigset_t set;
    ::sigemptyset(&set);
    ::sigaddset(&set, signal);
    ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(signal);
    ::_exit(128 + signal);
}

CrashKind Classify(int signal, int code, uintptr_t address, uintptr_t stack)
{
    switch (signal) {
    case SIGSEGV: {
        // A fault just beside the stack pointer is the stack running out.
        const bool nearStack = address <= stack + 4096 && address + 65536 >= stack;
        // With the stack pointer at 1000000, addresses from 934464 to 1004096 count as near. The
        // code must be positive too, since signals sent by a process carry 0 or less and their
        // address says nothing about the stack.
        return nearStack && code > 0 ? CrashKind::kStackOverflow : CrashKind::kAccessViolation;
    }
    case SIGBUS: return code == BUS_ADRALN ? CrashKind::kMisalignment : CrashKind::kInPageError;
    case SIGFPE:
        switch (code) {
        case FPE_INTDIV: return CrashKind::kIntDivideByZero;
        case FPE_INTOVF: return CrashKind::kIntOverflow;
        case FPE_FLTDIV: return CrashKind::kFloatDivideByZero;
        case FPE_FLTOVF: return CrashKind::kFloatOverflow;
        case FPE_FLTUND: return CrashKind::kFloatUnderflow;
        case FPE_FLTRES: return CrashKind::kFloatInexact;
        case FPE_FLTINV: return CrashKind::kFloatInvalid;
        case FPE_FLTSUB: return CrashKind::kFloatSubscript;
        default: return CrashKind::kOther;
        }
    case SIGILL:
        return code == ILL_PRVOPC || code == ILL_PRVREG ? CrashKind::kPrivilegedInstruction
                                                        : CrashKind::kIllegalInstruction;
    default: return CrashKind::kOther;
    }
}

void ReadContext(const ucontext_t* context, CrashInfo& info)
{
    if (!context)
        return;
#if defined(__x86_64__)
    const greg_t* r = context->uc_mcontext.gregs;
    info.instruction = static_cast<uintptr_t>(r[REG_RIP]);
    info.stack = static_cast<uintptr_t>(r[REG_RSP]);
    info.frame = static_cast<uintptr_t>(r[REG_RBP]);
    // The register slot packs several segment selectors of 16 bits each; CS is the lowest.
    info.codeSegment = static_cast<uint32_t>(r[REG_CSGSFS] & 0xFFFF);
#elif defined(__aarch64__)
    info.instruction = static_cast<uintptr_t>(context->uc_mcontext.pc);
    info.stack = static_cast<uintptr_t>(context->uc_mcontext.sp);
    info.frame = static_cast<uintptr_t>(context->uc_mcontext.regs[29]);
#else
    (void)context;
#endif
}

// The handler that was there before takes the fault; it returns to retry
// the instruction, as it would have without us.
void PassOn(int signal, siginfo_t* info, void* context)
{
    SignalState& s = State();
    const int index = SignalIndex(signal);
    if (index < 0)
        EndWithSignal(signal);
    const struct sigaction& previous = s.previous[index];
    if (previous.sa_flags & SA_SIGINFO) {
        if (previous.sa_sigaction) {
            // Released before the call, because the earlier handler may return or jump away, and a
            // later fault must then be able to claim the report again.
            s.handlingThread.store(0);
            previous.sa_sigaction(signal, info, context);
            return;
        }
    } else if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
        s.handlingThread.store(0);
        previous.sa_handler(signal);
        return;
    }
    // Reached when the earlier setting was the default or "ignore". Returning from an ignored
    // fault would run the same instruction into it again without end.
    EndWithSignal(signal);
}

void OnSignal(int signal, siginfo_t* info, void* context)
{
    SignalState& s = State();
    const long self = ThreadId();

    // A fault inside a guarded step ends that step.
    if (s.guardThread.load() == self && s.guardDepth > 0)
        siglongjmp(s.guards[s.guardDepth - 1], 1);

    // The claim comes after the guard check: guarded steps of the callback run while this thread
    // already holds the claim, and their faults would otherwise end the process. When the exchange
    // fails, expected receives the holder's id.
    long expected = 0;
    if (!s.handlingThread.compare_exchange_strong(expected, self)) {
        if (expected == self)
            EndWithSignal(signal); // the report itself faulted outside a guard
        // Another thread is reporting and will end the process.
        for (;;)
            ::pause();
    }
    UnblockFaultSignals();

    CrashInfo crash;
    crash.signal = signal;
    crash.code = info ? info->si_code : 0;
    crash.faultAddress = info ? reinterpret_cast<uintptr_t>(info->si_addr) : 0;
    // The saved registers exist while this handler runs, so the callback must not keep the
    // pointer.
    crash.context = context;
    ReadContext(static_cast<const ucontext_t*>(context), crash);
    crash.kind = Classify(signal, crash.code, crash.faultAddress, crash.stack);

    const CrashCallback callback = s.callback.load();
    if (callback && callback(crash))
        EndWithSignal(signal);
    PassOn(signal, info, context);
}

void EndGuard(SignalState& s, int depth)
{
    // The depth is lowered before the ownership is released, so the next thread to claim the
    // guards starts from depth 0.
    s.guardDepth = depth;
    if (depth == 0)
        s.guardThread.store(0);
}

} // namespace

bool InstallCrashSignals(CrashCallback callback)
{
    SignalState& s = State();
    std::lock_guard<std::mutex> lock(s.installLock);
    // Stored before the handlers are set, so that the first fault already finds it. When they are
    // installed already, stopping here also keeps OnSignal from being saved as its own
    // predecessor, which PassOn would then call in a circle.
    s.callback.store(callback);
    if (s.installed)
        return true;
    GiveThreadAltStack();
    struct sigaction action {};
    action.sa_sigaction = &OnSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    ::sigemptyset(&action.sa_mask);
    for (int i = 0; i < kSignalCount; ++i) {
        if (::sigaction(kSignals[i], &action, &s.previous[i]) != 0) {
            // All or nothing: the signals already taken over get their earlier handlers back.
            for (int j = 0; j < i; ++j)
                ::sigaction(kSignals[j], &s.previous[j], nullptr);
            return false;
        }
    }
    s.installed = true;
    return true;
}

void RemoveCrashSignals()
{
    SignalState& s = State();
    std::lock_guard<std::mutex> lock(s.installLock);
    if (!s.installed)
        return;
    // The handlers go back before the callback is cleared, so a fault in between can still be
    // reported.
    for (int i = 0; i < kSignalCount; ++i)
        ::sigaction(kSignals[i], &s.previous[i], nullptr);
    s.installed = false;
    s.callback.store(nullptr);
}

bool CrashSignalsInstalled()
{
    SignalState& s = State();
    std::lock_guard<std::mutex> lock(s.installLock);
    return s.installed;
}

// A fault jumps straight out of fn and runs no destructors, so fn should hold no lock and own
// nothing that needs releasing. Nested calls on one thread use the next slot, and a fault returns
// to the innermost one.
bool RunCrashGuarded(void (*fn)(void*), void* arg)
{
    SignalState& s = State();
    const long self = ThreadId();
    long owner = 0;
    if (!s.guardThread.compare_exchange_strong(owner, self) && owner != self) {
        fn(arg); // another thread is guarded now; this one runs as it is
        return true;
    }
    const int depth = s.guardDepth;
    // With all 8 slots in use, fn runs under the eighth guard; a fault in it ends that outer call,
    // not just this one.
    if (depth >= SignalState::kMaxGuards) {
        fn(arg);
        return true;
    }
    // The mask is saved so that the jump back restores it.
    if (sigsetjmp(s.guards[depth], 1) != 0) {
        EndGuard(s, depth);
        return false;
    }
    // Raised after sigsetjmp has filled the slot, so OnSignal cannot jump to an unset one. The
    // local depth does not change after that point, so its value is still defined after the jump
    // back.
    s.guardDepth = depth + 1;
    fn(arg);
    EndGuard(s, depth);
    return true;
}

void FormatCrashRegisters(const CrashInfo& info, CrashText& out)
{
    const auto* context = static_cast<const ucontext_t*>(info.context);
    if (!context) {
        out.Text("no registers");
        return;
    }
#if defined(__x86_64__)
    const greg_t* r = context->uc_mcontext.gregs;
    struct Named {
        const char* name;
        int index;
    };
    // Five registers to a line; the null names fill up the last row and end its loop.
    static const Named kLines[][5] = {
        {{"RAX", REG_RAX}, {"RBX", REG_RBX}, {"RCX", REG_RCX}, {"RDX", REG_RDX}, {"RSI", REG_RSI}},
        {{"RDI", REG_RDI}, {"RBP", REG_RBP}, {"RSP", REG_RSP}, {"RIP", REG_RIP}, {"FLG", REG_EFL}},
        {{"R8 ", REG_R8}, {"R9 ", REG_R9}, {"R10", REG_R10}, {"R11", REG_R11}, {"R12", REG_R12}},
        {{"R13", REG_R13}, {"R14", REG_R14}, {"R15", REG_R15}, {nullptr, 0}, {nullptr, 0}},
    };
    for (const auto& line : kLines) {
        bool first = true;
        for (const Named& reg : line) {
            if (!reg.name)
                break;
            if (!first)
                out.Text("  ");
            first = false;
            out.Text(reg.name).Char('=').Hex(static_cast<uint64_t>(r[reg.index]), 16);
        }
        out.Char('\n');
    }
    // For example 0x2B00000033 gives CS=0033, GS=0000 and FS=002B.
    const uint64_t segments = static_cast<uint64_t>(r[REG_CSGSFS]);
    out.Text("CS=").Hex(segments & 0xFFFF, 4);
    out.Text("   GS=").Hex((segments >> 16) & 0xFFFF, 4);
    out.Text("  FS=").Hex((segments >> 32) & 0xFFFF, 4);
#elif defined(__aarch64__)
    for (int i = 0; i < 31; ++i) {
        out.Char('X').Dec(i, 2).Char('=').Hex(context->uc_mcontext.regs[i], 16);
        // Four registers to a line; X30 ends in blanks, so SP and PC follow on its line.
        out.Text(i % 4 == 3 ? "\n" : "  ");
    }
    out.Text("  SP=").Hex(context->uc_mcontext.sp, 16);
    out.Text("  PC=").Hex(context->uc_mcontext.pc, 16);
    out.Text("\nPSTATE=").Hex(context->uc_mcontext.pstate, 8);
#else
    out.Text("registers not available on this processor");
#endif
}

const char* CrashSignalDescription(int signal)
{
    // Unlike strsignal, this gives a fixed, untranslated text and needs no buffer.
    const char* text = ::sigdescr_np(signal);
    return text ? text : "Unknown signal";
}

} // namespace platform
