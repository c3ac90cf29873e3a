/*
 * Reads and writes resource packs. Reading checks the magic, takes the names and decodes the
 * directory in blocks, keeping the entries that pass IsValid; the data stays in the stream for
 * later. Writing passes over the directory twice: zeros hold its place while the data is appended
 * and the offsets become known, then the real entries replace them, so the output must be able to
 * seek. DecodeEntry and EncodeEntry share one layout and must change together.
 */
#include "resource_man/source/resource_pack.h"

#include "basic/source/win32/data_stream.h"
#include "basic/source/win32/file_stream.h"
#include "basic/source/win32/log.h"
#include "basic/source/win32/memory_stream.h"
#include "basic/source/byte_reader.h"
#include "basic/source/byte_writer.h"
#include "platform/os/path.h"
#include "resource_man/source/data_accessor.h"
#include "resource_man/source/interned_name_array.h"
#include "resource_man/source/resource.h"

#include <algorithm>
#include <unordered_map>

namespace {

// Directory entries are read this many at a time, so a damaged count never
// makes the reader allocate more than a block.
constexpr uint32_t kEntriesPerBlock = 4096;

// The sum is made in 64 bits: offset 0xFFFFFFFF with size 2 gives 0x100000001, where 32 bits would
// wrap to 1 and pass. Data that ends exactly at the end of the file is accepted.
bool IsValid(const cPackEntry& entry, size_t nameCount, uint64_t fileSize)
{
    return entry.typeIndex >= 0 && size_t(entry.typeIndex) < nameCount && entry.nameIndex >= 0 &&
           size_t(entry.nameIndex) < nameCount && uint64_t(entry.offset) + entry.size <= fileSize;
}

// Each read advances the reader, so the order of these statements is the layout in the file.
cPackEntry DecodeEntry(cByteReader& r)
{
    cPackEntry entry;
    entry.offset = r.U32();
    entry.size = r.U32();
    entry.typeIndex = r.I32();
    entry.nameIndex = r.I32();
    return entry;
}

// The caller provides kResourcePackEntrySize bytes at b.
void EncodeEntry(const cPackEntry& entry, unsigned char* b)
{
    PutU32(b, entry.offset);
    PutU32(b + 4, entry.size);
    PutU32(b + 8, uint32_t(entry.typeIndex));
    PutU32(b + 12, uint32_t(entry.nameIndex));
}

// A memory stream grows exactly to what each write needs; appending entry
// after entry would copy the whole pack once per resource.
void ReserveGeometrically(cDataStream& out, uint64_t needed)
{
    auto* memory = dynamic_cast<cMemoryStream*>(&out);
    if (!memory || memory->GetCapacity() >= needed)
        return;
    // With a capacity of 100, a need of 120 reserves 200 and a need of 500 reserves 500. The
    // caller has already refused needs above UINT32_MAX, so the limit only trims the doubling.
    const uint64_t doubled = uint64_t(memory->GetCapacity()) * 2;
    memory->Reserve(uint32_t(std::min<uint64_t>(UINT32_MAX, std::max(needed, doubled))));
}

// A loose file that cannot be opened saves no bytes, as an empty one does;
// packed, it would load as an empty resource for good.
bool IsUnreadableFile(const cResource& resource)
{
    // The cast gives null for a missing accessor or one of another kind, and such a resource never
    // counts as unreadable.
    const auto* file = dynamic_cast<const cFileDataAccessor*>(resource.GetAccessor());
    return file && !OpenFileForReading(file->GetPath())->IsOpen();
}

} // namespace

bool ReadResourcePack(cDataStream& in, const std::string& label, cPackDirectory& out)
{
    out = cPackDirectory();
    // Offsets count from the start of the file, so entries are checked against the whole size, not
    // against what is left after the directory.
    const uint64_t fileSize = in.Size();
    in.Seek(0, cDataStream::kSeekBegin);
    cByteReader r(in);
    if (r.U32() != kResourcePackMagic || !r.Ok())
        return false;
    uint32_t count = 0;
    // The count is read only after the names succeeded, and Ok then covers that read too.
    if (!ReadInternedNameArray(in, out.names) || (count = r.U32(), !r.Ok())) {
        out.names.clear();
        CF_LOG_ERROR("Pack %s: the name table is damaged; nothing loaded\n", label.c_str());
        return false;
    }
    // The bytes left include the data behind the directory, so this is only an upper bound. With
    // 40 bytes left and 5 entries claimed, 40 / 16 = 2 are read.
    const uint64_t present = r.Left() / kResourcePackEntrySize;
    if (count > present) {
        CF_LOG_ERROR("Pack %s: %u entries claimed, %u present\n", label.c_str(), count, unsigned(present));
        count = uint32_t(present);
    }
    // A count of 10000 is read as blocks of 4096, 4096 and 1808 entries. A block that cannot be
    // taken ends the loop, and the entries found so far are kept.
    for (uint32_t done = 0; done < count;) {
        const uint32_t n = std::min(count - done, kEntriesPerBlock);
        const uint8_t* bytes = r.Take(size_t(n) * kResourcePackEntrySize);
        if (!bytes)
            break;
        cByteReader block(bytes, size_t(n) * kResourcePackEntrySize);
        for (uint32_t i = 0; i < n; ++i) {
            const cPackEntry entry = DecodeEntry(block);
            if (IsValid(entry, out.names.size(), fileSize))
                out.entries.push_back(entry);
            else
                ++out.skipped;
        }
        done += n;
    }
    if (out.skipped)
        CF_LOG_ERROR("Pack %s: %u damaged entries skipped\n", label.c_str(), out.skipped);
    return true;
}

