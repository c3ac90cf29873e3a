/*
 * Compiles a script without running it and works out from the bytecode which globals it touches
 * and what it passes to global functions. ReadScriptUses loads the text into a fresh Lua state,
 * dumps the compiled function to bytes and hands them to ReadCompiledUses. There cChunkReader
 * decodes the bytes into a tree of cProto, and only when that succeeds does cUseCollector walk the
 * tree and append to the caller's cScriptUses. Call arguments are recovered by searching backwards
 * from a call for the instruction that last set each register.
 */
#include "tools/cftool/script_uses.h"

#include "basic/source/byte_reader.h"
#include "script/source/script_state.h"

#include <cstdio>
#include <cstring>
#include <lua.hpp>

namespace cftool {

namespace {

// Lua 5.1's instructions: the opcode in bits 0-5, A in 6-13, C in 14-22,
// B in 23-31, Bx in 14-31.
enum : uint32_t {
    // The values count up from 0 and must keep the order of Lua 5.1's own opcode list, ending with
    // 37 for VARARG; an entry added or moved shifts the meaning of those after it.
    kOpMove = 0,
    kOpLoadK,
    kOpLoadBool,
    kOpLoadNil,
    kOpGetUpval,
    kOpGetGlobal,
    kOpGetTable,
    kOpSetGlobal,
    kOpSetUpval,
    kOpSetTable,
    kOpNewTable,
    kOpSelf,
    kOpAdd,
    kOpSub,
    kOpMul,
    kOpDiv,
    kOpMod,
    kOpPow,
    kOpUnm,
    kOpNot,
    kOpLen,
    kOpConcat,
    kOpJmp,
    kOpEq,
    kOpLt,
    kOpLe,
    kOpTest,
    kOpTestSet,
    kOpCall,
    kOpTailCall,
    kOpReturn,
    kOpForLoop,
    kOpForPrep,
    kOpTForLoop,
    kOpSetList,
    kOpClose,
    kOpClosure,
    kOpVararg
};

uint32_t OpOf(uint32_t i)
{
    return i & 0x3F;
}
uint32_t AOf(uint32_t i)
{
    return (i >> 6) & 0xFF;
}
uint32_t COf(uint32_t i)
{
    return (i >> 14) & 0x1FF;
}
uint32_t BOf(uint32_t i)
{
    return i >> 23;
}
uint32_t BxOf(uint32_t i)
{
    return i >> 14;
}
int SBxOf(uint32_t i)
{
    // Signed offsets are stored with 131071 added: a field of 131071 means 0, and 131069 means two
    // back.
    return int(BxOf(i)) - 131071;
}

struct cConstant {
    cCallArgument::cKind kind = cCallArgument::cKind::kNil;
    std::string text;
};

struct cProto {
    int lineDefined = 0;
    int upvalues = 0;
    std::vector<uint32_t> code;
    std::vector<cConstant> constants;
    std::vector<cProto> protos;
    // Runs parallel to `code`, one source line per instruction; it is empty in a chunk stripped of
    // debug information.
    std::vector<int> lines;
};

class cChunkReader {
public:
    explicit cChunkReader(const std::string& bytes) : mIn(bytes.data(), bytes.size()) {}

