/*
 * Turns the argument text of a reference entry into typed parameters and holds a script's calls
 * against them. SignatureOf finds the entry by name and has Parse fill the signature;
 * CheckCallArguments takes that signature with a call read from compiled code, puts its literals
 * through Misread, then compares the counts. Misread speaks up only where a conversion loses the
 * meaning, so nil and arguments that are no literals pass.
 */
#include "tools/cftool/script_signature.h"

#include "tools/cftool/script_reference.h"

#include <cstdlib>

namespace cftool {

namespace {

using cKind = cScriptParameter::cKind;
using cLiteral = cCallArgument::cKind;

// "loc", "loc or location: text", "NAME: KIND" with "(optional)" or
// "(true when left out)" after it, "any number" (the one before repeats),
// "any" and "then ..." (the rest is not named one by one), "as FUNCTION".
bool Parse(const std::string& arguments, cScriptSignature& signature, int depth)
{
    // An alias fills the signature from the entry it names. The depth limit ends a circle of
    // entries naming each other: aliases are followed at depths 0 to 3, and one met at depth 4
    // fails, as an unknown name does.
    if (arguments.rfind("as ", 0) == 0)
        return depth < 4 && [&] {
            for (const cScriptReferenceEntry& entry : ScriptReference())
                if (arguments.substr(3) == entry.name)
                    return Parse(entry.arguments, signature, depth + 1);
            return false;
        }();
    for (size_t at = 0; at < arguments.size();) {
        size_t end = arguments.find(", ", at);
        if (end == std::string::npos)
            end = arguments.size();
        const std::string piece = arguments.substr(at, end - at);
        at = end + 2;
        if (piece == "any" || piece.rfind("then ", 0) == 0) {
            signature.open = true;
            break;
        }
        if (piece == "any number") {
            if (!signature.parameters.empty())
                signature.parameters.back().repeats = true;
            break;
        }
        cScriptParameter parameter;
        const size_t colon = piece.find(": ");
        parameter.name = piece.substr(0, colon);
        // The loc forms come before the colon branch, since "loc or location: text" has a colon
        // too and would end up as plain text.
        if (piece == "loc") {
            parameter.kind = cKind::kLoc;
        } else if (piece.rfind("loc or ", 0) == 0) {
            parameter.kind = cKind::kLocOrText;
        } else if (colon != std::string::npos) {
            // In "count: integer (optional)" the colon is at 5 and the next space at 14, so 14 - 5
            // - 2 = 7 characters give "integer". Without a later space the length is huge and
            // substr stops at the end of the piece.
            const std::string kind = piece.substr(colon + 2, piece.find(' ', colon + 2) - colon - 2);
            parameter.kind = kind == "text"      ? cKind::kText
                             : kind == "integer" ? cKind::kInteger
                             : kind == "number"  ? cKind::kNumber
                             : kind == "bool"    ? cKind::kBool
                                                 : cKind::kAny;
            parameter.optional = piece.find('(', colon) != std::string::npos;
        }
        signature.parameters.push_back(parameter);
    }
    return true;
}

bool IsNumberText(const std::string& text)
{
    char* end = nullptr;
    std::strtod(text.c_str(), &end);
    // The whole text must be consumed: "12" passes, "12a" stops at the "a". Empty text also ends
    // on the zero, hence its own test.
    return !text.empty() && end && *end == '\0';
}

const char* LiteralName(cLiteral kind)
{
    switch (kind) {
    case cLiteral::kNil: return "nil";
    case cLiteral::kBool: return "a boolean";
    case cLiteral::kNumber: return "a number";
    case cLiteral::kText: return "a text";
    default: return "a value";
    }
}

// What the function reads from the literal, when that is not what the
// script meant; empty when it reads it as written.
std::string Misread(cKind kind, const cCallArgument& argument)
{
    const std::string shown = argument.kind == cLiteral::kText ? "\"" + argument.text + "\"" : argument.text;
    switch (kind) {
    case cKind::kBool:
        // In Lua only nil and false count as false, so even 0 and "false" read as true.
        if (argument.kind == cLiteral::kText || argument.kind == cLiteral::kNumber)
            return "is a boolean (true or false), not " + std::string(LiteralName(argument.kind)) + ": " + shown +
                   " reads as true";
        return std::string();
    case cKind::kInteger:
    case cKind::kNumber:
    case cKind::kLoc:
        if (argument.kind == cLiteral::kBool || (argument.kind == cLiteral::kText && !IsNumberText(argument.text)))
            return std::string("is a number, not ") + LiteralName(argument.kind) + ": " + shown + " reads as 0";
        return std::string();
    case cKind::kText:
    case cKind::kLocOrText:
        // Numbers pass here because Lua converts them to text.
        if (argument.kind == cLiteral::kBool)
            return "is a text, not a boolean: " + shown + " reads as \"\"";
        return std::string();
    default: return std::string();
    }
}

} // namespace

bool SignatureOf(const std::string& function, cScriptSignature& signature)
{
    for (const cScriptReferenceEntry& entry : ScriptReference())
        if (function == entry.name) {
            signature = cScriptSignature();
            // An alias that leads nowhere still counts as an entry; marking it open keeps the
            // argument count from being judged.
            if (!Parse(entry.arguments, signature, 0))
                signature.open = true;
            return true;
        }
    return false;
}

std::vector<std::string> CheckCallArguments(const cScriptSignature& signature, const cGlobalCall& call)
{
    std::vector<std::string> problems;
    const std::vector<cScriptParameter>& parameters = signature.parameters;
    const bool repeats = !parameters.empty() && parameters.back().repeats;
    for (size_t k = 0; k < call.args.size(); ++k) {
        if (k >= parameters.size() && !repeats)
            break;
        // Arguments past the end fall to the repeating last parameter: with two parameters, the
        // third and fourth arguments are checked against the second.
        const cScriptParameter& parameter = parameters[k < parameters.size() ? k : parameters.size() - 1];
        const std::string misread = Misread(parameter.kind, call.args[k]);
        if (!misread.empty())
            problems.push_back("argument " + std::to_string(k + 1) + " (" + parameter.name + ") " + misread);
    }
    if (signature.open)
        return problems;
    size_t required = 0;
    // Arguments are positional, so an optional parameter ahead of a required one has to be passed
    // too: required, optional, required makes 3.
    for (size_t k = 0; k < parameters.size(); ++k)
        if (!parameters[k].optional && !parameters[k].repeats)
            required = k + 1;
    const size_t given = call.args.size();
    const std::string names = std::to_string(parameters.size()) + " argument" + (parameters.size() == 1 ? "" : "s");
    // An open call can still be found too long, since the listed arguments alone exceed the limit,
    // but never too short.
    if (!repeats && given > parameters.size())
        problems.push_back("takes " + (parameters.size() == 0 ? std::string("no arguments") : names) + ", not " +
                           std::to_string(given) + ": the rest is not read");
    else if (!call.open && given < required)
        problems.push_back("takes " + std::string(required == parameters.size() || repeats ? "" : "at least ") +
                           std::to_string(required) + " argument" + (required == 1 ? "" : "s") + ", not " +
                           std::to_string(given) + ": " + parameters[given].name + " is missing");
    return problems;
}

} // namespace cftool