bool WriteResourcePack(cDataStream& out, const std::vector<std::unique_ptr<cResource>>& resources)
{
    out.Resize(0);
    out.Seek(0, cDataStream::kSeekBegin);
    bool ok = WriteU32(out, kResourcePackMagic);

    // Names in order of first use: name0, type0, name1, ... without repeats.
    std::vector<cNameId> names;
    std::unordered_map<cNameId, int32_t> index;
    auto add = [&](cNameId name) {
        // The size is taken before the push, so it is the position the name will get; a repeated
        // name inserts nothing. Resources a and b of one type t give a = 0, t = 1, b = 2.
        if (index.emplace(name, int32_t(names.size())).second)
            names.push_back(name);
    };
    for (const std::unique_ptr<cResource>& resource : resources) {
        add(resource->GetName());
        add(resource->GetTypeKey());
    }
    WriteInternedNameArray(out, names);

    // Placeholders, written over once the offsets are known.
    const uint64_t directory = out.Tell();
    const uint32_t count = uint32_t(resources.size());
    std::vector<unsigned char> entries(size_t(count) * kResourcePackEntrySize, 0);
    ok = ok && WriteU32(out, count);
    if (count)
        ok = ok && out.Write(entries.data(), uint32_t(entries.size())) == entries.size();
    // The position confirms that everything arrived: for 3 resources it must have moved by 4 + 48
    // = 52 bytes.
    if (!ok || out.Tell() != directory + 4 + entries.size()) {
        CF_LOG_ERROR("Pack: writing the directory failed\n");
        return false;
    }

    for (uint32_t i = 0; i < count; ++i) {
        cResource& resource = *resources[i];
        cMemoryStream saved;
        // Saved to memory first, so the size is known before anything reaches the pack.
        resource.Save(saved);
        // The size is tested first, so a file is opened again only when nothing was saved.
        if (saved.GetSize() == 0 && IsUnreadableFile(resource)) {
            // IsUnreadableFile has just proved the accessor's type, so a static cast is enough.
            const auto* file = static_cast<const cFileDataAccessor*>(resource.GetAccessor());
            CF_LOG_ERROR("Pack: %s cannot be read\n", platform::TranslatePath(file->GetPath()).c_str());
            return false;
        }
        const uint64_t offset = out.Tell();
        const uint64_t size = saved.GetSize();
        // The end must fit in 32 bits as well: offset 4294967290 takes 5 more bytes but not 6. The
        // narrowing casts below rely on this.
        if (offset + size > UINT32_MAX) {
            CF_LOG_ERROR("Pack: resource %s does not fit below 4 GiB\n", resource.GetName().GetString().c_str());
            return false;
        }
        ReserveGeometrically(out, offset + size);
        out.CopyFrom(saved, cDataStream::kWhole);
        if (out.Tell() != offset + size) {
            CF_LOG_ERROR("Pack: writing resource %s failed\n", resource.GetName().GetString().c_str());
            return false;
        }
        // Both names were added in the first loop, so these lookups find their index and insert
        // nothing.
        const cPackEntry entry{uint32_t(offset), uint32_t(size), index[resource.GetTypeKey()],
                               index[resource.GetName()]};
        // Fills only the buffer; until the final write the stream still holds zeros for the
        // directory, also after an early return.
        EncodeEntry(entry, entries.data() + size_t(i) * kResourcePackEntrySize);
    }

    // The count is written again with the same value, which puts the entries exactly over their
    // placeholders.
    out.Seek(int64_t(directory), cDataStream::kSeekBegin);
    ok = WriteU32(out, count);
    if (count)
        ok = ok && out.Write(entries.data(), uint32_t(entries.size())) == entries.size();
    if (!ok)
        CF_LOG_ERROR("Pack: writing the directory failed\n");
    return ok;
}