    bool Read(cProto& main)
    {
        const uint8_t* header = mIn.Take(12);
        const uint8_t expected[12] = {0x1B, 'L', 'u', 'a', 0x51, 0, 1, sizeof(int), sizeof(size_t), 4, 8, 0};
        // The header records the writer's int and size_t widths. Besides matching this machine
        // they must be 4 and 8, because the reads below use those fixed widths.
        if (!header || std::memcmp(header, expected, sizeof expected) != 0 || sizeof(int) != 4 || sizeof(size_t) != 8)
            return false;
        return Function(main, 0) && mIn.Ok();
    }

private:
    bool Function(cProto& proto, int depth)
    {
        // Nested functions recurse, so the depth is capped to keep a deeply nested chunk from
        // exhausting the stack.
        if (depth > LUAI_MAXCCALLS)
            return false;
        // The fields have no tags and are told apart by position alone, so what is not needed,
        // like the source name here, must still be read past in order.
        String();
        proto.lineDefined = mIn.I32();
        mIn.I32(); // last line
        proto.upvalues = mIn.U8();
        mIn.Skip(3); // parameters, vararg flag, stack size
        const uint32_t code = mIn.Count(4);
        proto.code.resize(code);
        for (uint32_t& instruction : proto.code)
            instruction = mIn.U32();
        const uint32_t constants = mIn.Count(1);
        proto.constants.resize(constants);
        for (cConstant& constant : proto.constants) {
            switch (mIn.U8()) {
            case LUA_TNIL: break;
            case LUA_TBOOLEAN:
                constant.kind = cCallArgument::cKind::kBool;
                constant.text = mIn.U8() ? "true" : "false";
                break;
            case LUA_TNUMBER: {
                double number = 0;
                mIn.Read(&number, sizeof number);
                char text[32];
                // This is Lua 5.1's default number format, so a message shows the number as the
                // script would print it: 3.0 becomes "3".
                std::snprintf(text, sizeof text, "%.14g", number);
                constant.kind = cCallArgument::cKind::kNumber;
                constant.text = text;
                break;
            }
            case LUA_TSTRING:
                constant.kind = cCallArgument::cKind::kText;
                constant.text = String();
                break;
            // The size of an unknown constant is not known either, so nothing after it could be
            // located.
            default: return false;
            }
        }
        const uint32_t protos = mIn.Count(1);
        proto.protos.resize(protos);
        for (cProto& child : proto.protos)
            if (!mIn.Ok() || !Function(child, depth + 1))
                return false;
        const uint32_t lines = mIn.Count(4);
        proto.lines.resize(lines);
        for (int& line : proto.lines)
            line = mIn.I32();
        for (uint32_t local = mIn.Count(9); local > 0 && mIn.Ok(); --local) {
            String();
            mIn.Skip(8);
        }
        for (uint32_t upvalue = mIn.Count(8); upvalue > 0 && mIn.Ok(); --upvalue)
            String();
        return mIn.Ok();
    }

    // A size_t length counting the closing zero, then the bytes.
    std::string String()
    {
        const uint64_t size = uint64_t(mIn.U32()) | uint64_t(mIn.U32()) << 32;
        // A size of 0 stands for no string at all, while an empty one has size 1. "abc" has size
        // 4, and the closing zero is dropped below.
        if (size == 0 || !mIn.Fits(size, 1))
            return std::string();
        const uint8_t* bytes = mIn.Take(size_t(size));
        return bytes ? std::string(reinterpret_cast<const char*>(bytes), size_t(size) - 1) : std::string();
    }

    cByteReader mIn;
};

// Whether instruction `i` sets register `r`.
bool Sets(uint32_t i, uint32_t r)
{
    const uint32_t a = AOf(i);
    switch (OpOf(i)) {
    case kOpLoadNil: return r >= a && r <= BOf(i);
    case kOpSelf: return r == a || r == a + 1;
    // C is the number of results plus one, and 0 leaves it open, so that every register from A up
    // counts as set. With C = 3 registers A and A + 1 match; with C = 1 none does. VARARG uses B
    // the same way.
    case kOpCall: return r >= a && (COf(i) == 0 || r + 2 <= a + COf(i));
    case kOpVararg: return r >= a && (BOf(i) == 0 || r + 2 <= a + BOf(i));
    // The loop writes its hidden counter in A and the copy the script sees in A + 3.
    case kOpForLoop: return r == a || r == a + 3;
    case kOpTForLoop: return r >= a + 3 && r <= a + 2 + COf(i);
    case kOpSetGlobal:
    case kOpSetUpval:
    case kOpSetTable:
    case kOpJmp:
    case kOpEq:
    case kOpLt:
    case kOpLe:
    case kOpTest:
    case kOpTailCall:
    case kOpReturn:
    case kOpSetList:
    case kOpClose: return false;
    default: return r == a;
    }
}

// Where instruction `pc` may go other than to the next one; -1 for nowhere.
int JumpTarget(uint32_t i, int pc)
{
    switch (OpOf(i)) {
    case kOpJmp:
    case kOpForLoop:
    case kOpForPrep: return pc + 1 + SBxOf(i);
    // With C set, LOADBOOL skips the next instruction.
    case kOpLoadBool: return COf(i) ? pc + 2 : -1;
    case kOpEq:
    case kOpLt:
    case kOpLe:
    case kOpTest:
    case kOpTestSet:
    // Tests either go on or skip one instruction, which is usually the jump belonging to them.
    case kOpTForLoop: return pc + 2;
    default: return -1;
    }
}

class cUseCollector {
public:
    explicit cUseCollector(cScriptUses& uses) : mUses(uses) {}

