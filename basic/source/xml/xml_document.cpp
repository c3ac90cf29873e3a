#include "basic/source/xml/xml_document.h"

#include "basic/source/win32/memory_stream.h"
#include "basic/source/xml/xml_loader.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Collects the text form and hands it to the stream in large pieces.
class cXmlWriter {
public:
    explicit cXmlWriter(cDataStream& stream) : mStream(stream) {}
    ~cXmlWriter() { Flush(); }

    void Put(std::string_view text) { mOut += text; }
    void Put(const char* text) { mOut += text; }
    void Put(char c) { mOut += c; }
    void PutName(cNameId id) { mOut += id.GetString(); }
    void PutIndent(const std::string& base, size_t depth)
    {
        mOut += base;
        mOut.append(depth, '\t');
    }
    void Flush()
    {
        size_t done = 0;
        while (done < mOut.size()) {
            size_t piece = std::min<size_t>(mOut.size() - done, 1u << 30);
            mStream.Write(mOut.data() + done, static_cast<uint32_t>(piece));
            done += piece;
        }
        mOut.clear();
    }
    void MaybeFlush()
    {
        if (mOut.size() >= (1u << 16))
            Flush();
    }

    // The opening tag, attributes and text; true when children follow.
    bool Open(const cXmlNode* node, const std::string& base, size_t depth)
    {
        PutIndent(base, depth);
        Put('<');
        PutName(node->name);
        for (const cXmlNode* a = node->firstAttribute; a; a = a->next) {
            Put(' ');
            PutName(a->name);
            Put("=\"");
            Put(a->text);
            Put('"');
        }
        if (!node->firstChild && node->text.empty()) {
            Put("/>");
            return false;
        }
        Put('>');
        Put(node->text);
        if (node->firstChild)
            return true;
        Close(node);
        return false;
    }
    void Close(const cXmlNode* node)
    {
        Put("</");
        PutName(node->name);
        Put('>');
    }

private:
    cDataStream& mStream;
    std::string mOut;
};

} // namespace

cXmlDocument::cXmlDocument() : root(kNameDefault) {}

cXmlDocument::cXmlDocument(const char* rootName) : root(cNameId(rootName)) {}

cXmlDocument::cXmlDocument(cDataStream& stream) : root(kNameDefault)
{
    Load(stream);
}

cXmlDocument::~cXmlDocument()
{
    DiscardTree();
}

void cXmlDocument::DiscardTree()
{
    if (mArena && !(root.mPoolFlags & cXmlNode::kChanged) && mArena->Untouched()) {
        // Every live block of the arena is a node of this tree or its text.
        root.firstChild = nullptr;
        root.firstAttribute = nullptr;
        mArena->ReleaseAll();
    } else {
        root.Clear();
    }
    mArena.reset();
    root.mPoolFlags &= ~cXmlNode::kChanged;
}

bool cXmlDocument::Load(cDataStream& stream)
{
    // A memory stream is parsed in place; the copy would only cost time. The
    // source ends up where a copy would leave it: at its end.
    if (auto* memory = dynamic_cast<cMemoryStream*>(&stream)) {
        memory->Seek(0, cDataStream::kSeekBegin);
        const bool ok = Parse(*memory);
        memory->Seek(0, cDataStream::kSeekEnd);
        return ok;
    }
    cMemoryStream copy(stream);
    return Parse(copy);
}

bool cXmlDocument::Parse(cMemoryStream& stream)
{
    DiscardTree();
    // Read straight into the root rather than into a new one swapped in
    // afterwards: the swap would touch every top-level node once more.
    const cNameId oldName = root.name;
    cXmlText oldText = std::move(root.text);
    root.name = cNameId();
    root.text.clear();
    auto arena = std::make_unique<cXmlArena>();
    cXmlLoader loader(stream, arena.get());
    const bool ok = loader.ParseInto(root);
    arena->Close();
    mUnclosed = ok ? loader.GetUnclosed() : std::nullopt;
    if (ok) {
        mArena = std::move(arena);
        return true;
    }
    root.name = oldName;
    root.text = std::move(oldText);
    return false;
}

void cXmlDocument::Reset(const char* rootName)
{
    DiscardTree();
    mUnclosed.reset();
    root.name = cNameId(rootName);
}

bool cXmlDocument::Save(cDataStream& stream) const
{
    stream.Resize(0);
    {
        cXmlWriter writer(stream);
        writer.Put("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    }
    WriteNode(stream, &root, std::string());
    return true;
}

void cXmlDocument::WriteNode(cDataStream& stream, const cXmlNode* node, const std::string& indent)
{
    cXmlWriter writer(stream);
    if (!writer.Open(node, indent, 0))
        return;
    // An explicit stack: deep documents must not exhaust the call stack.
    struct Frame {
        const cXmlNode* node;
        const cXmlNode* child;
    };
    std::vector<Frame> stack;
    stack.push_back({node, node->firstChild});
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (const cXmlNode* child = top.child) {
            top.child = child->next;
            writer.Put('\n');
            if (writer.Open(child, indent, stack.size()))
                stack.push_back({child, child->firstChild});
        } else {
            writer.Put('\n');
            writer.PutIndent(indent, stack.size() - 1);
            writer.Close(top.node);
            stack.pop_back();
        }
        writer.MaybeFlush();
    }
}
