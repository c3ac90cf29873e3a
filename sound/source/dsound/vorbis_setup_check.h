#pragma once
// Setup headers that libvorbis accepts but cannot decode: a residue of type
// 0 whose stage book has no dimensions makes its decoder divide by zero
// (SIGFPE) in the first audio packet, a lookup-1 book of no dimensions
// makes it loop for ever as it starts. Such streams are refused before
// vorbisfile sees them, and with them every stream whose floors or residues
// name a book of no dimensions or no used entries, which no encoder writes.

#include <cstddef>
#include <cstdint>

class cDataWindow;

// Whether the setup packet (type 5) holds such a book. A packet too damaged
// to follow is not refused here: libvorbis rejects it on its own.
bool IsUndecodableVorbisSetup(const uint8_t* packet, size_t size);

enum class VorbisHeaders {
    kDecodable,
    // No Vorbis stream, or one whose headers libvorbis rejects or that
    // ends before them: vorbisfile would fail to open it (and leak a list
    // it made on the way). Also one whose decoder libvorbis cannot build
    // from its headers, which would fail at the first read.
    kBroken,
    // A stream with the setup above.
    kUndecodable,
};

// Every Vorbis stream of the window's Ogg pages, chained links too, checked
// at its three headers. The window's position is kept.
VorbisHeaders CheckVorbisHeaders(cDataWindow& window);