    void Collect(const cProto& proto)
    {
        const int size = int(proto.code.size());
        // The words after a closure name its upvalues, and a long list's
        // count follows its SETLIST: no instructions of their own.
        std::vector<bool> data(size_t(size), false);
        // The marks must be complete before the second pass, because the backward searches for
        // setters rely on them: a data word taken for an instruction could seem to set a register.
        for (int pc = 0; pc < size; ++pc) {
            const uint32_t i = proto.code[size_t(pc)];
            if (OpOf(i) == kOpClosure && BxOf(i) < proto.protos.size())
                for (int k = 1; k <= proto.protos[BxOf(i)].upvalues && pc + k < size; ++k)
                    data[size_t(pc + k)] = true;
            if (OpOf(i) == kOpSetList && COf(i) == 0 && pc + 1 < size)
                data[size_t(pc + 1)] = true;
        }
        for (int pc = 0; pc < size; ++pc) {
            if (data[size_t(pc)])
                continue;
            const uint32_t i = proto.code[size_t(pc)];
            const int line = size_t(pc) < proto.lines.size() ? proto.lines[size_t(pc)] : proto.lineDefined;
            const uint32_t op = OpOf(i);
            if (op == kOpGetGlobal || op == kOpSetGlobal) {
                if (const std::string* name = Text(proto, BxOf(i)))
                    mUses.globals.push_back({*name, line, op == kOpSetGlobal});
            } else if (op == kOpCall || op == kOpTailCall) {
                Call(proto, data, pc, line);
            }
        }
        // Uses inside nested functions follow those of the enclosing function, so the lists are
        // not sorted by line.
        for (const cProto& child : proto.protos)
            Collect(child);
    }

private:
    static const std::string* Text(const cProto& proto, uint32_t index)
    {
        if (index >= proto.constants.size() || proto.constants[index].kind != cCallArgument::cKind::kText)
            return nullptr;
        return &proto.constants[index].text;
    }

    // The last instruction before `pc` (after `from`) that sets `r`.
    static int LastSetter(const cProto& proto, const std::vector<bool>& data, int from, int pc, uint32_t r)
    {
        // The search follows code order and ignores jumps; whether the instruction found is
        // certain to run is for Literal to decide.
        for (int at = pc - 1; at > from; --at)
            if (!data[size_t(at)] && Sets(proto.code[size_t(at)], r))
                return at;
        return -1;
    }

    void Call(const cProto& proto, const std::vector<bool>& data, int pc, int line)
    {
        const uint32_t call = proto.code[size_t(pc)];
        const uint32_t a = AOf(call);
        // The function sits in register A and its arguments in the registers after it. Unless a
        // GETGLOBAL last filled A, the callee is a local, a table field, a method or some other
        // value, and the call is not recorded.
        const int load = LastSetter(proto, data, -1, pc, a);
        if (load < 0 || OpOf(proto.code[size_t(load)]) != kOpGetGlobal)
            return;
        const std::string* name = Text(proto, BxOf(proto.code[size_t(load)]));
        if (!name)
            return;
        cGlobalCall found;
        found.function = *name;
        found.line = line;
        found.open = BOf(call) == 0;
        // With an open count the arguments run up to the call or "..."
        // that leaves its results open: the ones before it are known.
        uint32_t count = BOf(call) ? BOf(call) - 1 : 0;
        if (found.open)
            for (; count < 250; ++count) {
                const int set = LastSetter(proto, data, load, pc, a + 1 + count);
                if (set < 0)
                    break;
                const uint32_t i = proto.code[size_t(set)];
                // For f(1, g()) with f in register 0, register 1 is set by a LOADK and counted.
                // Register 2 was last set by the open call that starts there, so the walk ends
                // with one known argument. An open call also covers the registers above its A,
                // hence the test for its start.
                if (AOf(i) == a + 1 + count &&
                    ((OpOf(i) == kOpCall && COf(i) == 0) || (OpOf(i) == kOpVararg && BOf(i) == 0)))
                    break;
            }
        for (uint32_t k = 0; k < count; ++k)
            found.args.push_back(Literal(proto, data, load, pc, a + 1 + k));
        mUses.calls.push_back(std::move(found));
    }

    // A literal when the register's last setter loads one and no jump
    // before it passes over it.
    static cCallArgument Literal(const cProto& proto, const std::vector<bool>& data, int load, int pc, uint32_t r)
    {
        cCallArgument argument;
        const int set = LastSetter(proto, data, load, pc, r);
        if (set < 0)
            return argument;
        // f(a or 5) loads f at 0 and a at 1, tests at 2, jumps at 3 and loads 5 at 4. The jump
        // lands on 3 + 1 + 1 = 5, past the load, so the argument may be a and stays kOther.
        for (int at = load + 1; at < set; ++at)
            if (!data[size_t(at)] && JumpTarget(proto.code[size_t(at)], at) > set)
                return argument;
        const uint32_t i = proto.code[size_t(set)];
        switch (OpOf(i)) {
        case kOpLoadK:
            if (BxOf(i) < proto.constants.size()) {
                argument.kind = proto.constants[BxOf(i)].kind;
                argument.text = proto.constants[BxOf(i)].text;
            }
            break;
        case kOpLoadBool:
            // A comparison used as a value ends in a pair of LOADBOOLs, the first with C set; a
            // plain true or false has C = 0.
            if (COf(i) == 0) {
                argument.kind = cCallArgument::cKind::kBool;
                argument.text = BOf(i) ? "true" : "false";
            }
            break;
        case kOpLoadNil: argument.kind = cCallArgument::cKind::kNil; break;
        default: break;
        }
        return argument;
    }

    cScriptUses& mUses;
};

int WriteChunk(lua_State*, const void* bytes, size_t size, void* to)
{
    // lua_dump delivers the chunk in several pieces, so they are appended; returning 0 asks for
    // the next.
    static_cast<std::string*>(to)->append(static_cast<const char*>(bytes), size);
    return 0;
}

} // namespace

bool ReadCompiledUses(const std::string& bytes, cScriptUses& uses)
{
    cProto main;
    if (!cChunkReader(bytes).Read(main))
        return false;
    cUseCollector(uses).Collect(main);
    return true;
}

bool ReadScriptUses(const std::string& text, const std::string& chunkName, cScriptUses& uses, std::string& error)
{
    // Lua drops a leading "@" or "=" from the chunk name in its messages, and the ones made here
    // do likewise: "@a.lua" shows as "a.lua".
    const std::string shown = chunkName.substr(chunkName.rfind('@', 0) == 0 || chunkName.rfind('=', 0) == 0 ? 1 : 0);
    // As the game: compiled code from outside is refused unread, after a
    // byte-order mark too.
    const std::string_view source = ScriptSourceText(text);
    // This has to come before luaL_loadbuffer, which would accept a binary chunk as readily as
    // text.
    if (!source.empty() && source[0] == LUA_SIGNATURE[0]) {
        error = shown + ": a precompiled chunk, which the game refuses";
        return false;
    }
    lua_State* lua = luaL_newstate();
    if (!lua) {
        error = shown + ": out of memory";
        return false;
    }
    bool read = false;
    if (luaL_loadbuffer(lua, source.data(), source.size(), chunkName.c_str()) != 0) {
        const char* message = lua_tostring(lua, -1);
        // The message belongs to the Lua state, so it is copied before lua_close frees it.
        error = message ? message : shown + ": does not compile";
    } else {
        std::string bytes;
        lua_dump(lua, &WriteChunk, &bytes);
        read = ReadCompiledUses(bytes, uses);
        if (!read)
            error = shown + ": the compiled code could not be read";
    }
    lua_close(lua);
    return read;
}

} // namespace cftool
